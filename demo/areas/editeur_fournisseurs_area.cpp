// The publisher's own suppliers (super-administrators only): the filtered list, one supplier, its
// creation, modification (a key sent as null empties the field) and deletion (refused while purchase
// pieces name it), and the company search of the supplier sheet over the publisher's bank and the
// official directory.

#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"
#include "areas/editeur_rows.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;
using namespace editeur;

// Table names in the demo store. The first is read and written here, while the second is only
// read, by the company search.
const QString kFournisseursEditeur = u"editeur_fournisseurs"_s;
const QString kEntreprisesEditeur = u"editeur_entreprises"_s;

// Used both to fill the zone on saving and to detect a forced one in avertissementsDe, so the two
// must keep the same rule or plain suppliers would raise the warning.
QString zonePourPays(const QString& pays) {
    return compta_ledger::zoneTvaDuPays(pays);
}

// Comparing the result with its input tells whether a text is made of digits only; the SIRET check
// and the company search both rely on this. An empty text compares equal, so callers test for it
// separately.
QString chiffres(const QString& texte) {
    QString r;
    for (QChar ch : texte) {
        if (ch.isDigit()) {
            r.append(ch);
        }
    }
    return r;
}

// The filters are cumulative. The zone and actif filters apply as soon as the parameter is
// present, and any actif value other than "true" selects the inactive suppliers.
bool correspondFournisseur(const QJsonObject& f, const DemoCall& call) {
    const QUrlQuery& q = call.request.query;
    if (q.hasQueryItem(u"zone"_s) && f.value(u"zone"_s).toString() != call.query(u"zone"_s)) {
        return false;
    }
    if (q.hasQueryItem(u"actif"_s) && f.value(u"actif"_s).toBool() != (call.query(u"actif"_s) == u"true")) {
        return false;
    }
    const QString texte = call.query(u"q"_s).trimmed();
    if (texte.isEmpty()) {
        return true;
    }
    // One matching field is enough. A field stored as null reads as an empty string and so cannot
    // match the non-empty search text.
    for (const QString& cle : {u"nom"_s, u"siret"_s, u"tva_intra"_s}) {
        if (f.value(cle).toString().contains(texte, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

local_http::HttpAnswer listerFournisseurs(DemoBackend& backend, const DemoCall& call) {
    QList<QJsonObject> trouves;
    for (const QJsonObject& f : backend.store().rows(kFournisseursEditeur)) {
        if (correspondFournisseur(f, call)) {
            trouves.append(f);
        }
    }
    // Sorting comes before paging so that pages follow one another in name order. The stable sort
    // keeps store order between names that differ only by case.
    std::stable_sort(trouves.begin(), trouves.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"nom"_s).toString().compare(b.value(u"nom"_s).toString(), Qt::CaseInsensitive) < 0;
    });
    // A negative or non-numeric offset becomes 0, and a limit of 0 or a non-numeric one becomes 1.
    // With 45 matches, offset 40 and limit 20, the loop stops at min(45, 60) and returns 5 items;
    // an offset past the end gives an empty page.
    const qsizetype offset = std::max(0, call.query(u"offset"_s).toInt());
    const qsizetype limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 200);
    QJsonArray items;
    for (qsizetype i = offset; i < std::min(trouves.size(), offset + limit); ++i) {
        items.append(trouves[i]);
    }
    // The total counts the matches before paging, and offset and limit are the corrected values
    // rather than those requested.
    return reply::json(QJsonObject{
        {u"items"_s, items}, {u"total"_s, trouves.size()}, {u"offset"_s, offset}, {u"limit"_s, limit}});
}

// The checks of the server on the fields sent; none when they pass.
std::optional<local_http::HttpAnswer> refusFournisseur(const QJsonObject& f) {
    if (f.value(u"nom"_s).toString().trimmed().isEmpty()) {
        return reply::invalid({{u"nom"_s, u"Le nom est obligatoire."_s}});
    }
    const QString siret = f.value(u"siret"_s).toString();
    // The length alone is not enough: "1234567890001A" has 14 characters, but its digits make only
    // 13, so the comparison refuses it. An empty or null SIRET is accepted.
    if (!siret.isEmpty() && (siret.size() != 14 || chiffres(siret) != siret)) {
        return refus(422, u"EDITEUR_FOURNISSEUR_SIRET_INVALIDE"_s, u"SIRET invalide."_s);
    }
    if (f.value(u"pays"_s).toString().size() != 2) {
        return refus(422, u"EDITEUR_FOURNISSEUR_PAYS_INVALIDE"_s, u"Pays invalide."_s);
    }
    if (f.value(u"devise_defaut"_s).toString().size() != 3) {
        return refus(422, u"EDITEUR_FOURNISSEUR_DEVISE_INVALIDE"_s, u"Devise invalide."_s);
    }
    const QString nature = f.value(u"nature_defaut"_s).toString();
    if (nature != u"BIENS" && nature != u"SERVICES") {
        return refus(422, u"EDITEUR_FOURNISSEUR_NATURE_DEFAUT_INVALIDE"_s, u"Nature invalide."_s);
    }
    return std::nullopt;
}

// What the server points out on a saved supplier.
QJsonArray avertissementsDe(const QJsonObject& f) {
    QJsonArray avertissements;
    const QString zone = f.value(u"zone"_s).toString();
    if (zone != zonePourPays(f.value(u"pays"_s).toString())) {
        avertissements.append(QJsonObject{
            {u"code"_s, u"EDITEUR_FOURNISSEUR_ZONE_FORCEE"_s},
            {u"message"_s, u"Zone forcée : aucune règle automatique ne s’applique à ce territoire."_s},
            {u"severite"_s, u"INFO"_s}});
    }
    if (zone == u"UE" && f.value(u"tva_intra"_s).toString().isEmpty()) {
        avertissements.append(
            QJsonObject{{u"code"_s, u"EDITEUR_FOURNISSEUR_TVA_INTRA_MANQUANTE"_s},
                        {u"message"_s,
                         u"Sans numéro de TVA intracommunautaire, l’autoliquidation de ses factures est "
                         "fragile en cas de contrôle."_s},
                        {u"severite"_s, u"CRITIQUE"_s}});
    }
    return avertissements;
}

// Creates when existant is empty and answers 201, otherwise modifies that record and answers 200.
// All changes are made on a copy, so a refusal leaves the store untouched.
local_http::HttpAnswer enregistrerFournisseur(DemoBackend& backend, const DemoCall& call,
                                              std::optional<QJsonObject> existant) {
    const QJsonObject corps = call.body();
    QJsonObject f = existant.value_or(QJsonObject{{u"tva_intra"_s, QJsonValue()},
                                                  {u"siret"_s, QJsonValue()},
                                                  {u"siren"_s, QJsonValue()},
                                                  {u"adresse"_s, QJsonValue()},
                                                  {u"notes"_s, QJsonValue()}});
    for (auto it = corps.begin(); it != corps.end(); ++it) {
        // Only a modification is stopped here. On creation a null passes the loop, and a null
        // pays, for instance, then reads as empty and is refused by refusFournisseur for its
        // length.
        if (it.value().isNull() && existant &&
            QStringList{u"nom"_s, u"pays"_s, u"devise_defaut"_s, u"nature_defaut"_s, u"actif"_s}.contains(
                it.key())) {
            return refus(422, u"EDITEUR_FOURNISSEUR_CHAMP_NON_EFFACABLE"_s, u"Champ requis."_s);
        }
        f.insert(it.key(), it.value());
    }
    // Upper case must come before the zone is derived, since the derivation reads the stored
    // country. A zone present in the body takes precedence over the derived one.
    f.insert(u"pays"_s, f.value(u"pays"_s).toString().toUpper());
    if (!corps.contains(u"zone"_s)) {
        f.insert(u"zone"_s, zonePourPays(f.value(u"pays"_s).toString()));
    }
    const QString siret = f.value(u"siret"_s).toString();
    // The SIREN is recomputed on each save from the first nine characters of the SIRET:
    // "12345678900012" gives "123456789". It goes back to null when the SIRET is cleared, and
    // replaces any siren sent in the body.
    f.insert(u"siren"_s, siret.size() == 14 ? QJsonValue(siret.left(9)) : QJsonValue());
    if (auto refuse = refusFournisseur(f)) {
        return *refuse;
    }
    const QString maintenant = area::isoTime(backend.now());
    f.insert(u"updated_at"_s, maintenant);
    if (existant) {
        backend.store().replace(kFournisseursEditeur, f);
    } else {
        // Set after the merge, so an id or created_at sent in a creation body is overwritten.
        f.insert(u"id"_s, DemoStore::newId(u"efo"_s));
        f.insert(u"created_at"_s, maintenant);
        f = backend.store().insert(kFournisseursEditeur, f);
    }
    return reply::json(QJsonObject{{u"fournisseur"_s, f}, {u"avertissements"_s, avertissementsDe(f)}},
                       existant ? 200 : 201);
}

local_http::HttpAnswer rechercherEntreprises(DemoBackend& backend, const DemoCall& call) {
    const QString q = call.query(u"q"_s).trimmed();
    QJsonArray items;
    // A text of digits only searches by SIRET prefix, so the nine digits of a SIREN find each
    // listed company sharing them. "123 456" contains a space and is therefore searched in the
    // names.
    const bool numerique = !q.isEmpty() && chiffres(q) == q;
    for (QJsonObject e : backend.store().rows(kEntreprisesEditeur)) {
        const bool trouve = numerique ? e.value(u"siret"_s).toString().startsWith(q)
                                      : e.value(u"nom"_s).toString().contains(q, Qt::CaseInsensitive);
        // Below three characters after trimming the answer is an empty list, not an error.
        if (q.size() >= 3 && trouve) {
            // The loop variable is a copy, so the id leaves the answer but stays in the store.
            e.remove(u"id"_s);
            items.append(e);
        }
    }
    return reply::json(QJsonObject{{u"items"_s, items}});
}

local_http::HttpAnswer introuvable() {
    return refus(404, u"EDITEUR_FOURNISSEUR_INTROUVABLE"_s, u"Fournisseur introuvable."_s);
}

}  // namespace

