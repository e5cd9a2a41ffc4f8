// The publisher's late pieces and regularisations (super-administrators only): the pieces
// entered after their period was prepared or filed, and the catch-ups carried by a later open
// period, each on one CA3 line with the correspondence text the return needs.

#include "areas/demo_areas.h"
#include "areas/editeur_rows.h"

#include <QJsonArray>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;
using namespace editeur;

// The late-piece rows are only read in this area; the regularisation rows are inserted, read and
// removed here.
const QString kDocumentsTardifs = u"editeur_documents_tardifs"_s;
const QString kRegularisations = u"editeur_regularisations"_s;

// The CA3 line that carries a catch-up. cadreObligatoire defaults to true, so a branch that gives
// only a code and a label makes the correspondence text mandatory; only the omitted deductible VAT
// turns it off.
struct LigneRattrapage {
    QString code;
    QString libelle;
    bool cadreObligatoire = true;
};

// Four types map straight to a line and ignore the mechanism. Whatever else arrives is treated as
// a replayed reverse charge, so the caller must have refused unknown types first.
LigneRattrapage ligneDeRattrapage(const QString& type, const QString& mecanisme) {
    if (type == u"OMISSION_TVA_DEDUCTIBLE") {
        return {u"21"_s, u"Autre TVA à déduire"_s, false};
    }
    if (type == u"INSUFFISANCE_TVA_DUE") {
        return {u"5B"_s, u"Sommes à ajouter"_s};
    }
    if (type == u"EXCEDENT_CONSTATE") {
        return {u"2C"_s, u"Sommes à imputer"_s};
    }
    if (type == u"REVERSEMENT_TVA_DEDUITE") {
        return {u"15"_s, u"TVA antérieurement déduite à reverser"_s};
    }
    // The mechanism picks the line: AIC_BIENS gives B2, IMPORT_BIENS A4, AUTOLIQ_SERVICE_259A B4.
    // Another value, such as AUTOLIQ_SERVICE_ETRANGER or an empty text, ends on A3.
    const QString code = mecanisme == u"AIC_BIENS"              ? u"B2"_s
                         : mecanisme == u"IMPORT_BIENS"         ? u"A4"_s
                         : mecanisme == u"AUTOLIQ_SERVICE_259A" ? u"B4"_s
                                                                : u"A3"_s;
    return {code, u"Opération autoliquidée rejouée"_s};
}

// Reads the row being built, not the request, so montant, numero_affiche and the origin period's
// label must already be in it. The fallback wording replaces a value that is absent or not a
// string; an empty string is kept as it is. An amount of "1234.5" comes out as "1234,50 €".
QString texteCorrespondanceRegularisation(const QJsonObject& r) {
    return u"Régularisation "_s + r.value(u"periode_origine_libelle"_s).toString(u"hors période"_s) +
           u" : "_s + r.value(u"nature_erreur"_s).toString(u"TVA déductible omise"_s) + u" — "_s +
           depuisCentimes(centimes(r.value(u"montant"_s))).replace(u'.', u',') + u" € en ligne "_s +
           r.value(u"numero_affiche"_s).toString() + u"."_s;
}

