// The publisher's fiscal settings (super-administrators only): reading and changing them (the
// SIREN derived from the SIRET, a key sent as null emptied), declaring a periodicity (the one in
// force is the latest whose effective date has come), and the yearly VAT against the 4 000 €
// threshold: the years of the previous software as seeded, the current one summed from the
// filed periods' returns.

#include "areas/demo_areas.h"
#include "areas/editeur_rows.h"

#include <QJsonArray>

#include <map>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;
using namespace editeur;

const QString kParametres = u"editeur_parametres_fiscaux"_s;
const QString kPeriodicites = u"editeur_periodicites"_s;
const QString kSeuilAnnees = u"editeur_seuil_annees"_s;
// The settings live in one row under this fixed id, which both the read and the write below look
// up.
const QString kIdParametres = u"epf-tavik"_s;
constexpr qint64 kSeuilCentimes = 400000;

// Builds the settings answer from the stored row, or from unsaved defaults with a null id, then
// adds the list of periodicities and the current one. Nothing is written to the store, and the
// PATCH and POST handlers answer through it too, so all three routes return the same shape.
QJsonObject parametresDe(DemoBackend& backend) {
    QJsonObject p = backend.store()
                        .find(kParametres, kIdParametres)
                        .value_or(QJsonObject{{u"id"_s, QJsonValue()},
                                              {u"est_configure"_s, false},
                                              {u"regime"_s, u"REEL_NORMAL"_s},
                                              {u"option_debits_ventes"_s, false}});
    QList<QJsonObject> periodicites = backend.store().rows(kPeriodicites);
    // ISO dates sort as text in calendar order. Latest first is what lets the loop below stop at
    // the first date that has come.
    std::sort(periodicites.begin(), periodicites.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"date_effet"_s).toString() > b.value(u"date_effet"_s).toString();
    });
    QJsonArray liste;
    // A default QJsonValue is null and doubles as the "not found yet" mark. With today at
    // 2026-03-10, an entry of 2026-04-01 is passed over and the next one, of 2026-01-01, gives the
    // frequency. It stays null when every date is still ahead.
    QJsonValue courante;
    const QString aujourdhui = backend.now().date().toString(Qt::ISODate);
    for (const QJsonObject& e : periodicites) {
        liste.append(e);
        if (courante.isNull() && e.value(u"date_effet"_s).toString() <= aujourdhui) {
            courante = e.value(u"frequence"_s);
        }
    }
    p.insert(u"periodicites"_s, liste);
    p.insert(u"frequence_courante"_s, courante);
    return p;
}

// Lets the length check ignore spaces and separators: "123 456 789 00012" counts as 14 digits.
QString chiffresSeuls(const QString& texte) {
    QString r;
    for (QChar ch : texte) {
        if (ch.isDigit()) {
            r.append(ch);
        }
    }
    return r;
}

local_http::HttpAnswer modifierParametresDemo(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject corps = call.body();
    QList<FieldError> erreurs;
    // The isString() guard lets an absent or null SIRET through, so the field can be emptied. An
    // empty string is checked and refused, having 0 digits.
    if (corps.value(u"siret"_s).isString() &&
        chiffresSeuls(corps.value(u"siret"_s).toString()).size() != 14) {
        erreurs.append({u"siret"_s, u"Le SIRET doit comporter 14 chiffres."_s});
    }
    const QString forme = corps.value(u"forme_juridique_dgfip"_s).toString();
    if (corps.value(u"forme_juridique_dgfip"_s).isString() &&
        !QStringList{u"ENTREPRISE_INDIVIDUELLE"_s, u"SOCIETE_HORS_SA"_s, u"SOCIETE_ANONYME"_s, u"AUTRE"_s}
             .contains(forme)) {
        erreurs.append({u"forme_juridique_dgfip"_s, u"Forme juridique inconnue."_s});
    }
    if (!erreurs.isEmpty()) {
        return reply::invalid(erreurs);
    }
    // Unlike the defaults of parametresDe, these carry the real id and a creation time, because
    // this row is going to be stored.
    QJsonObject p = backend.store()
                        .find(kParametres, kIdParametres)
                        .value_or(QJsonObject{{u"id"_s, kIdParametres},
                                              {u"regime"_s, u"REEL_NORMAL"_s},
                                              {u"created_at"_s, area::isoTime(backend.now())}});
    // Only these keys can be changed; others in the body are ignored. contains() tells a key sent
    // as null, which overwrites the stored value, from an absent key, which leaves it alone.
    for (const QString& cle : {u"tva_intra"_s, u"siret"_s, u"departement_service_gestion"_s,
                               u"forme_juridique_dgfip"_s, u"notes"_s, u"option_debits_ventes"_s}) {
        if (corps.contains(cle)) {
            p.insert(cle, corps.value(cle));
        }
    }
    // Read from the merged row, not the body, so a PATCH that leaves the SIRET out still finds the
    // stored one. An emptied SIRET empties the SIREN with it.
    const QString siret = p.value(u"siret"_s).toString();
    p.insert(u"siren"_s, siret.size() == 14 ? QJsonValue(siret.left(9)) : QJsonValue());
    p.insert(u"est_configure"_s, true);
    p.insert(u"updated_at"_s, area::isoTime(backend.now()));
    // The first save finds no row to replace and falls back to inserting one.
    if (!backend.store().replace(kParametres, p)) {
        backend.store().insert(kParametres, p);
    }
    return reply::json(parametresDe(backend));
}

