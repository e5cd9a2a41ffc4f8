// Professional customers consuming on account: the accounts of a restaurant and their figures, one
// account's overview, current account and uninvoiced lines, its consumers, its status, its profile,
// the invoicing of its lines at once, and the creation of an account.

#include "areas/area_support.h"
#include "areas/clients_pro_rows.h"
#include "areas/demo_areas.h"
#include "areas/invoice_series.h"

#include <QJsonArray>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;
using namespace clients_pro_rows;

// An account's fields as the server keeps them: whether a new account must name it, whether the
// profile may change it afterwards (the identifiers, the billing e-mail and the status may not),
// and whether it is a text stored trimmed, null when blank (the others are checked one by one).
struct AccountField {
    // The same key names the field in the request body and in the stored row, so renaming it here
    // changes both.
    const char* key;
    // Read by createClientPro alone; updateClientPro makes its own check on the company name.
    bool required;
    // Read by updateClientPro: a body key whose field says false is passed over in silence,
    // without an error.
    bool editable;
    // True sends the field through the generic trim-or-null loop of createClientPro. A field
    // marked false needs its own check and its own insert there, or a new account is stored
    // without it.
    bool text;
};
// Creation and update copy from the body just the keys listed here. The status is absent on
// purpose of both paths: createClientPro writes ACTIF itself and setStatut changes it later.
constexpr AccountField kAccountFields[] = {
    {"raison_sociale", true, true, true},
    {"siret", false, false, true},
    {"siren", false, false, true},
    {"numero_tva_intracommunautaire", false, false, true},
    {"code_naf", false, true, true},
    {"adresse_ligne1", true, true, true},
    {"adresse_ligne2", false, true, true},
    {"code_postal", true, true, true},
    {"ville", true, true, true},
    {"pays", false, true, true},
    {"contact_nom", false, true, true},
    {"contact_email", true, true, true},
    {"contact_telephone", false, true, true},
    {"facturation_adresse_ligne1", false, true, true},
    {"facturation_adresse_ligne2", false, true, true},
    {"facturation_code_postal", false, true, true},
    {"facturation_ville", false, true, true},
    {"facturation_pays", false, true, true},
    {"facturation_email", false, false, true},
    {"encours_max_eur", false, true, false},
    {"delai_paiement_jours", false, true, false},
    {"frequence_facturation", false, true, false},
    {"jour_facturation", false, true, false},
    {"moyen_paiement_prefere", false, true, false},
    {"notes_internes", false, true, true},
};

// A missing key, a null and a number all read as an empty string, so callers test isEmpty() and
// need no type check.
QString proText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// The account when it belongs to the caller's restaurant.
std::optional<QJsonObject> ownAccount(DemoBackend& backend, const DemoCall& call, const QString& id) {
    // An unknown id and an account of another restaurant both end as nullopt, so the callers
    // answer the same 404 and do not reveal that the id exists elsewhere.
    const std::optional<QJsonObject> client = backend.store().find(kClients, id);
    if (!client || proText(*client, "id_resto") != call.who.restoId) {
        return std::nullopt;
    }
    return client;
}

// The one definition of "uninvoiced" that the totals, the line listing and the invoicing share; a
// change here moves all of them together.
QList<QJsonObject> uninvoicedLinesOf(DemoBackend& backend, const QString& clientId) {
    QList<QJsonObject> lines;
    for (const QJsonObject& line : backend.store().where(kLignesEncours, u"id_client_pro"_s, clientId)) {
        // The key must hold an explicit null: a missing key reads as undefined, for which isNull()
        // is false, and the line would be left out. Whoever stores a line has to write that null.
        if (line.value(u"id_facture_b2b"_s).isNull()) {
            lines.append(line);
        }
    }
    return lines;
}

double uninvoicedTotal(DemoBackend& backend, const QString& clientId) {
    double total = 0;
    for (const QJsonObject& line : uninvoicedLinesOf(backend, clientId)) {
        total += line.value(u"montant_ttc"_s).toDouble();
    }
    // Adding doubles leaves tiny remainders: 0.1 + 0.2 gives 0.30000000000000004, times 100 rounds
    // to 30, and the result is 0.3 again.
    return std::round(total * 100.0) / 100.0;
}