// Each check, the correction's included, runs before the first write, so a refused request leaves
// the store as it was. The order of the checks decides which refusal the caller sees when several
// apply.
local_http::HttpAnswer creerRegularisation(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject corps = call.body();
    const QString type = corps.value(u"type"_s).toString();
    // This list must stay in step with ligneDeRattrapage: a type added here without its own branch
    // there would be filed as a reverse charge.
    if (!QStringList{u"OMISSION_TVA_DEDUCTIBLE"_s, u"INSUFFISANCE_TVA_DUE"_s, u"EXCEDENT_CONSTATE"_s,
                     u"REVERSEMENT_TVA_DEDUITE"_s, u"AUTOLIQUIDATION_OMISE"_s}
             .contains(type)) {
        return refus(422, u"EDITEUR_REGULARISATION_TYPE_INVALIDE"_s, u"Type inconnu."_s);
    }
    // centimes gives 0 for a missing or unreadable amount, so this one test refuses those along
    // with zero and negative ones. "0.004" is refused too, as it rounds to 0, while "0.005" passes
    // as one cent.
    if (centimes(corps.value(u"montant"_s)) <= 0) {
        return refus(422, u"EDITEUR_REGULARISATION_MONTANT_INVALIDE"_s, u"Montant invalide."_s);
    }
    const std::optional<QJsonObject> rattrapage =
        backend.store().find(kPeriodes, corps.value(u"periode_rattrapage_id"_s).toString());
    if (!rattrapage) {
        return refus(404, u"EDITEUR_PERIODE_INTROUVABLE"_s, u"Période introuvable."_s);
    }
    // A frozen period takes no new catch-up; the DELETE route keeps the same rule for removals.
    if (rattrapage->value(u"est_figee"_s).toBool()) {
        return refus(409, u"EDITEUR_PERIODE_FIGEE"_s, u"Période figée."_s);
    }
    // The nature feeds the correspondence text, which an omitted deduction does not get, hence the
    // exemption. A nature made of spaces counts as missing.
    if (type != u"OMISSION_TVA_DEDUCTIBLE" &&
        corps.value(u"nature_erreur"_s).toString().trimmed().isEmpty()) {
        return refus(422, u"EDITEUR_REGULARISATION_NATURE_REQUISE"_s, u"Nature de l’erreur requise."_s);
    }
    // Both missing keys are gathered before refusing, so the caller learns of them in one answer.
    // The test is on the presence of the key, not on its value.
    if (type == u"AUTOLIQUIDATION_OMISE") {
        QJsonArray manquants;
        for (const QString& cle : {u"mecanisme_origine"_s, u"base_ht_origine"_s}) {
            if (!corps.contains(cle)) {
                manquants.append(cle);
            }
        }
        if (!manquants.isEmpty()) {
            return refus(422, u"EDITEUR_REGULARISATION_OPERATION_INCOMPLETE"_s, u"Opération incomplète."_s,
                         {{u"champs_manquants"_s, manquants}});
        }
    }
    const LigneRattrapage ligne = ligneDeRattrapage(type, corps.value(u"mecanisme_origine"_s).toString());
    // The origin period is optional: an unknown or absent id is not refused, it only leaves the
    // origin label unset by this lookup.
    const std::optional<QJsonObject> origine =
        backend.store().find(kPeriodes, corps.value(u"periode_origine_id"_s).toString());
    const QString maintenant = area::isoTime(backend.now());
    // The row starts as a copy of the whole body, so keys not handled here are stored as sent. The
    // inserts that follow replace what the caller may have sent under the same names.
    QJsonObject r = corps;
    // Rewrites the amount in the stored form: "12.5" or the number 12.5 becomes "12.50".
    r.insert(u"montant"_s, depuisCentimes(centimes(corps.value(u"montant"_s))));
    r.insert(u"code_ligne_ca3"_s, ligne.code);
    r.insert(u"numero_affiche"_s, ligne.code);
    r.insert(u"libelle_ligne"_s, ligne.libelle);
    r.insert(u"periode_rattrapage_libelle"_s, rattrapage->value(u"libelle"_s));
    r.insert(u"cadre_correspondance_obligatoire"_s, ligne.cadreObligatoire);
    r.insert(u"created_at"_s, maintenant);
    r.insert(u"updated_at"_s, maintenant);
    if (origine) {
        r.insert(u"periode_origine_libelle"_s, origine->value(u"libelle"_s));
    }
    if (corps.value(u"date_exigibilite_origine"_s).isString()) {
        const QDate exigibilite =
            QDate::fromString(corps.value(u"date_exigibilite_origine"_s).toString(), Qt::ISODate);
        // The deadline is 31 December of the second year after the original chargeability:
        // 2024-03-15 gives 2026-12-31, and so does 2024-12-30.
        r.insert(u"butoir_recuperation"_s, QDate(exigibilite.year() + 2, 12, 31).toString(Qt::ISODate));
    }
    // Has to follow the inserts above, since the text takes the amount, the line number and the
    // origin label from r.
    if (ligne.cadreObligatoire) {
        r.insert(u"texte_correspondance"_s, texteCorrespondanceRegularisation(r));
    }
    r.insert(u"avertissements"_s, QJsonArray());
    // A regularisation opened for a correction is linked to it: the correction is then treated.
    std::optional<QJsonObject> correction;
    if (corps.value(u"correction_id"_s).isString()) {
        correction = backend.store().find(kCorrections, corps.value(u"correction_id"_s).toString());
        if (!correction) {
            return refus(404, u"EDITEUR_CORRECTION_INTROUVABLE"_s, u"Correction introuvable."_s);
        }
        // The correction and the regularisation must concern the same purchase, otherwise the link
        // would mark another piece's correction as treated.
        if (correction->value(u"achat_id"_s) != corps.value(u"achat_id"_s)) {
            return refus(409, u"EDITEUR_CORRECTION_PIECE_DIFFERENTE"_s, u"Pièce différente."_s);
        }
        // Only a pending correction can be linked. Once the update below has set REGULARISEE, a
        // second request for the same correction stops here with 409.
        if (correction->value(u"statut_traitement"_s) != u"EN_ATTENTE"_s) {
            return refus(409, u"EDITEUR_CORRECTION_DEJA_TRAITEE"_s, u"Déjà traitée."_s);
        }
    }
    // r becomes the row returned by the store, because its id is needed for the link and for the
    // answer. The correction is therefore updated after the insertion, never before.
    r = backend.store().insert(kRegularisations, r);
    if (correction) {
        correction->insert(u"regularisation_id"_s, r.value(u"id"_s));
        correction->insert(u"statut_traitement"_s, u"REGULARISEE"_s);
        backend.store().replace(kCorrections, *correction);
    }
    return reply::json(r, 201);
}

}  // namespace