local_http::HttpAnswer declarer(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject corps = call.body();
    const QString frequence = corps.value(u"frequence"_s).toString();
    // An empty, malformed or impossible date such as 2026-02-30 comes back invalid and is reported
    // below, together with a bad frequency if there is one.
    const QDate effet = QDate::fromString(corps.value(u"date_effet"_s).toString(), Qt::ISODate);
    QList<FieldError> erreurs;
    if (frequence != u"MENSUELLE" && frequence != u"TRIMESTRIELLE") {
        erreurs.append({u"frequence"_s, u"Fréquence inconnue."_s});
    }
    if (!effet.isValid()) {
        erreurs.append({u"date_effet"_s, u"Date d’effet invalide."_s});
    }
    if (!erreurs.isEmpty()) {
        return reply::invalid(erreurs);
    }
    // The date is written back in ISO form because parametresDe sorts and compares it as text.
    QJsonObject entree{{u"frequence"_s, frequence},
                       {u"date_effet"_s, effet.toString(Qt::ISODate)},
                       {u"motif"_s, corps.contains(u"motif"_s) ? corps.value(u"motif"_s) : QJsonValue()}};
    area::storeWrittenRow(backend, kPeriodicites, entree, std::nullopt, u"epr"_s);
    return reply::json(parametresDe(backend), 201);
}

// Merges seeded years and years summed from filed periods into one map keyed by year, flags each
// against the threshold, and warns when the declared periodicity no longer fits.
QJsonObject seuilPeriodiciteDemo(DemoBackend& backend) {
    std::map<int, QJsonObject> annees;
    for (const QJsonObject& a : backend.store().rows(kSeuilAnnees)) {
        annees[a.value(u"annee"_s).toInt()] = a;
    }
    // The current years from the returns already filed.
    std::map<int, std::pair<qint64, qint64>> sommes;
    std::map<int, int> nombres;
    for (const QJsonObject& p : backend.store().rows(kPeriodes)) {
        const QJsonObject snapshot = p.value(u"_ca3_snapshot"_s).toObject();
        // A period counts only when frozen and holding a sealed snapshot; drafts and prepared
        // periods add nothing.
        if (!p.value(u"est_figee"_s).toBool() || snapshot.isEmpty()) {
            continue;
        }
        // The whole period goes to the year it starts in. Sums are kept in whole cents, so adding
        // periods brings no rounding drift.
        const int annee = p.value(u"date_debut"_s).toString().left(4).toInt();
        sommes[annee].first += centimes(snapshot.value(u"total_brut"_s));
        sommes[annee].second += centimes(snapshot.value(u"net_du"_s));
        ++nombres[annee];
    }
    for (const auto& [annee, somme] : sommes) {
        // A computed year replaces the seeded row of the same year outright; the two are not added
        // together.
        annees[annee] = QJsonObject{{u"annee"_s, annee},
                                    {u"tva_brute_exigible"_s, depuisCentimes(somme.first)},
                                    {u"tva_nette_due"_s, depuisCentimes(somme.second)},
                                    {u"nb_periodes_prises_en_compte"_s, nombres[annee]}};
    }
    QJsonArray liste;
    bool depasse = false;
    // Walking the ordered map backwards lists the newest year first.
    for (auto it = annees.rbegin(); it != annees.rend(); ++it) {
        QJsonObject a = it->second;
        a.remove(u"id"_s);
        const bool brute = centimes(a.value(u"tva_brute_exigible"_s)) > kSeuilCentimes;
        a.insert(u"depasse_seuil_brute"_s, brute);
        a.insert(u"depasse_seuil_nette"_s, centimes(a.value(u"tva_nette_due"_s)) > kSeuilCentimes);
        // Only the gross VAT feeds the warning; the net flag is reported per year and goes no
        // further.
        depasse = depasse || brute;
        liste.append(a);
    }
    const QJsonValue courante = parametresDe(backend).value(u"frequence_courante"_s);
    return QJsonObject{
        {u"seuil_eur"_s, u"4000.00"_s},
        {u"lecture_retenue"_s, u"TVA brute exigible de l’année civile précédente"_s},
        {u"reference_legale"_s,
         u"CGI, art. 287, 2 et ann. II, art. 204 — dépôt mensuel au-delà de 4 000 € de TVA annuelle"_s},
        {u"frequence_courante"_s, courante},
        {u"annees"_s, liste},
        {u"avertissement"_s,
         depasse && courante == u"TRIMESTRIELLE"_s
             ? QJsonValue(u"Le seuil est dépassé : le dépôt trimestriel n’est plus ouvert."_s)
             : QJsonValue()}};
}

}  // namespace

// The handlers keep a raw pointer to the backend, which must therefore outlive its routes. Call
// this before addEditeurPeriodesArea, whose "{}" route would otherwise take the threshold path.
void addEditeurParametresArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    const QString base = u"/admin/editeur/parametres-fiscaux"_s;
    routeEditeur(backend, "GET", base, [b](const DemoCall&) { return reply::json(parametresDe(*b)); });
    routeEditeur(backend, "PATCH", base,
                 [b](const DemoCall& call) { return modifierParametresDemo(*b, call); });
    routeEditeur(backend, "POST", base + u"/periodicites"_s,
                 [b](const DemoCall& call) { return declarer(*b, call); });
    // Before the period routes, which would read "seuil-periodicite" as a period id.
    routeEditeur(backend, "GET", u"/admin/editeur/periodes-tva/seuil-periodicite"_s,
                 [b](const DemoCall&) { return reply::json(seuilPeriodiciteDemo(*b)); });
}

}  // namespace tavik::demo