local_http::HttpAnswer listByResto(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const QList<QJsonObject> all = backend.store().where(kClients, u"id_resto"_s, call.arg(0));
    // A missing or unreadable offset converts to 0, and a negative one is raised to 0, so the loop
    // below cannot start before the first row.
    const qsizetype offset = std::max(0, call.query(u"offset"_s).toInt());
    // Without a limit the page holds up to 200 accounts. A given one is forced into 1 to 200: 500
    // becomes 200, while 0 or a text that is no number becomes 1.
    const qsizetype limit =
        std::clamp(call.query(u"limit"_s).isEmpty() ? 200 : call.query(u"limit"_s).toInt(), 1, 200);
    QJsonArray page;
    // Both bounds are needed: with 180 accounts, offset 150 and limit 100, the page stops at the
    // 30 rows left. An offset past the end gives an empty array, not an error.
    for (qsizetype i = offset; i < all.size() && i < offset + limit; ++i) {
        page.append(all.at(i));
    }
    return reply::json(page);
}

// No invoice is issued in the demo: what the accounts owe is their uninvoiced consumption.
local_http::HttpAnswer statsByResto(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    double total = 0;
    int owing = 0;
    int actifs = 0;
    QList<QJsonObject> top;
    for (const QJsonObject& client : backend.store().where(kClients, u"id_resto"_s, call.arg(0))) {
        actifs += proText(client, "statut") == u"ACTIF" ? 1 : 0;
        const double owed = uninvoicedTotal(backend, proText(client, "id"));
        // An account with nothing uninvoiced is left out of the count, the total and the ranking,
        // though it may still count as active above.
        if (owed > 0) {
            ++owing;
            total += owed;
            top.append(QJsonObject{{u"id"_s, client.value(u"id"_s)},
                                   {u"raison_sociale"_s, client.value(u"raison_sociale"_s)},
                                   {u"code_court"_s, client.value(u"code_court"_s)},
                                   {u"encours_eur"_s, owed},
                                   {u"encours_retard_eur"_s, 0}});
        }
    }
    // Largest amount first; the stable sort keeps accounts that owe the same in the order the
    // store returned them, so the five kept below do not vary between calls on the same data.
    std::stable_sort(top.begin(), top.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"encours_eur"_s).toDouble() > b.value(u"encours_eur"_s).toDouble();
    });
    QJsonArray top5;
    for (qsizetype i = 0; i < top.size() && i < 5; ++i) {
        top5.append(top.at(i));
    }
    // Each amount was rounded on its own, but their sum can pick up a remainder again.
    total = std::round(total * 100.0) / 100.0;
    return reply::json(QJsonObject{{u"encours_total_eur"_s, total},
                                   {u"nb_clients_avec_encours"_s, owing},
                                   {u"encours_retard_eur"_s, 0},
                                   {u"nb_clients_en_retard"_s, 0},
                                   {u"aging"_s, QJsonObject{{u"not_yet_due"_s, total}}},
                                   {u"nb_factures_impayees"_s, 0},
                                   {u"nb_factures_en_retard"_s, 0},
                                   {u"nb_clients_pro_actifs"_s, actifs},
                                   {u"delai_moyen_paiement_jours"_s, QJsonValue::Null},
                                   {u"ca_emis_12_mois_eur"_s, 0},
                                   {u"top_5_clients_par_encours"_s, top5}});
}

// What the account's issued invoices still owe: in all, and past their due date.
struct FacturesDues {
    // Sum of montant_restant over invoices issued or partly paid; credit notes do not reduce it.
    // The sums in this struct are left unrounded, and the callers pass them through arrondi.
    double restant = 0;
    // The part of restant whose due date has passed, so it is included in restant and must not be
    // added to it.
    double enRetard = 0;
    int impayees = 0;
    int nbEnRetard = 0;
    // Amount issued over the last 365 days, tax included, whether paid or not, with credit notes
    // taken off.
    double emis12Mois = 0;
};