// The handlers keep a pointer to the backend, which must outlive the routes. All of them are
// registered through routeEditeur, so none runs before the super-administrator check.
void addEditeurRegularisationsArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // Before the periods' "/{}" routes: this fixed path is not a period.
    routeEditeur(backend, "GET", u"/admin/editeur/periodes-tva/documents-tardifs"_s, [b](const DemoCall&) {
        QJsonArray documents;
        for (const QJsonObject& d : b->store().rows(kDocumentsTardifs)) {
            const std::optional<QJsonObject> p =
                b->store().find(kPeriodes, d.value(u"periode_id"_s).toString());
            // Lateness is judged at each call from the period's current status: a piece whose
            // period is unknown or still BROUILLON is left out.
            if (p && p->value(u"statut"_s) != u"BROUILLON"_s) {
                QJsonObject document = d;
                document.insert(u"periode_statut"_s, p->value(u"statut"_s));
                // A piece already caught up says so: it is not offered for a second regularisation.
                const QList<QJsonObject> regularisations =
                    b->store().where(kRegularisations, u"achat_id"_s, d.value(u"achat_id"_s).toString());
                if (!regularisations.isEmpty()) {
                    document.insert(u"regularisation_existante_id"_s, regularisations.first().value(u"id"_s));
                }
                documents.append(document);
            }
        }
        // The total counts the pieces kept by the filter, not the rows of the table.
        return reply::json(QJsonObject{{u"total"_s, documents.size()}, {u"documents"_s, documents}});
    });
    const QString base = u"/admin/editeur/regularisations"_s;
    routeEditeur(backend, "GET", base, [b](const DemoCall& call) {
        QJsonArray liste;
        QStringList textes;
        for (const QJsonObject& r : b->store().where(kRegularisations, u"periode_rattrapage_id"_s,
                                                     call.query(u"periode_rattrapage_id"_s))) {
            liste.append(r);
            // Rows without a text, such as omitted deductions, stay in the list but add no line to
            // the period's text.
            if (r.value(u"texte_correspondance"_s).isString()) {
                textes << r.value(u"texte_correspondance"_s).toString();
            }
        }
        QJsonObject reponse{{u"total"_s, liste.size()}, {u"regularisations"_s, liste}};
        // The key is left out altogether when no row has a text, rather than sent empty.
        if (!textes.isEmpty()) {
            reponse.insert(u"texte_correspondance_periode"_s, textes.join(u'\n'));
        }
        return reply::json(reponse);
    });
    routeEditeur(backend, "POST", base, [b](const DemoCall& call) { return creerRegularisation(*b, call); });
    routeEditeur(backend, "GET", base + u"/{}"_s, [b](const DemoCall& call) {
        const std::optional<QJsonObject> r = b->store().find(kRegularisations, call.arg(0));
        return r ? reply::json(*r)
                 : refus(404, u"EDITEUR_REGULARISATION_INTROUVABLE"_s, u"Régularisation introuvable."_s);
    });
    routeEditeur(backend, "DELETE", base + u"/{}"_s, [b](const DemoCall& call) {
        const std::optional<QJsonObject> r = b->store().find(kRegularisations, call.arg(0));
        if (!r) {
            return refus(404, u"EDITEUR_REGULARISATION_INTROUVABLE"_s, u"Régularisation introuvable."_s);
        }
        const std::optional<QJsonObject> p =
            b->store().find(kPeriodes, r->value(u"periode_rattrapage_id"_s).toString());
        // Removal is blocked only by a catch-up period that exists and is frozen. If that period
        // can no longer be found, the row can still be deleted.
        if (p && p->value(u"est_figee"_s).toBool()) {
            return refus(409, u"EDITEUR_PERIODE_FIGEE"_s, u"Période figée."_s);
        }
        b->store().remove(kRegularisations, call.arg(0));
        return reply::noContent();
    });
}

}  // namespace tavik::demo