void addEditeurFournisseursArea(DemoBackend& backend) {
    // The handlers keep this pointer, so the backend must outlive the routes registered on it.
    DemoBackend* b = &backend;
    const QString base = u"/admin/editeur/fournisseurs"_s;
    routeEditeur(backend, "GET", base, [b](const DemoCall& call) { return listerFournisseurs(*b, call); });
    routeEditeur(backend, "POST", base,
                 [b](const DemoCall& call) { return enregistrerFournisseur(*b, call, std::nullopt); });
    routeEditeur(backend, "GET", base + u"/recherche-entreprises"_s,
                 [b](const DemoCall& call) { return rechercherEntreprises(*b, call); });
    routeEditeur(backend, "GET", base + u"/{}"_s, [b](const DemoCall& call) {
        const std::optional<QJsonObject> f = b->store().find(kFournisseursEditeur, call.arg(0));
        return f ? reply::json(*f) : introuvable();
    });
    // The record found here is the base onto which the body is merged; an unknown id gets the 404
    // before the body is examined.
    routeEditeur(backend, "PATCH", base + u"/{}"_s, [b](const DemoCall& call) {
        const std::optional<QJsonObject> f = b->store().find(kFournisseursEditeur, call.arg(0));
        return f ? enregistrerFournisseur(*b, call, f) : introuvable();
    });
    routeEditeur(backend, "DELETE", base + u"/{}"_s, [b](const DemoCall& call) {
        const QString id = call.arg(0);
        if (!b->store().find(kFournisseursEditeur, id)) {
            return introuvable();
        }
        // Pieces point to their supplier through fournisseur_id, so removing one still named would
        // leave them with a dangling reference. An unknown id has already been answered with 404,
        // so 409 concerns existing suppliers only.
        if (!b->store().where(kAchats, u"fournisseur_id"_s, id).isEmpty()) {
            return refus(409, u"EDITEUR_FOURNISSEUR_RATTACHE"_s, u"Des pièces sont rattachées."_s);
        }
        b->store().remove(kFournisseursEditeur, id);
        return reply::noContent();
    });
}

}  // namespace tavik::demo