FacturesDues facturesDuesOf(DemoBackend& backend, const QString& clientId) {
    prepareReceivableRows(backend);
    FacturesDues dues;
    const QDateTime now = backend.now();
    for (const QJsonObject& f : backend.store().where(kFacturesB2B, u"id_client_pro"_s, clientId)) {
        const QString statut = proText(f, "statut");
        // Drafts, cancelled or not, were not issued: they count neither as debt nor in the
        // twelve-month figure.
        if (statut == u"BROUILLON" || statut == u"BROUILLON_ANNULE") {
            continue;
        }
        const bool avoir = proText(f, "type") == u"AVOIR";
        const QDateTime emission = QDateTime::fromString(proText(f, "date_emission"), Qt::ISODateWithMs);
        // An invoice issued 365 days ago still counts, one of 366 days does not. A credit note
        // enters with a minus sign: an invoice of 120.00 and a credit note of 20.00 give 100.00.
        if (!emission.isValid() || emission.daysTo(now) <= 365) {
            dues.emis12Mois += (avoir ? -1 : 1) * f.value(u"montant_ttc"_s).toDouble();
        }
        const double restant = f.value(u"montant_restant"_s).toDouble();
        // This test has to stay below the twelve-month sum: paid invoices and credit notes belong
        // in that figure but are no debt, so they leave the loop here.
        if (avoir || (statut != u"EMISE" && statut != u"PARTIELLEMENT_PAYEE") || restant <= 0) {
            continue;
        }
        dues.restant += restant;
        ++dues.impayees;
        const QDateTime echeance = QDateTime::fromString(proText(f, "date_echeance"), Qt::ISODateWithMs);
        // An invoice without a readable due date stays in the unpaid figures but is not counted as
        // late.
        if (echeance.isValid() && echeance < now) {
            dues.enRetard += restant;
            ++dues.nbEnRetard;
        }
    }
    return dues;
}

// Rounds euros to the cent, halves away from zero: 19.999 becomes 1999.9, then 2000, then 20.0.
double arrondi(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

local_http::HttpAnswer overview(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> client = ownAccount(backend, call, call.arg(0));
    if (!client) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    // The ledger line id is removed from this local copy, so the answer omits it while the stored
    // row keeps it.
    client->remove(u"id_ligne_compte_411"_s);
    const FacturesDues dues = facturesDuesOf(backend, call.arg(0));
    // The total owed joins both halves of the debt: 30.00 of uninvoiced lines and 50.00 left on
    // issued invoices give 80.00. Invoicing moves an amount from the first half to the second and
    // leaves the total unchanged.
    client->insert(u"stats"_s, QJsonObject{{u"encours_total_eur"_s,
                                            arrondi(uninvoicedTotal(backend, call.arg(0)) + dues.restant)},
                                           {u"encours_retard_eur"_s, arrondi(dues.enRetard)},
                                           {u"nb_factures_impayees"_s, dues.impayees},
                                           {u"nb_factures_en_retard"_s, dues.nbEnRetard},
                                           {u"ca_emis_12_mois_eur"_s, arrondi(dues.emis12Mois)}});
    return reply::json(*client);
}

local_http::HttpAnswer compteCourant(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> client = ownAccount(backend, call, call.arg(0));
    if (!client) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    const double owed = uninvoicedTotal(backend, call.arg(0));
    const double invoiced = arrondi(facturesDuesOf(backend, call.arg(0)).restant);
    // Kept as a JSON value so that a null limit reaches the answer as null. It also fails
    // isDouble() below, so an account without a limit is not reported as over it.
    const QJsonValue ceiling = client->value(u"encours_max_eur"_s);
    return reply::json(
        QJsonObject{{u"client_pro_id"_s, client->value(u"id"_s)},
                    {u"raison_sociale"_s, client->value(u"raison_sociale"_s)},
                    {u"encours_non_facture_ttc"_s, owed},
                    {u"encours_facture_non_paye_ttc"_s, invoiced},
                    {u"solde_total_ttc"_s, arrondi(owed + invoiced)},
                    {u"depasse_plafond"_s, ceiling.isDouble() && owed > ceiling.toDouble()},
                    {u"nb_lignes_non_facturees"_s, int(uninvoicedLinesOf(backend, call.arg(0)).size())},
                    {u"statut"_s, client->value(u"statut"_s)},
                    {u"encours_max_eur"_s, ceiling}});
}

local_http::HttpAnswer lignesEncours(DemoBackend& backend, const DemoCall& call) {
    // The ownership check has to come before the lines are read, because uninvoicedLinesOf filters
    // by account and knows nothing of the caller's restaurant.
    if (!ownAccount(backend, call, call.arg(0))) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    QJsonArray lines;
    for (const QJsonObject& line : uninvoicedLinesOf(backend, call.arg(0))) {
        lines.append(line);
    }
    return reply::json(lines);
}

local_http::HttpAnswer consommateurs(DemoBackend& backend, const DemoCall& call) {
    if (!ownAccount(backend, call, call.arg(0))) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    QJsonArray rows;
    for (const QJsonObject& row : backend.store().where(kConsommateurs, u"id_client_pro"_s, call.arg(0))) {
        rows.append(row);
    }
    return reply::json(rows);
}

local_http::HttpAnswer createConsommateur(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    area::requireText(body, u"id_client_pro"_s, errors);
    area::requireText(body, u"nom"_s, errors);
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // The account id comes from the body here, not from the path, so it goes through ownAccount
    // like any other before a consumer is attached to it.
    if (!ownAccount(backend, call, proText(body, "id_client_pro"))) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    QJsonObject row{{u"id_client_pro"_s, body.value(u"id_client_pro"_s)},
                    {u"nom"_s, proText(body, "nom").trimmed()}};
    // The optional fields are written in every case, as null when blank, so each consumer created
    // here has the same keys.
    for (const char* key : {"prenom", "email", "telephone"}) {
        const QString value = proText(body, key).trimmed();
        row.insert(QLatin1StringView(key),
                   value.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(value));
    }
    row.insert(u"actif"_s, true);
    // The creations in this area pass nullopt where the updates pass the row as it stood before
    // the change.
    return reply::json(area::storeWrittenRow(backend, kConsommateurs, row, std::nullopt, u"cons"_s), 201);
}

// Lets callers count digits whatever the spacing: "123 456 789" has 9. The result serves for the
// count; the identifier is stored as typed, apart from trimming.
QString digitsOnly(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digits.append(c);
        }
    }
    return digits;
}

