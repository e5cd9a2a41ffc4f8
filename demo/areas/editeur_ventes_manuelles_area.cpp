// The publisher's manual sales (super-administrators only): a filtered page with its totals
// (credit notes deducted), one sale with the period its collection date falls in, creation and
// change (a sale of a filed month goes to the next open period with a warning, a date no period
// covers gets none), and deletion, refused once the sale's period is filed.

#include "areas/demo_areas.h"
#include "areas/editeur_rows.h"

#include <QJsonArray>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;
using namespace editeur;

// Serves the manual sales from one store collection. A sale that is read, created or changed is
// answered through detailVente, which works out its period and warnings afresh instead of storing
// them. Routes that name a sale first pass a wrapper that finds the row or answers 404. A write
// merges the body over the stored row and stores it after the form, VAT and filed-period checks
// have passed, in that order. Days are compared as ISO text, whose alphabetical order is also the
// order of time.
const QString kVentesManuelles = u"editeur_ventes_manuelles"_s;
// Only VENTE_FRANCE may carry VAT: ecrireVente holds any other mechanism, including one added here
// later, to a zero amount.
const QStringList kMecanismesVente{u"VENTE_FRANCE"_s, u"AUTOLIQ_PRENEUR_UE"_s, u"HORS_CHAMP_TERRITORIALITE"_s,
                                   u"EXONERE"_s};