// A short code from the company's letters ("Boréal Conseil" -> "BORCO"), made unique in the
// restaurant with a figure.
QString freeShortCode(DemoBackend& backend, const QString& restoId, const QString& raisonSociale) {
    QString letters;
    // Form D splits an accented letter into its base letter and a separate mark. The ASCII test
    // then drops the mark and keeps the letter, so "é" gives "E" instead of vanishing.
    for (const QChar c : raisonSociale.normalized(QString::NormalizationForm_D)) {
        if (c.isLetter() && c.unicode() < 128) {
            letters.append(c.toUpper());
        }
    }
    // The added word fills up short names: "Café 42" gives CAFE, then CAFECLIENT, cut to CAFEC. A
    // name with no usable letter gives CLIEN, so the base has five letters in every case.
    const QString base = QString(letters + u"CLIENT"_s).left(5);
    QStringList taken;
    for (const QJsonObject& client : backend.store().where(kClients, u"id_resto"_s, restoId)) {
        taken << proText(client, "code_court");
    }
    QString code = base;
    // The first account keeps the bare code and the figures start at 2: with CAFEC and CAFEC2
    // taken, the result is CAFEC3. The figure comes on top of the five letters.
    for (int n = 2; taken.contains(code); ++n) {
        code = base + QString::number(n);
    }
    return code;
}

// A new account of the caller's restaurant: active, with its short code and its customer ledger
// line; a 422 names each faulty field.
local_http::HttpAnswer createClientPro(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    // Faults are gathered through all the checks below and answered together, so a form can mark
    // every faulty field after one call. Nothing is stored before that answer.
    QList<FieldError> errors;
    area::requireText(body, u"id_resto"_s, errors);
    for (const AccountField& field : kAccountFields) {
        if (field.required) {
            area::requireText(body, QString::fromLatin1(field.key), errors);
        }
    }
    const QString siret = proText(body, "siret");
    // The SIRET is optional, and spaces are accepted: "123 456 789 00012" has 14 digits and
    // passes. Just the number of digits is checked.
    if (!siret.isEmpty() && digitsOnly(siret).size() != 14) {
        errors.append({u"siret"_s, u"Le SIRET doit contenir 14 chiffres."_s});
    }
    const QString siren = proText(body, "siren");
    if (!siren.isEmpty() && digitsOnly(siren).size() != 9) {
        errors.append({u"siren"_s, u"Le SIREN doit contenir 9 chiffres."_s});
    }
    const QJsonValue delai = body.value(u"delai_paiement_jours"_s);
    // The term is mandatory, as a missing value is not a number. JSON has no separate integer
    // type, so the comparison with floor() is what refuses 30.5.
    if (!delai.isDouble() || delai.toDouble() < 0 || delai.toDouble() > 60 ||
        delai.toDouble() != std::floor(delai.toDouble())) {
        errors.append({u"delai_paiement_jours"_s, u"Le délai de paiement va de 0 à 60 jours."_s});
    }
    // The default also replaces a null or a number, because toString() falls back whenever the
    // value is not a string.
    const QString frequence = body.value(u"frequence_facturation"_s).toString(u"MENSUELLE"_s);
    const QStringList frequences{u"MANUELLE"_s,     u"HEBDOMADAIRE"_s, u"MENSUELLE"_s,
                                 u"BIMESTRIELLE"_s, u"SEMESTRIELLE"_s, u"ANNUELLE"_s};
    if (!frequences.contains(frequence)) {
        errors.append({u"frequence_facturation"_s, u"Fréquence de facturation inconnue."_s});
    }
    const QJsonValue jour = body.value(u"jour_facturation"_s);
    // An absent day and a null day both mean that none was chosen; the row then stores null.
    if (!jour.isUndefined() && !jour.isNull()) {
        // A weekly rhythm takes a weekday from 1 to 7, the others a day up to 28, which exists in
        // every month. Day 10 is thus refused with HEBDOMADAIRE and accepted with MENSUELLE.
        // toInt() turns a fraction such as 2.5 into 0, which is refused too.
        const int last = frequence == u"HEBDOMADAIRE" ? 7 : 28;
        if (!jour.isDouble() || jour.toInt() < 1 || jour.toInt() > last) {
            errors.append({u"jour_facturation"_s,
                           u"Le jour de facturation doit être compris entre 1 et %1."_s.arg(last)});
        }
    }
    const QString moyen = body.value(u"moyen_paiement_prefere"_s).toString(u"VIREMENT"_s);
    if (!QStringList{u"VIREMENT"_s, u"STRIPE_LINK"_s, u"CHEQUE"_s, u"AUTRE"_s}.contains(moyen)) {
        errors.append({u"moyen_paiement_prefere"_s, u"Mode de paiement inconnu."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // Comes after the field checks, so a faulty body gets its 422 first, and before the short code
    // and the rows, so a refused call leaves nothing behind.
    if (auto refused = area::refuseOtherResto(call, proText(body, "id_resto"))) {
        return *refused;
    }
    const QString code = freeShortCode(backend, call.who.restoId, proText(body, "raison_sociale"));
    QJsonObject row{{u"id_resto"_s, call.who.restoId}, {u"code_court"_s, code}};
    for (const AccountField& field : kAccountFields) {
        // The fields that are not text are inserted one by one below, from the values checked
        // above.
        if (!field.text) {
            continue;
        }
        const QString value = proText(body, field.key).trimmed();
        row.insert(QLatin1StringView(field.key),
                   value.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(value));
    }
    row.insert(u"statut"_s, u"ACTIF"_s);
    // The amount arrives in whole cents and is stored in euros: 50000 becomes 500.0. No amount is
    // stored as null, which compteCourant reads as no limit.
    const std::optional<qint64> plafond = call.amount(u"encours_max_eur"_s);
    row.insert(u"encours_max_eur"_s,
               plafond ? QJsonValue(double(*plafond) / 100.0) : QJsonValue(QJsonValue::Null));
    row.insert(u"frequence_facturation"_s, frequence);
    row.insert(u"jour_facturation"_s,
               jour.isDouble() ? QJsonValue(jour.toInt()) : QJsonValue(QJsonValue::Null));
    row.insert(u"delai_paiement_jours"_s, delai.toInt());
    row.insert(u"moyen_paiement_prefere"_s, moyen);
    // The id is built from the short code, CAFEC2 giving lc-411-cafec2, so it can be looked up
    // before anything is inserted. The account number below uses the same code in capitals,
    // 411CAFEC2.
    row.insert(u"id_ligne_compte_411"_s, QString(u"lc-411-"_s + code.toLower()));
    // The customer's own receivable account in the chart, which its invoices and payments use.
    if (!backend.store().find(u"lignes_comptes"_s, row.value(u"id_ligne_compte_411"_s).toString())) {
        // Reached when no ledger line has this id yet; one that exists is kept with its label.
        backend.store().insert(
            u"lignes_comptes"_s,
            QJsonObject{{u"id"_s, row.value(u"id_ligne_compte_411"_s)},
                        {u"numero"_s, QString(u"411"_s + code.toUpper())},
                        {u"libelle"_s, QString(u"Client pro — "_s + proText(body, "raison_sociale"))},
                        {u"description"_s, QJsonValue::Null},
                        {u"id_compte"_s, u"compte-411"_s}});
    }
    return reply::json(area::storeWrittenRow(backend, kClients, row, std::nullopt, u"cp"_s), 201);
}

local_http::HttpAnswer setStatut(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> client = ownAccount(backend, call, call.arg(0));
    if (!client) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    const QString statut = proText(call.body(), "statut");
    // A body without a status reads as an empty string and is refused here as unknown.
    if (statut != u"ACTIF" && statut != u"INACTIF" && statut != u"BLOQUE") {
        return reply::invalid({{u"statut"_s, u"Statut inconnu."_s}});
    }
    QJsonObject changed = *client;
    // INACTIF is the status that makes facturerMaintenant refuse the account; BLOQUE does not stop
    // it.
    changed.insert(u"statut"_s, statut);
    area::storeWrittenRow(backend, kClients, changed, client, u"cp"_s);
    return reply::noContent();
}

// Changes the fields the body names (the identifiers, billing e-mail and status stay); a null
// second address line or activity code empties it.
local_http::HttpAnswer updateClientPro(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> client = ownAccount(backend, call, call.arg(0));
    if (!client) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    // Checked just when the body names it, since a partial change may leave it out. A null reads
    // as blank and is refused.
    if (body.contains(u"raison_sociale"_s) && proText(body, "raison_sociale").trimmed().isEmpty()) {
        errors.append({u"raison_sociale"_s, u"Ce champ est requis."_s});
    }
    if (body.contains(u"delai_paiement_jours"_s)) {
        // The fallback of -1 makes a null or a text fail the range test below; the usual fallback
        // of 0 would pass as a valid term.
        const double delai = body.value(u"delai_paiement_jours"_s).toDouble(-1);
        if (delai < 0 || delai > 60) {
            errors.append({u"delai_paiement_jours"_s, u"Le délai doit être compris entre 0 et 60 jours."_s});
        }
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    QJsonObject changed = *client;
    for (const AccountField& field : kAccountFields) {
        const QLatin1StringView k(field.key);
        // Fields the body does not name keep their stored value; contains() is also true for a key
        // sent as null, which is how a field gets emptied.
        if (field.editable && body.contains(k)) {
            changed.insert(k, body.value(k));
        }
    }
    // The credit limit as the route table's reader read it (none: no limit).
    if (body.contains(u"encours_max_eur"_s)) {
        // Has to stay after the loop, which has already copied the raw body value for this key;
        // the converted amount replaces it.
        const std::optional<qint64> plafond = call.amount(u"encours_max_eur"_s);
        changed.insert(u"encours_max_eur"_s,
                       plafond ? QJsonValue(double(*plafond) / 100.0) : QJsonValue(QJsonValue::Null));
    }
    return reply::json(area::storeWrittenRow(backend, kClients, changed, client, u"cp"_s));
}

// Gathers the account's uninvoiced lines on a new issued invoice, due after the account's term,
// and says that it left by e-mail with its payment link.
local_http::HttpAnswer facturerMaintenant(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> client = ownAccount(backend, call, call.arg(0));
    if (!client) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    if (proText(*client, "statut") == u"INACTIF") {
        return reply::error(403, u"Ce compte est fermé : il ne peut plus être facturé."_s,
                            u"CLIENT_PRO_INACTIF"_s);
    }
    // This one list feeds the totals, the snapshot and the marking at the end, so the lines marked
    // as invoiced are exactly those that were summed.
    const QList<QJsonObject> lines = uninvoicedLinesOf(backend, call.arg(0));
    if (lines.isEmpty()) {
        return reply::error(409, u"Aucune consommation à facturer."_s, u"AUCUNE_LIGNE_A_FACTURER"_s);
    }
    double ht = 0;
    double tva = 0;
    double ttc = 0;
    QJsonArray snapshot;
    // Base and VAT by rate in cents, keyed by the rate in tenths of a percent: a line charged at
    // the till keeps its split by rate; a line that has none is a meal at the restaurant rate.
    QMap<int, std::pair<qint64, qint64>> byRate;
    for (const QJsonObject& line : lines) {
        // A missing or null split reads as an empty array. Each line then goes through one path:
        // the fallback at a single rate, or the loop over its parts.
        const QJsonArray split = line.value(u"tva_par_taux"_s).toArray();
        if (split.isEmpty()) {
            // Key 100 stands for 10.0 %. A rate not met yet starts at zero cents, so a line of
            // 20.00 before tax with 2.00 of VAT leaves 2000 and 200 there.
            auto& [base, vat] = byRate[100];
            base += qRound64(line.value(u"montant_ht"_s).toDouble() * 100.0);
            vat += qRound64(line.value(u"montant_tva"_s).toDouble() * 100.0);
        }
        for (const QJsonValue& part : split) {
            // Rounding to a whole key lets lines at the same rate meet in one entry: 5.5 becomes
            // 55 and 20 becomes 200.
            auto& [base, vat] = byRate[qRound(part[u"taux"_s].toDouble() * 10.0)];
            base += qRound64(part[u"total_ht"_s].toDouble() * 100.0);
            vat += qRound64(part[u"total_tva"_s].toDouble() * 100.0);
        }
        // The invoice totals come from the line's own amounts, not from its split by rate, and are
        // rounded once when the invoice is built.
        ht += line.value(u"montant_ht"_s).toDouble();
        tva += line.value(u"montant_tva"_s).toDouble();
        ttc += line.value(u"montant_ttc"_s).toDouble();
        // Trimming removes the joining space when one of the two names is missing; with neither,
        // the text is empty and the snapshot stores null.
        const QString nom =
            QString(proText(line, "consommateur_prenom") + u' ' + proText(line, "consommateur_nom"))
                .trimmed();
        // The invoice holds copies of the values, so it can be shown without reading the
        // consumption lines again.
        snapshot.append(QJsonObject{{"libelle", line.value(u"libelle"_s)},
                                    {"montant_ht", line.value(u"montant_ht"_s)},
                                    {"montant_tva", line.value(u"montant_tva"_s)},
                                    {"montant_ttc", line.value(u"montant_ttc"_s)},
                                    {"date_consommation", line.value(u"date_consommation"_s)},
                                    {"consommateur_pro_nom", nom.isEmpty() ? QJsonValue() : QJsonValue(nom)},
                                    {"id_paiement", line.value(u"id_paiement"_s)},
                                    {"tva_par_taux", line.value(u"tva_par_taux"_s)}});
    }
    QJsonArray summary;
    // The map runs by rising key, so the lowest rate comes first; key 55 is written back as 5.5
    // and cents as euros.
    for (const auto& [rate, amounts] : byRate.asKeyValueRange()) {
        summary.append(QJsonObject{{"taux", rate / 10.0},
                                   {"base_ht", amounts.first / 100.0},
                                   {"montant_tva", amounts.second / 100.0}});
    }
    // Requested after the refusals above, so a closed account or an empty one does not ask for a
    // number. The date is the local one, which near midnight can differ from the UTC date.
    const QString numeroFacture = invoice_series::prochainNumero(backend.store(), call.who.restoId,
                                                                 invoice_series::Serie::FactureClient,
                                                                 backend.now().toLocalTime().date());
    // An account stored without a term gets 30 days, and the invoice records the term applied.
    const int delai = client->value(u"delai_paiement_jours"_s).toInt(30);
    // Read once, so that the due date falls exactly the term after the issue date.
    const QDateTime now = backend.now();
    // Nothing is paid yet, so the amount left equals the total. With the status EMISE, this is
    // what makes facturesDuesOf count the invoice as owed.
    QJsonObject facture{
        {"id_resto", call.who.restoId},
        {"numero_facture", numeroFacture},
        {"id_client_pro", call.arg(0)},
        {"statut", "EMISE"},
        {"date_emission", area::isoTime(now)},
        {"date_echeance", area::isoTime(now.addDays(delai))},
        {"date_payee", QJsonValue::Null},
        {"montant_ht", arrondi(ht)},
        {"montant_tva", arrondi(tva)},
        {"montant_ttc", arrondi(ttc)},
        {"montant_paye", 0.0},
        {"montant_restant", arrondi(ttc)},
        {"delai_paiement_jours", delai},
        {"stripe_payment_link_url", QString(u"https://pay.stripe.com/demo/"_s + numeroFacture.toLower())},
        {"type", "FACTURE"},
        {"id_facture_referencee", QJsonValue::Null},
        {"motif_avoir", QJsonValue::Null},
        {"montant_avoirs_total", 0.0},
        {"relances", QJsonArray()},
        {"lignes_snapshot", snapshot},
        {"tva_summary", summary},
        {"relances_desactivees", false},
        {"motif_litige", QJsonValue::Null}};
    // The row is taken back from the call because the object built above has no id, and the lines
    // need it next.
    facture = area::storeWrittenRow(backend, kFacturesB2B, facture, std::nullopt, u"fb2b"_s);
    // Marking the lines takes them out of uninvoicedLinesOf. Without it the next call would
    // invoice them again; with it, that call answers 409 until new lines arrive.
    for (const QJsonObject& line : lines) {
        backend.store().merge(kLignesEncours, proText(line, "id"),
                              {{"id_facture_b2b", facture.value(u"id"_s)}});
    }
    // The e-mail is reported as sent when the account has a contact address.
    return reply::json(QJsonObject{{"email_sent", !proText(*client, "contact_email").isEmpty()},
                                   {"stripe_link_created", true},
                                   {"numero_facture", numeroFacture}});
}

}  // namespace

void addClientsProArea(DemoBackend& backend) {
    // Each handler keeps a copy of this pointer, so the backend has to outlive the routes
    // registered on it.
    DemoBackend* b = &backend;
    // The placeholder in the path is what the handlers read as call.arg(0): a restaurant id in the
    // two by-resto routes, an account id in the others.
    backend.route("GET", u"/clients-pro/by-resto/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return listByResto(*b, call); });
    backend.route("GET", u"/clients-pro/stats/by-resto/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return statsByResto(*b, call); });
    backend.route("POST", u"/clients-pro/"_s, Access::Person,
                  [b](const DemoCall& call) { return createClientPro(*b, call); });
    backend.route("POST", u"/clients-pro/consommateurs"_s, Access::Person,
                  [b](const DemoCall& call) { return createConsommateur(*b, call); });
    backend.route("GET", u"/clients-pro/{}/overview"_s, Access::Person,
                  [b](const DemoCall& call) { return overview(*b, call); });
    backend.route("GET", u"/clients-pro/{}/compte-courant"_s, Access::Person,
                  [b](const DemoCall& call) { return compteCourant(*b, call); });
    backend.route("GET", u"/clients-pro/{}/lignes-encours"_s, Access::Person,
                  [b](const DemoCall& call) { return lignesEncours(*b, call); });
    backend.route("GET", u"/clients-pro/{}/consommateurs"_s, Access::Person,
                  [b](const DemoCall& call) { return consommateurs(*b, call); });
    // The status has its own route because the profile update below ignores that key.
    backend.route("POST", u"/clients-pro/{}/set-statut"_s, Access::Person,
                  [b](const DemoCall& call) { return setStatut(*b, call); });
    backend.route("PATCH", u"/clients-pro/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return updateClientPro(*b, call); });
    backend.route("POST", u"/clients-pro/{}/facturer-maintenant"_s, Access::Person,
                  [b](const DemoCall& call) { return facturerMaintenant(*b, call); });
}

}  // namespace tavik::demo