// The filters add up: a sale must pass each one present in the query. For est_avoir, a value other
// than "true" asks for the sales that are not credit notes.
bool correspondVente(const QJsonObject& v, const DemoCall& call) {
    const QUrlQuery& q = call.request.query;
    if (q.hasQueryItem(u"mecanisme"_s) && v.value(u"mecanisme"_s).toString() != call.query(u"mecanisme"_s)) {
        return false;
    }
    if (q.hasQueryItem(u"est_avoir"_s) &&
        v.value(u"est_avoir"_s).toBool() != (call.query(u"est_avoir"_s) == u"true")) {
        return false;
    }
    const QString texte = call.query(u"q"_s).trimmed();
    if (texte.isEmpty()) {
        return true;
    }
    // One matching field is enough, and case is ignored. A null invoice number or client name
    // reads as empty text and so matches nothing.
    for (const QString& cle : {u"libelle"_s, u"numero_facture"_s, u"client_nom"_s}) {
        if (v.value(cle).toString().contains(texte, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

local_http::HttpAnswer listerVentes(DemoBackend& backend, const DemoCall& call) {
    QList<QJsonObject> ventes;
    for (const QJsonObject& v : backend.store().rows(kVentesManuelles)) {
        if (correspondVente(v, call)) {
            ventes.append(v);
        }
    }
    std::sort(ventes.begin(), ventes.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"date_encaissement"_s).toString() > b.value(u"date_encaissement"_s).toString();
    });
    // A negative offset becomes 0 and the limit is kept within 1 to 200; text that is not a number
    // reads as 0, hence offset 0 and limit 1. An offset past the end gives an empty page, while
    // total still counts the matches.
    const qsizetype offset = std::max(0, call.query(u"offset"_s).toInt());
    const qsizetype limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 200);
    QJsonArray items;
    qint64 ht = 0;
    qint64 tva = 0;
    for (qsizetype i = offset; i < std::min<qsizetype>(ventes.size(), offset + limit); ++i) {
        const QJsonObject& v = ventes[i];
        // Amounts are stored positive, so the sign comes from est_avoir. A sale of 10000 and a
        // credit note of 2000 on the page add up to 8000. Rows outside the page do not enter the
        // sums.
        const qint64 signe = v.value(u"est_avoir"_s).toBool() ? -1 : 1;
        ht += signe * centimes(v.value(u"montant_ht"_s));
        tva += signe * centimes(v.value(u"montant_tva"_s));
        items.append(v);
    }
    return reply::json(QJsonObject{{u"items"_s, items},
                                   {u"total"_s, ventes.size()},
                                   {u"offset"_s, offset},
                                   {u"limit"_s, limit},
                                   {u"total_ht"_s, depuisCentimes(ht)},
                                   {u"total_tva"_s, depuisCentimes(tva)}});
}

QJsonObject resumePeriode(const QJsonObject& p) {
    return QJsonObject{{u"id"_s, p.value(u"id"_s)},
                       {u"libelle"_s, p.value(u"libelle"_s)},
                       {u"date_debut"_s, p.value(u"date_debut"_s)},
                       {u"date_fin"_s, p.value(u"date_fin"_s)},
                       {u"statut"_s, p.value(u"statut"_s)},
                       {u"est_figee"_s, p.value(u"est_figee"_s)}};
}

// The first period not yet filed that starts after the day.
std::optional<QJsonObject> periodeOuverteApres(DemoBackend& backend, const QString& jour) {
    std::optional<QJsonObject> retenue;
    for (const QJsonObject& p : backend.store().rows(kPeriodes)) {
        // The start must be strictly later than the day, which rules out the period covering it.
        if (p.value(u"est_figee"_s).toBool() || p.value(u"date_debut"_s).toString() <= jour) {
            continue;
        }
        // Keeps the earliest start whatever the row order: for a day in March with June and then
        // May open, June is retained first and then replaced by May.
        if (!retenue || p.value(u"date_debut"_s).toString() < retenue->value(u"date_debut"_s).toString()) {
            retenue = p;
        }
    }
    return retenue;
}

// The period stays null when no period covers the day, or when the sale is late and no later open
// period exists. The client VAT number is tested separately, so its warning can come on top of a
// period warning.
QJsonObject detailVente(DemoBackend& backend, const QJsonObject& v) {
    const QString jour = v.value(u"date_encaissement"_s).toString();
    QJsonArray avertissements;
    QJsonValue periode;
    const std::optional<QJsonObject> couvrant = periodeCouvrant(backend, jour);
    // Being in a filed period is not enough to be late: the sale must also have been recorded
    // after the filing. One recorded before it was part of the declaration and keeps its period
    // without a warning.
    const bool tardive = couvrant && couvrant->value(u"est_figee"_s).toBool() &&
                         v.value(u"created_at"_s).toString() > couvrant->value(u"filed_at"_s).toString();
    if (!couvrant) {
        avertissements.append(QJsonObject{
            {u"code"_s, u"EDITEUR_VENTE_AUCUNE_PERIODE"_s},
            {u"severite"_s, u"CRITIQUE"_s},
            {u"message"_s, QString(u"Aucune période de TVA ne couvre le "_s +
                                   QDate::fromString(jour, Qt::ISODate).toString(u"dd/MM/yyyy"_s) +
                                   u" : créez-la pour que cette vente entre dans une déclaration."_s)}});
    } else if (tardive) {
        const std::optional<QJsonObject> rattrapage = periodeOuverteApres(backend, jour);
        avertissements.append(QJsonObject{
            {u"code"_s, u"EDITEUR_VENTE_DOCUMENT_TARDIF"_s},
            {u"severite"_s, u"CRITIQUE"_s},
            {u"message"_s,
             QString(couvrant->value(u"libelle"_s).toString() +
                     u" est déjà déposée : la vente sera régularisée sur "_s +
                     (rattrapage ? rattrapage->value(u"libelle"_s).toString() : u"la prochaine période"_s) +
                     u"."_s)}});
        if (rattrapage) {
            periode = resumePeriode(*rattrapage);
        }
    } else {
        periode = resumePeriode(*couvrant);
    }
    if (v.value(u"mecanisme"_s) == u"AUTOLIQ_PRENEUR_UE"_s &&
        v.value(u"client_tva_intra"_s).toString().isEmpty()) {
        avertissements.append(QJsonObject{
            {u"code"_s, u"EDITEUR_VENTE_TVA_INTRA_MANQUANTE"_s},
            {u"severite"_s, u"AVERTISSEMENT"_s},
            {u"message"_s,
             u"Sans le n° de TVA intracommunautaire du client, l’autoliquidation n’est pas justifiable."_s}});
    }
    return QJsonObject{{u"vente"_s, v}, {u"periode"_s, periode}, {u"avertissements"_s, avertissements}};
}

// A day without a covering period counts as not filed, so such a sale can still be changed or
// deleted.
bool periodeFigee(DemoBackend& backend, const QString& jour) {
    const std::optional<QJsonObject> p = periodeCouvrant(backend, jour);
    return p && p->value(u"est_figee"_s).toBool();
}

// Creates when existante is empty, otherwise changes that row. The checks run on the merged row,
// so a PATCH that sends only notes is still held to the rules on label, date and mechanism.
local_http::HttpAnswer ecrireVente(DemoBackend& backend, const DemoCall& call,
                                   const std::optional<QJsonObject>& existante) {
    const QJsonObject corps = call.body();
    QJsonObject v = existante.value_or(QJsonObject{});
    for (auto it = corps.begin(); it != corps.end(); ++it) {
        v.insert(it.key(), it.value());
    }
    // The amounts are the route table's reader's: its refusals come with the form's other errors.
    QList<FieldError> erreurs = call.amountErrors;
    if (v.value(u"libelle"_s).toString().trimmed().isEmpty()) {
        erreurs.append({u"libelle"_s, u"Le libellé est obligatoire."_s});
    }
    if (!QDate::fromString(v.value(u"date_encaissement"_s).toString(), Qt::ISODate).isValid()) {
        erreurs.append({u"date_encaissement"_s, u"Date d’encaissement invalide."_s});
    }
    if (!kMecanismesVente.contains(v.value(u"mecanisme"_s).toString())) {
        erreurs.append({u"mecanisme"_s, u"Mécanisme inconnu."_s});
    }
    // A credit note is entered as a positive amount with est_avoir set; a negative one would be
    // counted the wrong way round by listerVentes.
    if (centimes(v.value(u"montant_ht"_s)) < 0) {
        erreurs.append({u"montant_ht"_s, u"Le montant HT doit être positif."_s});
    }
    if (!erreurs.isEmpty()) {
        return reply::invalid(erreurs);
    }
    if (v.value(u"mecanisme"_s) != u"VENTE_FRANCE"_s && centimes(v.value(u"montant_tva"_s)) != 0) {
        return refus(422, u"EDITEUR_VENTE_MANUELLE_NON_TAXABLE_AVEC_TVA"_s,
                     u"Mécanisme sans TVA collectée."_s);
    }
    // The stored date is tested, not the one in the body: a sale cannot leave a filed period by
    // being given another date. A new date inside a filed period is accepted, and detailVente then
    // gives the warning.
    if (existante && periodeFigee(backend, existante->value(u"date_encaissement"_s).toString())) {
        return refus(409, u"EDITEUR_VENTE_MANUELLE_PERIODE_FIGEE"_s, u"Période déposée."_s);
    }
    // Optional fields that were not sent are written as null, so each stored sale has the same
    // keys.
    for (const QString& cle : {u"date_facture"_s, u"numero_facture"_s, u"client_nom"_s, u"client_tva_intra"_s,
                               u"taux"_s, u"notes"_s, u"piece_storage_key"_s, u"piece_nom_origine"_s}) {
        if (!v.contains(cle)) {
            v.insert(cle, QJsonValue());
        }
    }
    if (!v.contains(u"est_avoir"_s)) {
        v.insert(u"est_avoir"_s, false);
    }
    const QJsonObject stockee = area::storeWrittenRow(backend, kVentesManuelles, v, existante, u"evm"_s);
    return reply::json(detailVente(backend, stockee), existante ? 200 : 201);
}

}  // namespace

void addEditeurVentesManuellesArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    const QString base = u"/admin/editeur/ventes-manuelles"_s;
    routeEditeur(backend, "GET", base, [b](const DemoCall& call) { return listerVentes(*b, call); });
    routeEditeur(backend, "POST", base,
                 [b](const DemoCall& call) { return ecrireVente(*b, call, std::nullopt); });
    // Wraps an action so that it receives the sale named by the path. The row is looked up at each
    // request, not when the route is added, and the action is copied into the handler because it
    // outlives this function.
    const auto surVente =
        [b](std::function<local_http::HttpAnswer(const DemoCall&, const QJsonObject&)> action) {
            return [b, action](const DemoCall& call) {
                const std::optional<QJsonObject> v = b->store().find(kVentesManuelles, call.arg(0));
                if (!v) {
                    return refus(404, u"EDITEUR_VENTE_MANUELLE_INTROUVABLE"_s, u"Vente introuvable."_s);
                }
                return action(call, *v);
            };
        };
    routeEditeur(backend, "GET", base + u"/{}"_s, surVente([b](const DemoCall&, const QJsonObject& v) {
                     return reply::json(detailVente(*b, v));
                 }));
    routeEditeur(backend, "PATCH", base + u"/{}"_s, surVente([b](const DemoCall& call, const QJsonObject& v) {
                     return ecrireVente(*b, call, v);
                 }));
    routeEditeur(backend, "DELETE", base + u"/{}"_s, surVente([b](const DemoCall&, const QJsonObject& v) {
                     if (periodeFigee(*b, v.value(u"date_encaissement"_s).toString())) {
                         return refus(409, u"EDITEUR_VENTE_MANUELLE_PERIODE_FIGEE"_s, u"Période déposée."_s);
                     }
                     b->store().remove(kVentesManuelles, v.value(u"id"_s).toString());
                     return reply::noContent();
                 }));
}

}  // namespace tavik::demo
