// What professional customers owe: their sales invoices and the payments received, the aged
// balance computed from the unpaid invoices, the reminders (grouped manual sending, per-invoice
// history, dispute switch, settings) and the transmissions of invoices to the e-invoicing
// platform, and the credit notes of an invoice.

#include "areas/area_support.h"
#include "areas/clients_pro_rows.h"
#include "areas/demo_areas.h"
#include "areas/facturx_rows.h"
#include "areas/invoice_series.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

// Answers the receivables routes from JSON rows kept in the backend's store, one collection per
// kind of document. A handler usually checks the restaurant or a permission, has the relative
// dates of the seed rows turned into real ones, reads the rows and shapes the answer, writing
// changes back with replace or merge. The invoice row is the shared state: payments and issued
// credit notes lower its montant_restant, which the aged balance and the grouped reminders read to
// decide what is unpaid. Credit notes go from draft to issued or abandoned, and transmissions from
// deposited to made available, so creation has to come before those later calls.
const QString kFacturesB2B = clients_pro_rows::kFacturesB2B;
const QString kPaiementsB2B = u"paiements_factures_b2b"_s;
const QString kRelancesFactures = u"relances_factures"_s;
const QString kRelancesConfigs = u"relances_config"_s;
const QString kEInvoiceEmissions = u"einvoice_emissions"_s;
const QString kAvoirsB2B = u"avoirs_b2b"_s;

// A missing key or a value that is not a string reads as an empty string, so comparing the result
// with a status or an id simply fails on an incomplete row.
QString receivableText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// Dates the rows before reading them, since an invoice still holding its "@" keys would go out
// without its real date fields.
QList<QJsonObject> facturesOf(DemoBackend& backend, const QString& restoId) {
    clients_pro_rows::prepareReceivableRows(backend);
    return backend.store().where(kFacturesB2B, u"id_resto"_s, restoId);
}

// An unknown id and an invoice of another restaurant give the same empty result, so callers answer
// both with the same "not found". The invoice comes back by value: a handler that changes it must
// write it back with replace or merge.
std::optional<QJsonObject> ownFacture(DemoBackend& backend, const DemoCall& call, const QString& id) {
    clients_pro_rows::prepareReceivableRows(backend);
    const std::optional<QJsonObject> facture = backend.store().find(kFacturesB2B, id);
    if (!facture || receivableText(*facture, "id_resto") != call.who.restoId) {
        return std::nullopt;
    }
    return facture;
}

// An invoice as the server sends it (the demo's own keys left out).
QJsonObject factureOut(QJsonObject row) {
    // The row is passed by value, so removing keys here leaves the stored invoice as it was.
    row.remove(u"id_resto"_s);
    row.remove(u"relances_desactivees"_s);
    row.remove(u"motif_litige"_s);
    return row;
}

// The one test of "unpaid" shared by the balance, the grouped reminders and the payment entry.
// Credit notes, drafts and settled invoices fail it, and so does a row whose montant_restant is
// missing or not a number, as that reads as 0.
bool estImpayee(const QJsonObject& f) {
    const QString statut = receivableText(f, "statut");
    return receivableText(f, "type") != u"AVOIR" &&
           (statut == u"EMISE" || statut == u"PARTIELLEMENT_PAYEE") &&
           f.value(u"montant_restant"_s).toDouble() > 0;
}

// Rounds to the cent and keeps two decimals with a point whatever the locale: 12.5 becomes
// "12.50". The balance sends its amounts as such texts, while the invoice and payment routes send
// plain numbers.
QString montantTexte(double amount) {
    return QString::number(std::round(amount * 100.0) / 100.0, 'f', 2);
}

// Adding through add() puts an amount in the total and in exactly one bracket, so the brackets sum
// to the total. balanceByResto fills the fields directly instead and has to keep that rule itself.
struct TranchesBalance {
    double total = 0, nonEchu = 0, b030 = 0, b3160 = 0, b6190 = 0, b90 = 0;
    // The delay is counted in days past the due date, zero or negative when the invoice is not
    // late yet. Upper bounds are inclusive: 30 days late goes to b030, 31 to b3160, and 91 to b90.
    void add(double amount, qint64 retard) {
        total += amount;
        if (retard <= 0) {
            nonEchu += amount;
        } else if (retard <= 30) {
            b030 += amount;
        } else if (retard <= 60) {
            b3160 += amount;
        } else if (retard <= 90) {
            b6190 += amount;
        } else {
            b90 += amount;
        }
    }
};

// Names the bracket an invoice falls in. Its bounds must stay the same as those of
// TranchesBalance::add, or an invoice would carry one label and be summed under another.
QString trancheOf(qint64 retard) {
    if (retard <= 0) {
        return u"NON_ECHU"_s;
    }
    if (retard <= 30) {
        return u"0_30"_s;
    }
    if (retard <= 60) {
        return u"31_60"_s;
    }
    return retard <= 90 ? u"61_90"_s : u"90_PLUS"_s;
}

// One customer's line, or none when nothing of theirs is unpaid.
std::optional<QJsonObject> ligneOf(DemoBackend& backend, const QJsonObject& client) {
    // Lateness is counted in calendar days from this date, so the time of day has no effect on the
    // bracket.
    const QDate today = backend.now().date();
    TranchesBalance b;
    QJsonArray factures;
    qint64 oldest = 0;
    // Both callers run prepareReceivableRows first; without it a seed invoice could still lack its
    // date_echeance here and be counted as not yet due.
    for (const QJsonObject& f :
         backend.store().where(kFacturesB2B, u"id_client_pro"_s, receivableText(client, "id"))) {
        if (!estImpayee(f)) {
            continue;
        }
        // A due date 45 days before today gives 45 and the bracket "31_60"; one still 10 days
        // ahead gives -10 and "NON_ECHU". A missing or unreadable date counts as 0, so the amount
        // stays in the total but is never shown as late.
        const QDateTime echeance =
            QDateTime::fromString(receivableText(f, "date_echeance"), Qt::ISODateWithMs);
        const qint64 retard = echeance.isValid() ? echeance.date().daysTo(today) : 0;
        const double restant = f.value(u"montant_restant"_s).toDouble();
        b.add(restant, retard);
        // Starts from 0, so invoices not yet due cannot pull it below that: a customer with
        // nothing late shows 0 days.
        oldest = std::max(oldest, retard);
        // The untouched amount went into the brackets above; only the text sent out is rounded. An
        // invoice with suspended reminders is still listed and counted, with its flag, because a
        // dispute does not cancel the debt.
        factures.append(QJsonObject{{"id_facture", f.value(u"id"_s)},
                                    {"numero_facture", f.value(u"numero_facture"_s)},
                                    {"date_emission", f.value(u"date_emission"_s)},
                                    {"date_echeance", f.value(u"date_echeance"_s)},
                                    {"montant_ttc", montantTexte(f.value(u"montant_ttc"_s).toDouble())},
                                    {"montant_paye", montantTexte(f.value(u"montant_paye"_s).toDouble())},
                                    {"montant_restant", montantTexte(restant)},
                                    {"jours_retard", retard},
                                    {"tranche", trancheOf(retard)},
                                    {"statut", f.value(u"statut"_s)},
                                    {"relances_desactivees", f.value(u"relances_desactivees"_s).toBool()}});
    }
    if (factures.isEmpty()) {
        return std::nullopt;
    }
    // The billing address comes first and the contact address stands in when it is empty. When
    // both are empty the answer holds null rather than an empty text.
    const QString email = receivableText(client, "facturation_email").isEmpty()
                              ? receivableText(client, "contact_email")
                              : receivableText(client, "facturation_email");
    return QJsonObject{{"id_client_pro", client.value(u"id"_s)},
                       {"raison_sociale", client.value(u"raison_sociale"_s)},
                       {"siret", client.value(u"siret"_s)},
                       {"email", email.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(email)},
                       {"total_du", montantTexte(b.total)},
                       {"montant_non_echu", montantTexte(b.nonEchu)},
                       {"montant_0_30", montantTexte(b.b030)},
                       {"montant_31_60", montantTexte(b.b3160)},
                       {"montant_61_90", montantTexte(b.b6190)},
                       {"montant_90_plus", montantTexte(b.b90)},
                       {"nb_factures_impayees", factures.size()},
                       {"facture_la_plus_ancienne_jours", oldest},
                       {"factures", factures}};
}

// Builds the restaurant's balance from the lines of its customers. Those with nothing unpaid yield
// no line, so they count neither in the list nor in the number of debtors.
local_http::HttpAnswer balanceByResto(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    clients_pro_rows::prepareReceivableRows(backend);
    TranchesBalance totals;
    QJsonArray lignes;
    int nbFactures = 0;
    for (const QJsonObject& client :
         backend.store().where(clients_pro_rows::kClients, u"id_resto"_s, call.arg(0))) {
        const std::optional<QJsonObject> ligne = ligneOf(backend, client);
        if (!ligne) {
            continue;
        }
        // The totals are read back from the lines' rounded texts rather than from the invoices, so
        // the overall figures equal the sum of the lines shown, to the cent.
        totals.total += ligne->value(u"total_du"_s).toString().toDouble();
        totals.nonEchu += ligne->value(u"montant_non_echu"_s).toString().toDouble();
        totals.b030 += ligne->value(u"montant_0_30"_s).toString().toDouble();
        totals.b3160 += ligne->value(u"montant_31_60"_s).toString().toDouble();
        totals.b6190 += ligne->value(u"montant_61_90"_s).toString().toDouble();
        totals.b90 += ligne->value(u"montant_90_plus"_s).toString().toDouble();
        nbFactures += ligne->value(u"nb_factures_impayees"_s).toInt();
        lignes.append(*ligne);
    }
    return reply::json(QJsonObject{{"id_resto", call.arg(0)},
                                   {"calculee_at", area::isoTime(backend.now())},
                                   {"total_du_global", montantTexte(totals.total)},
                                   {"total_non_echu", montantTexte(totals.nonEchu)},
                                   {"total_0_30", montantTexte(totals.b030)},
                                   {"total_31_60", montantTexte(totals.b3160)},
                                   {"total_61_90", montantTexte(totals.b6190)},
                                   {"total_90_plus", montantTexte(totals.b90)},
                                   {"nb_clients_pro_debiteurs", lignes.size()},
                                   {"nb_factures_impayees_total", nbFactures},
                                   {"lignes", lignes}});
}

// Separates two cases a caller must not confuse: an unknown customer, or one of another
// restaurant, is a "not found", while a known customer who owes nothing gets a successful answer
// whose body is JSON null.
local_http::HttpAnswer balanceForClient(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    clients_pro_rows::prepareReceivableRows(backend);
    const std::optional<QJsonObject> client = backend.store().find(clients_pro_rows::kClients, call.arg(1));
    // The path holds both ids, so the customer is checked against the restaurant already accepted
    // above; otherwise a valid restaurant id could be paired with a customer of another one.
    if (!client || receivableText(*client, "id_resto") != call.arg(0)) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    const std::optional<QJsonObject> ligne = ligneOf(backend, *client);
    return ligne ? reply::json(*ligne) : reply::json(QJsonValue(QJsonValue::Null));
}

// Builds the history record without storing it. It is written as already sent and with no error,
// since nothing here delivers a message; the level must have been checked by the caller, as it is
// copied as given.
QJsonObject relanceRow(DemoBackend& backend, const DemoCall& call, const QJsonObject& facture,
                       const QString& niveau, const QString& email) {
    return QJsonObject{
        {"id_facture_b2b", facture.value(u"id"_s)},
        {"id_resto", call.who.restoId},
        {"niveau", niveau},
        {"envoyee_at", area::isoTime(backend.now())},
        {"declenchee_par", "MANUEL"},
        {"destinataire_email", email},
        {"objet", u"Facture %1 en attente de règlement"_s.arg(receivableText(facture, "numero_facture"))},
        {"statut_envoi", "ENVOYEE"},
        {"declenchee_par_user_id", call.who.userId},
        {"erreur_message", QJsonValue::Null}};
}

// One reminder for each unpaid invoice whose reminders are not suspended; 409 when there is none.
local_http::HttpAnswer sendGrouped(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, u"relances.send_manual"_s)) {
        return *refused;
    }
    clients_pro_rows::prepareReceivableRows(backend);
    const std::optional<QJsonObject> client = backend.store().find(clients_pro_rows::kClients, call.arg(0));
    if (!client || receivableText(*client, "id_resto") != call.who.restoId) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    const QString niveau = receivableText(call.body(), "niveau");
    // Checked before the loop, so an unknown level leaves every invoice and the history untouched.
    if (niveau != u"RELANCE_AMIABLE" && niveau != u"RELANCE_FERME" && niveau != u"MISE_EN_DEMEURE") {
        return reply::invalid({{u"niveau"_s, u"Niveau de relance inconnu."_s}});
    }
    const QString email = receivableText(*client, "contact_email");
    int sent = 0;
    // Each invoice is taken as a copy because the loop edits it; the replace at the end of the
    // pass is what saves the change.
    for (QJsonObject f : backend.store().where(kFacturesB2B, u"id_client_pro"_s, call.arg(0))) {
        // Two separate reasons to skip: nothing is due on the invoice, or setDispute has suspended
        // its reminders. An invoice that is unpaid but not yet late is not skipped, as the due
        // date plays no part here.
        if (!estImpayee(f) || f.value(u"relances_desactivees"_s).toBool()) {
            continue;
        }
        const QJsonObject relance =
            backend.store().insert(kRelancesFactures, relanceRow(backend, call, f, niveau, email));
        // A reminder is kept twice: in full in its own collection, which historiqueRelances reads,
        // and as a short entry inside the invoice. The date comes from the stored record, so both
        // show the same moment.
        QJsonArray minis = f.value(u"relances"_s).toArray();
        minis.append(QJsonObject{{"date_relance", relance.value(u"envoyee_at"_s)}, {"niveau", niveau}});
        f.insert(u"relances"_s, minis);
        backend.store().replace(kFacturesB2B, f);
        ++sent;
    }
    if (sent == 0) {
        return reply::error(409, u"Aucune facture à relancer pour ce client."_s,
                            u"AUCUNE_FACTURE_A_RELANCER"_s);
    }
    return reply::json(QJsonObject{{"relances_envoyees", sent}});
}

// Gives the full records of one invoice, newest first. The ownership check comes first because the
// reminders are then looked up by the invoice id alone.
local_http::HttpAnswer historiqueRelances(DemoBackend& backend, const DemoCall& call) {
    if (!ownFacture(backend, call, call.arg(0))) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    QList<QJsonObject> rows = backend.store().where(kRelancesFactures, u"id_facture_b2b"_s, call.arg(0));
    // Comparing the texts orders them by time as long as the stamps share one ISO layout and zone,
    // which holds when they are written through area::isoTime.
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return receivableText(a, "envoyee_at") > receivableText(b, "envoyee_at");
    });
    QJsonArray out;
    for (const QJsonObject& r : rows) {
        out.append(r);
    }
    return reply::json(out);
}

// Serves both the deactivate and the reactivate route, with suspend telling which. It changes only
// whether sendGrouped skips the invoice: the amount due and the status stay as they are.
local_http::HttpAnswer setDispute(DemoBackend& backend, const DemoCall& call, bool suspend) {
    if (auto refused = area::refuseWithout(backend, call, u"relances.deactivate_facture"_s)) {
        return *refused;
    }
    const std::optional<QJsonObject> facture = ownFacture(backend, call, call.arg(0));
    if (!facture) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    // Trimmed before the test, so a reason made of spaces counts as missing. Only suspending needs
    // one; reactivating ignores whatever the body holds.
    const QString motif = receivableText(call.body(), "motif").trimmed();
    if (suspend && motif.isEmpty()) {
        return reply::error(409, u"Le motif du litige est requis."_s, u"MOTIF_REQUIS"_s);
    }
    // Merges two keys and leaves the rest of the invoice alone. Reactivating clears the reason as
    // well as the flag, so an old dispute's text does not remain on an invoice that is being
    // reminded again.
    backend.store().merge(kFacturesB2B, call.arg(0),
                          {{"relances_desactivees", suspend},
                           {"motif_litige", suspend ? QJsonValue(motif) : QJsonValue(QJsonValue::Null)}});
    return suspend ? reply::json(QJsonObject{{"id_facture", call.arg(0)}, {"motif", motif}})
                   : reply::noContent();
}

// The settings are not among the collections prepareReceivableRows dates, so they are read
// directly. A restaurant without settings gets a "not found"; no default row is created.
local_http::HttpAnswer lireConfigRelances(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const std::optional<QJsonObject> config =
        backend.store().firstWhere(kRelancesConfigs, u"id_resto"_s, call.arg(0));
    return config ? reply::json(*config) : reply::notFound(u"Configuration des relances introuvable."_s);
}

// Keeps every key the body leaves out; a delay must lie between 0 and 180 days.
local_http::HttpAnswer ecrireConfigRelances(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseWithout(backend, call, u"relances.config"_s)) {
        return *refused;
    }
    // A working copy: the checks below write accepted values into it as they go, and nothing
    // reaches the store until the replace at the end.
    std::optional<QJsonObject> config =
        backend.store().firstWhere(kRelancesConfigs, u"id_resto"_s, call.arg(0));
    if (!config) {
        return reply::notFound(u"Configuration des relances introuvable."_s);
    }
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    // Only a real JSON boolean is accepted; 1 or "true" is reported as an error on that key.
    for (const char* key : {"relances_actives", "amiable_active", "ferme_active", "mise_en_demeure_active"}) {
        if (body.contains(QLatin1StringView(key))) {
            const QJsonValue v = body.value(QLatin1StringView(key));
            if (!v.isBool()) {
                errors.append({QString::fromLatin1(key), u"Valeur attendue : vrai ou faux."_s});
            } else {
                config->insert(QLatin1StringView(key), v);
            }
        }
    }
    for (const char* key :
         {"delai_relance_amiable_jours", "delai_relance_ferme_jours", "delai_mise_en_demeure_jours"}) {
        if (body.contains(QLatin1StringView(key))) {
            const QJsonValue v = body.value(QLatin1StringView(key));
            // Both bounds are allowed: 0 and 180 pass, 181 does not. Each delay is checked alone,
            // without comparing it with the other two.
            if (!v.isDouble() || v.toDouble() < 0 || v.toDouble() > 180) {
                errors.append(
                    {QString::fromLatin1(key), u"Le délai doit être compris entre 0 et 180 jours."_s});
            } else {
                config->insert(QLatin1StringView(key), v.toInt());
            }
        }
    }
    for (const char* key :
         {"template_amiable_objet", "template_amiable_corps", "template_ferme_objet", "template_ferme_corps",
          "template_mise_en_demeure_objet", "template_mise_en_demeure_corps"}) {
        // Only a key that is absent keeps the old template. One sent as an empty text replaces it
        // with nothing.
        if (body.contains(QLatin1StringView(key))) {
            config->insert(QLatin1StringView(key), body.value(QLatin1StringView(key)).toString());
        }
    }
    // The errors are gathered over the whole body, so one answer names each faulty field. Testing
    // them before the replace means a body with one bad value changes nothing, even if its other
    // values were good.
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    config->insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().replace(kRelancesConfigs, *config);
    return reply::json(*config);
}

// Lists the restaurant's invoices, whatever their status. The client_pro_id query narrows the list
// to one customer, and leaving it out or empty keeps them all.
local_http::HttpAnswer facturesByResto(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const QString clientId = call.query(u"client_pro_id"_s);
    QJsonArray out;
    for (const QJsonObject& f : facturesOf(backend, call.arg(0))) {
        if (clientId.isEmpty() || receivableText(f, "id_client_pro") == clientId) {
            out.append(factureOut(f));
        }
    }
    return reply::json(out);
}

// The amounts paid and due come from the invoice row, not from adding up the payments listed with
// them. marquerPaye therefore has to update the row each time it records a payment.
local_http::HttpAnswer paiementsOf(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> f = ownFacture(backend, call, call.arg(0));
    if (!f) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    QJsonArray paiements;
    for (const QJsonObject& p : backend.store().where(kPaiementsB2B, u"id_facture_b2b"_s, call.arg(0))) {
        paiements.append(p);
    }
    return reply::json(QJsonObject{{"facture_id", f->value(u"id"_s)},
                                   {"numero_facture", f->value(u"numero_facture"_s)},
                                   {"statut", f->value(u"statut"_s)},
                                   {"montant_ttc", f->value(u"montant_ttc"_s)},
                                   {"montant_paye", f->value(u"montant_paye"_s)},
                                   {"montant_restant", f->value(u"montant_restant"_s)},
                                   {"paiements", paiements}});
}

// Records a payment and moves the invoice on: first the payment row, then the invoice's paid and
// remaining amounts and its status. The unpaid test comes before both, so a draft, a settled
// invoice or a credit note is refused with nothing written.
local_http::HttpAnswer marquerPaye(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> f = ownFacture(backend, call, call.arg(0));
    if (!f) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    if (!estImpayee(*f)) {
        return reply::error(409, u"Cette facture n'attend aucun paiement."_s, u"FACTURE_NON_PAYABLE"_s);
    }
    // The amount is taken from the call in whole cents and divided by 100, so 3333 becomes 33.33;
    // the body only supplies the means, the date and the optional texts.
    const QJsonObject body = call.body();
    // At least a cent, no more than what is still due: the route table's reader read it.
    const double montant = double(call.amount(u"montant_paye"_s).value_or(0)) / 100.0;
    const double restant = f->value(u"montant_restant"_s).toDouble();
    // The payment date arrives as a day and is completed to midnight UTC, which gives it the same
    // form as the other stamps. A reference or note that is not a text is stored as null.
    QJsonObject paiement{
        {"id_facture_b2b", call.arg(0)},
        {"moyen_paiement_recu", body.value(u"moyen_paiement_recu"_s)},
        {"montant_paye", montant},
        {"date_paiement", QString(receivableText(body, "date_paiement") + u"T00:00:00.000Z"_s)},
        {"source", "MANUEL"},
        {"created_at", area::isoTime(backend.now())},
        {"reference", body.value(u"reference"_s).isString() ? body.value(u"reference"_s) : QJsonValue()},
        {"notes", body.value(u"notes"_s).isString() ? body.value(u"notes"_s) : QJsonValue()}};
    // The variable takes the row the store gives back, and that stored row is what the caller
    // receives.
    paiement = backend.store().insert(kPaiementsB2B, paiement);
    const double paye = f->value(u"montant_paye"_s).toDouble() + montant;
    // Rounding to the cent removes what binary fractions leave behind. With 100.00 due, a payment
    // of 33.33 leaves 66.67 and the invoice is partly paid; a second one of 66.67 leaves 0.00 and
    // settles it. The floor at 0 keeps the amount due from turning negative.
    const double reste = std::max(0.0, std::round((restant - montant) * 100.0) / 100.0);
    f->insert(u"montant_paye"_s, std::round(paye * 100.0) / 100.0);
    f->insert(u"montant_restant"_s, reste);
    // The amount left is already rounded, so it is either 0 or at least 0.01. Half a cent sits
    // between the two and avoids comparing a floating value with zero exactly.
    f->insert(u"statut"_s, reste <= 0.005 ? u"PAYEE"_s : u"PARTIELLEMENT_PAYEE"_s);
    if (reste <= 0.005) {
        f->insert(u"date_payee"_s, area::isoTime(backend.now()));
    }
    backend.store().replace(kFacturesB2B, *f);
    return reply::json(paiement, 201);
}

// The link is built from the invoice number alone, so asking again gives the same address as long
// as the number has not changed. Only the link is merged into the invoice.
local_http::HttpAnswer regenerateLink(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> f = ownFacture(backend, call, call.arg(0));
    if (!f) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    const QString url = u"https://pay.stripe.com/demo/"_s + receivableText(*f, "numero_facture").toLower();
    backend.store().merge(kFacturesB2B, call.arg(0), {{"stripe_payment_link_url", url}});
    return reply::json(QJsonObject{{"stripe_payment_link_url", url}});
}

// Checks that the invoice belongs to the caller and reports success; no message leaves from here
// and nothing is recorded.
local_http::HttpAnswer resendEmail(DemoBackend& backend, const DemoCall& call) {
    if (!ownFacture(backend, call, call.arg(0))) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    return reply::json(QJsonObject{{"email_sent", true}});
}

// The documents transmitted: each transmission's Factur-X, kept as it was sent.
const QString kEmissionDocuments = u"einvoice_emission_documents"_s;

// Makes the invoice's Factur-X, keeps it, and names it and its SHA-256 on the transmission.
void archiveTransmittedDocument(DemoBackend& backend, QJsonObject& emission, const QJsonObject& facture) {
    // The hash, the size and the stored content below are all taken from these same bytes.
    // Producing the PDF a second time for one of them could make them disagree.
    const QByteArray pdf = facturx_rows::issuedPdf(backend, facture);
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex());
    const QJsonObject document = backend.store().insert(
        kEmissionDocuments,
        QJsonObject{{"id", DemoStore::newId(u"doc-eem"_s)},
                    {"id_resto", facture.value(u"id_resto"_s)},
                    {"id_facture_b2b", facture.value(u"id"_s)},
                    {"nom_fichier", QString(receivableText(facture, "numero_facture") + u".pdf"_s)},
                    {"mime_type", "application/pdf"},
                    {"taille_octets", qint64(pdf.size())},
                    {"sha256", sha},
                    {"contenu_base64", QString::fromLatin1(pdf.toBase64())}});
    // These two keys are set on the caller's object only. The caller has to store the transmission
    // afterwards, as emitFacture does with its insert and emissionOut with its replace.
    emission.insert(u"sha256"_s, sha);
    emission.insert(u"archived_document_id"_s, document.value(u"id"_s));
}

// A transmission as the server sends it: the seed's went with their invoice's Factur-X, kept when
// it is first read.
// A flow always names the number of the invoice it carries.
QJsonObject emissionOut(DemoBackend& backend, QJsonObject row) {
    // Reading a transmission may therefore write to the store. If its invoice no longer exists,
    // the row goes out as it is, with no document made.
    const auto facture =
        backend.store().find(clients_pro_rows::kFacturesB2B, receivableText(row, "id_facture_b2b"));
    // Only an explicit null starts the archiving: a missing key reads as undefined, for which
    // isNull() is false. Once the id is set, later reads reuse the kept document and do not
    // produce another.
    if (facture && row.value(u"archived_document_id"_s).isNull()) {
        archiveTransmittedDocument(backend, row, *facture);
        backend.store().replace(kEInvoiceEmissions, row);
    }
    if (facture) {
        // Set after the replace above, as is the removal below, so both shape the answer only and
        // the stored transmission keeps its own keys.
        row.insert(u"numero_facture"_s, facture->value(u"numero_facture"_s));
    }
    row.remove(u"refresh_count"_s);
    return row;
}

// Sorts the restaurant's transmissions newest first, then cuts out one page. The sort must come
// before the cut, or the pages would follow the store's order.
local_http::HttpAnswer emissionsByResto(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    clients_pro_rows::prepareReceivableRows(backend);
    QList<QJsonObject> rows = backend.store().where(kEInvoiceEmissions, u"id_resto"_s, call.arg(0));
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return receivableText(a, "created_at") > receivableText(b, "created_at");
    });
    // A missing, unreadable or negative offset starts at the first row.
    const qsizetype offset = std::max(0, call.query(u"offset"_s).toInt());
    // Without a limit the page holds 50 rows. A given one is brought between 1 and 200, so 500
    // becomes 200, and 0 or a text that is not a number becomes 1.
    const qsizetype limit =
        std::clamp(call.query(u"limit"_s).isEmpty() ? 50 : call.query(u"limit"_s).toInt(), 1, 200);
    QJsonArray out;
    // Only the rows of the page pass through emissionOut, so the documents of the others are not
    // made yet. With 70 rows, an offset of 50 and a limit of 50 give the last 20; an offset past
    // the end gives an empty list.
    for (qsizetype i = offset; i < rows.size() && i < offset + limit; ++i) {
        out.append(emissionOut(backend, rows.at(i)));
    }
    return reply::json(out);
}

// Answers with the latest transmission only: an invoice whose earlier attempts failed has several
// rows, and the newest tells where it stands.
local_http::HttpAnswer emissionByFacture(DemoBackend& backend, const DemoCall& call) {
    if (!ownFacture(backend, call, call.arg(0))) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    QList<QJsonObject> rows = backend.store().where(kEInvoiceEmissions, u"id_facture_b2b"_s, call.arg(0));
    if (rows.isEmpty()) {
        return reply::notFound(u"Aucune transmission pour cette facture."_s);
    }
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return receivableText(a, "created_at") > receivableText(b, "created_at");
    });
    return reply::json(emissionOut(backend, rows.first()));
}

// An issued invoice goes to the platform once; a failed transmission may be tried again.
local_http::HttpAnswer emitFacture(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, u"factures.manage"_s)) {
        return *refused;
    }
    const std::optional<QJsonObject> f = ownFacture(backend, call, call.arg(0));
    if (!f) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    // Only the exact status "EMISE" passes. Drafts are refused, and so are invoices that are
    // partly or fully paid.
    if (receivableText(*f, "statut") != u"EMISE") {
        return reply::error(409, u"Seule une facture émise peut être transmise."_s, u"FACTURE_NON_EMISE"_s);
    }
    // Each earlier attempt is looked at, and a single one that has not failed blocks a new one.
    // Failed rows stay in the store beside the new attempt.
    for (const QJsonObject& e : backend.store().where(kEInvoiceEmissions, u"id_facture_b2b"_s, call.arg(0))) {
        if (receivableText(e, "statut") != u"ECHOUEE") {
            return reply::error(409, u"Cette facture a déjà été transmise à la plateforme."_s,
                                u"DEJA_TRANSMISE"_s);
        }
    }
    // Read once and used for each stamp of the row, so creation, submission and first lifecycle
    // step carry the same moment.
    const QString now = area::isoTime(backend.now());
    // The remainder runs from 0 to 899999, so adding 100000 always gives six digits: a remainder
    // of 42 gives 100042. It is drawn from the invoice id, so two different invoices could in
    // principle share a number.
    const QString flow =
        u"FLX-%1-%2"_s.arg(backend.now().date().year()).arg(qHash(call.arg(0)) % 900000 + 100000);
    // Starts as submitted and "DEPOSEE", the lifecycle step refreshEmission looks for. The hash
    // and the document id are null only until the archiving just below.
    QJsonObject row{{"id_facture_b2b", call.arg(0)},
                    {"id_resto", call.who.restoId},
                    {"provider", "CHORUS_PDP_DEMO"},
                    {"statut", "SOUMISE"},
                    {"created_at", now},
                    {"updated_at", now},
                    {"numero_facture", f->value(u"numero_facture"_s)},
                    {"lifecycle_status", "DEPOSEE"},
                    {"provider_flow_id", flow},
                    {"sha256", QJsonValue::Null},
                    {"flow_syntax", "FACTUR-X"},
                    {"processing_rule", "B2B"},
                    {"submitted_at", now},
                    {"acknowledged_at", QJsonValue::Null},
                    {"last_lifecycle_at", now},
                    {"archived_document_id", QJsonValue::Null},
                    {"error_count", 0},
                    {"last_error", QJsonValue::Null},
                    {"last_error_code", QJsonValue::Null}};
    // Archived before the insert, so the stored row already names its document. emissionOut then
    // finds the id set and does not make a second copy.
    archiveTransmittedDocument(backend, row, *f);
    return reply::json(emissionOut(backend, backend.store().insert(kEInvoiceEmissions, row)), 201);
}

// Reconciling moves a deposited invoice on to "made available", as the platform would report.
local_http::HttpAnswer refreshEmission(DemoBackend& backend, const DemoCall& call) {
    clients_pro_rows::prepareReceivableRows(backend);
    std::optional<QJsonObject> e = backend.store().find(kEInvoiceEmissions, call.arg(0));
    if (!e || receivableText(*e, "id_resto") != call.who.restoId) {
        return reply::notFound(u"Transmission introuvable."_s);
    }
    // Once moved on, the row meets neither condition, so further calls change only its updated_at
    // and last_lifecycle_at keeps the time of the real step.
    if (receivableText(*e, "lifecycle_status") == u"DEPOSEE" || receivableText(*e, "statut") == u"EN_COURS") {
        e->insert(u"statut"_s, u"ACCEPTEE"_s);
        e->insert(u"lifecycle_status"_s, u"MISE_A_DISPOSITION"_s);
        e->insert(u"last_lifecycle_at"_s, area::isoTime(backend.now()));
    }
    e->insert(u"updated_at"_s, area::isoTime(backend.now()));
    // Saved before emissionOut works on its own copy. If that call has to archive the document, it
    // stores the row again with this new state included.
    backend.store().replace(kEInvoiceEmissions, *e);
    return reply::json(emissionOut(backend, *e));
}

// A credit note as the server sends it.
QJsonObject avoirOut(QJsonObject row) {
    row.remove(u"id_resto"_s);
    return row;
}

// Lists the credit notes of an invoice newest first, whatever their status, so drafts and
// abandoned drafts appear beside the issued ones.
local_http::HttpAnswer avoirsParFacture(DemoBackend& backend, const DemoCall& call) {
    if (!ownFacture(backend, call, call.arg(0))) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    QList<QJsonObject> rows = backend.store().where(kAvoirsB2B, u"id_facture_referencee"_s, call.arg(0));
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return receivableText(a, "created_at") > receivableText(b, "created_at");
    });
    QJsonArray out;
    for (const QJsonObject& row : rows) {
        out.append(avoirOut(row));
    }
    return reply::json(out);
}

// A credit note's VAT by rate, in the rows an invoice's summary has ("taux", "base_ht",
// "montant_tva"), from cents keyed by the rate in tenths of a percent.
QJsonArray vatRowsOf(const QMap<int, std::pair<qint64, qint64>>& byRate) {
    QJsonArray rows;
    for (const auto& [rate, amounts] : byRate.asKeyValueRange()) {
        rows.append(QJsonObject{{"taux", rate / 10.0},
                                {"base_ht", amounts.first / 100.0},
                                {"montant_tva", amounts.second / 100.0}});
    }
    return rows;
}

// The VAT the chosen lines of an invoice give back: a line keeps its own split by rate when it has
// one, or is a meal at the restaurant rate.
QJsonArray vatOfLines(const QJsonArray& lignes) {
    QMap<int, std::pair<qint64, qint64>> byRate;
    for (const QJsonValue& v : lignes) {
        const QJsonArray split = v[u"tva_par_taux"_s].toArray();
        // A line without its own split goes whole under key 100, meaning 10.0 %. The loop over the
        // split then has nothing to run on, so the line is not counted twice.
        if (split.isEmpty()) {
            auto& [base, vat] = byRate[100];
            base += qRound64(v[u"montant_ht"_s].toDouble() * 100.0);
            vat += qRound64(v[u"montant_tva"_s].toDouble() * 100.0);
        }
        for (const QJsonValue& part : split) {
            // A rate met for the first time starts from zero, and further parts at that rate add
            // to it. A part at 5.5 with total_ht 4.00 adds 400 cents under key 55; summing in
            // cents avoids drift over many lines.
            auto& [base, vat] = byRate[qRound(part[u"taux"_s].toDouble() * 10.0)];
            base += qRound64(part[u"total_ht"_s].toDouble() * 100.0);
            vat += qRound64(part[u"total_tva"_s].toDouble() * 100.0);
        }
    }
    return vatRowsOf(byRate);
}

// The VAT an amount credited on an invoice gives back: the invoice's rates in their proportions,
// the last rate taking what the rounding left so that the rows make the amount to the cent.
QJsonArray vatOfShare(const QJsonObject& facture, double ttc) {
    // The share is worked out in cents. Take 33.33 credited on an invoice of 215.50, made of
    // 100.00 at 5.5 % and 100.00 at 10 %: the parts round to 1547 and 85, then 1547 and 155, which
    // is 3334. The extra cent comes off the base of the 10 % row, leaving 1546.
    const qint64 wanted = qRound64(ttc * 100.0);
    const qint64 whole = qRound64(facture.value(u"montant_ttc"_s).toDouble() * 100.0);
    QMap<int, std::pair<qint64, qint64>> byRate;
    qint64 given = 0;
    for (const QJsonValue& v : facture.value(u"tva_summary"_s).toArray()) {
        const qint64 base = qRound64(v[u"base_ht"_s].toDouble() * 100.0);
        const qint64 vat = qRound64(v[u"montant_tva"_s].toDouble() * 100.0);
        // Prevents a division by zero on an invoice with no positive total. The map is then still
        // empty, and the single-rate fallback below takes over.
        if (whole <= 0) {
            break;
        }
        auto& [b, t] = byRate[qRound(v[u"taux"_s].toDouble() * 10.0)];
        b += qRound64(double(base) * double(wanted) / double(whole));
        t += qRound64(double(vat) * double(wanted) / double(whole));
        // Repeats exactly the roundings just added to the row, so that given is what the rows
        // really hold and its gap with the wanted amount is the true remainder.
        given += qRound64(double(base) * double(wanted) / double(whole)) +
                 qRound64(double(vat) * double(wanted) / double(whole));
    }
    // With no VAT summary to share out, the whole amount is taken as including 10 %. The VAT is
    // what the rounded base leaves, so the two always make the amount: 50.00 gives 45.45 and 4.55.
    if (byRate.isEmpty()) {
        const qint64 base = qRound64(double(wanted) / 1.1);
        byRate[100] = {base, wanted - base};
        return vatRowsOf(byRate);
    }
    // The rounding's cent goes to the last rate's base, its VAT kept as the rate gives it.
    byRate.last().first += wanted - given;
    return vatRowsOf(byRate);
}

// A new draft on an issued invoice, refused above what remains creditable (one cent of margin).
local_http::HttpAnswer creerAvoir(DemoBackend& backend, const DemoCall& call, bool parLignes) {
    if (auto refused = area::refuseWithout(backend, call, u"factures.manage"_s)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    // The invoice id comes from the body, not from the path as in the other handlers, but it goes
    // through the same ownership check.
    const std::optional<QJsonObject> f = ownFacture(backend, call, receivableText(body, "facture_id"));
    if (!f) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    const QString statut = receivableText(*f, "statut");
    // A credit note cannot be made on another credit note, nor on an invoice that is still a draft
    // or was abandoned as one. A settled invoice is accepted, since what was paid can still be
    // credited.
    if (receivableText(*f, "type") == u"AVOIR" || statut == u"BROUILLON" || statut == u"BROUILLON_ANNULE") {
        return reply::error(409, u"Cette facture ne peut pas recevoir d'avoir."_s, u"AVOIR_IMPOSSIBLE"_s);
    }
    const QString motif = receivableText(body, "motif").trimmed();
    // Measured after trimming, so spaces around a short reason do not help it reach five
    // characters.
    if (motif.size() < 5) {
        return reply::invalid({{u"motif"_s, u"Le motif doit contenir au moins 5 caractères."_s}});
    }
    double ttc = 0;
    QJsonArray lignes;
    if (parLignes) {
        const QJsonArray snapshot = f->value(u"lignes_snapshot"_s).toArray();
        for (const QJsonValue& index : body.value(u"ligne_indices"_s).toArray()) {
            // An index that is not a whole number becomes -1 and falls under the same refusal as
            // one past the end. The first bad index stops the request before anything is stored.
            const int i = index.toInt(-1);
            if (i < 0 || i >= snapshot.size()) {
                return reply::invalid({{u"ligne_indices"_s, u"Ligne inconnue."_s}});
            }
            // The line is copied from the invoice's snapshot, so the amounts credited are those
            // invoiced and not figures sent by the caller.
            lignes.append(snapshot.at(i));
            ttc += snapshot.at(i).toObject().value(u"montant_ttc"_s).toDouble();
        }
        if (lignes.isEmpty()) {
            return reply::invalid({{u"ligne_indices"_s, u"Choisissez au moins une ligne."_s}});
        }
    } else {
        ttc = double(call.amount(u"montant_ttc"_s).value_or(0)) / 100.0;
    }
    const double reste =
        f->value(u"montant_ttc"_s).toDouble() - f->value(u"montant_avoirs_total"_s).toDouble();
    // Compared in whole cents so that binary fractions cannot tip the result. With 100.00 still
    // creditable, 100.01 passes and 100.02 is refused; zero or a negative amount gets the same
    // refusal.
    if (ttc <= 0 || std::round(ttc * 100.0) > std::round(reste * 100.0) + 1) {
        return reply::error(409, u"Le montant de l'avoir dépasse ce qui reste avoirable sur la facture."_s,
                            u"AVOIR_DEPASSE_FACTURE"_s);
    }
    // The two ways need different sums: chosen lines carry their own VAT, whereas a free amount
    // has to be spread over the invoice's rates.
    const QJsonArray summary = parLignes ? vatOfLines(lignes) : vatOfShare(*f, ttc);
    qint64 htCents = 0;
    qint64 ttcCents = 0;
    // The totals are added up from the summary rows, and the VAT is the difference between the two
    // sums. The net amount and the VAT of the credit note thus agree with its detail by rate.
    for (const QJsonValue& rate : summary) {
        htCents += qRound64(rate[u"base_ht"_s].toDouble() * 100.0);
        ttcCents += qRound64((rate[u"base_ht"_s].toDouble() + rate[u"montant_tva"_s].toDouble()) * 100.0);
    }
    // The number is provisional and padded to four digits: with 12 credit notes in the store the
    // next is "AV-BR-0013". Abandoned drafts keep their row, so abandoning one does not lower the
    // count. emettreAvoir replaces the number and fills the issue date, null until then.
    const QJsonObject row{{"id_resto", call.who.restoId},
                          {"numero_facture", u"AV-BR-%1"_s.arg(backend.store().rows(kAvoirsB2B).size() + 1, 4,
                                                               10, QChar(u'0'))},
                          {"statut", "BROUILLON"},
                          {"montant_ht", htCents / 100.0},
                          {"montant_tva", (ttcCents - htCents) / 100.0},
                          {"montant_ttc", std::round(ttc * 100.0) / 100.0},
                          {"created_at", area::isoTime(backend.now())},
                          {"type", "AVOIR"},
                          {"id_facture_referencee", f->value(u"id"_s)},
                          {"motif_avoir", motif},
                          {"date_emission", QJsonValue::Null},
                          {"lignes_snapshot", lignes},
                          {"tva_summary", summary}};
    return reply::json(avoirOut(area::storeWrittenRow(backend, kAvoirsB2B, row, std::nullopt, u"av"_s)), 201);
}

// Numbers the draft and deducts it from its invoice (what is credited, then what remains due).
local_http::HttpAnswer emettreAvoir(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, u"factures.manage"_s)) {
        return *refused;
    }
    clients_pro_rows::prepareReceivableRows(backend);
    std::optional<QJsonObject> avoir = backend.store().find(kAvoirsB2B, call.arg(0));
    if (!avoir || receivableText(*avoir, "id_resto") != call.who.restoId) {
        return reply::notFound(u"Avoir introuvable."_s);
    }
    // Guards against deducting twice: once issued, the credit note is no longer a draft and a
    // second call is refused before it touches the invoice.
    if (receivableText(*avoir, "statut") != u"BROUILLON") {
        return reply::error(409, u"Seul un brouillon d'avoir peut être émis."_s, u"AVOIR_DEJA_EMIS"_s);
    }
    // Loaded before the draft is changed, so if the invoice is missing the draft stays a draft and
    // no number is drawn from the series.
    std::optional<QJsonObject> f =
        backend.store().find(kFacturesB2B, receivableText(*avoir, "id_facture_referencee"));
    if (!f) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    const double ttc = avoir->value(u"montant_ttc"_s).toDouble();
    avoir->insert(u"statut"_s, u"EMISE"_s);
    // The final number is asked for only after the checks have passed, in the restaurant's own
    // series for customer credit notes and for the local calendar day.
    avoir->insert(u"numero_facture"_s, invoice_series::prochainNumero(backend.store(), call.who.restoId,
                                                                      invoice_series::Serie::AvoirClient,
                                                                      backend.now().toLocalTime().date()));
    avoir->insert(u"date_emission"_s, area::isoTime(backend.now()));
    backend.store().replace(kAvoirsB2B, *avoir);
    // A credit note of 30.00 on an invoice with nothing credited yet and 80.00 due gives 30.00
    // credited and 50.00 due. The credited total is the one creerAvoir subtracts to find what may
    // still be credited.
    const double credite = std::round((f->value(u"montant_avoirs_total"_s).toDouble() + ttc) * 100.0) / 100.0;
    // Stops at 0 when the credit exceeds what is due, as on an invoice already paid in part; the
    // credited total above still takes the full amount.
    const double restant =
        std::max(0.0, std::round((f->value(u"montant_restant"_s).toDouble() - ttc) * 100.0) / 100.0);
    f->insert(u"montant_avoirs_total"_s, credite);
    f->insert(u"montant_restant"_s, restant);
    if (restant <= 0.005 && estImpayee(*f)) {
        f->insert(u"statut"_s, u"PAYEE"_s);
        f->insert(u"date_payee"_s, area::isoTime(backend.now()));
    }
    backend.store().replace(kFacturesB2B, *f);
    return reply::json(avoirOut(*avoir));
}

// Only a draft can be dropped. An issued credit note has already been deducted from its invoice
// and is refused.
local_http::HttpAnswer abandonnerAvoir(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, u"factures.manage"_s)) {
        return *refused;
    }
    std::optional<QJsonObject> avoir = backend.store().find(kAvoirsB2B, call.arg(0));
    if (!avoir || receivableText(*avoir, "id_resto") != call.who.restoId) {
        return reply::notFound(u"Avoir introuvable."_s);
    }
    if (receivableText(*avoir, "statut") != u"BROUILLON") {
        return reply::error(409, u"Seul un brouillon d'avoir peut être abandonné."_s, u"AVOIR_DEJA_EMIS"_s);
    }
    // The row is marked and not deleted, so it still appears in the invoice's list. The invoice
    // needs no correction, because a draft never changed its amounts.
    backend.store().merge(kAvoirsB2B, call.arg(0), {{"statut", "BROUILLON_ANNULE"}});
    return reply::noContent();
}

}  // namespace

// Turns the seed's relative dates into real ones: a key such as "@created_at" holding a number of
// days ago becomes "created_at" holding a time. Many handlers call it before reading, which costs
// a pass over the rows but changes nothing once they are converted.
void clients_pro_rows::prepareReceivableRows(DemoBackend& backend) {
    // Read once, so all the dates set in one pass are counted from the same moment and keep their
    // distances from each other.
    const QDateTime now = backend.now();
    for (const QString& collection :
         {kFacturesB2B, kPaiementsB2B, kRelancesFactures, kEInvoiceEmissions, kAvoirsB2B}) {
        const QList<QJsonObject> rows = backend.store().rows(collection);
        for (QJsonObject row : rows) {
            bool changed = false;
            auto convert = [&](QJsonObject& object) {
                // keys() returns a separate list, which is why the object can gain and lose keys
                // inside the loop.
                for (const QString& key : object.keys()) {
                    if (key.startsWith(u'@')) {
                        const double days = object.value(key).toDouble();
                        // The days are counted backwards: 1.5 gives 129600 seconds before now, and
                        // -30 gives a moment 30 days ahead, as a due date to come needs.
                        object.insert(key.mid(1), area::isoTime(now.addSecs(qint64(-days * 86400))));
                        // Removing the marked key makes the conversion happen once. If it stayed,
                        // each later call would compute the date again and it would slide along
                        // with the clock.
                        object.remove(key);
                        changed = true;
                    }
                }
            };
            convert(row);
            // Dates can also sit one level down, in the invoice's short reminder entries and in
            // its lines, so the items of these two lists are converted too.
            for (const QString& listKey : {u"relances"_s, u"lignes_snapshot"_s}) {
                QJsonArray list = row.value(listKey).toArray();
                for (qsizetype i = 0; i < list.size(); ++i) {
                    QJsonObject item = list.at(i).toObject();
                    convert(item);
                    list[i] = item;
                }
                // A row without the list is left without it, instead of gaining an empty one.
                if (row.contains(listKey)) {
                    row.insert(listKey, list);
                }
            }
            // Rows with nothing to convert are not written back, so repeated calls leave the store
            // alone.
            if (changed) {
                backend.store().replace(collection, row);
            }
        }
    }
}

void addClientsProReceivablesArea(DemoBackend& backend) {
    // The route handlers capture this pointer, so the backend must stay at the same address for as
    // long as they can be called.
    DemoBackend* b = &backend;
    // The seed's invoices and payments are dated once, as the seed is loaded: the books read them
    // from the first answer on.
    if (backend.loadedSeed()) {
        // The dates come first, so that the numbering which follows sees real dates and not the
        // "@" offsets. When no seed is loaded at this point, the calls inside the handlers do the
        // dating later.
        clients_pro_rows::prepareReceivableRows(backend);
        invoice_series::numeroterLaGraine(backend.store());
    }
    // Each "{}" of a path is read in order by the handler, as call.arg(0) and then call.arg(1).
    // The routes here all ask for Access::Person; narrower permissions, where there are any, are
    // checked inside the handlers.
    backend.route("GET", u"/balance-agee/by-resto/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return balanceByResto(*b, call); });
    backend.route("GET", u"/balance-agee/by-resto/{}/client/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return balanceForClient(*b, call); });
    backend.route("POST", u"/relances-clients/clients-pro/{}/send-manual-all"_s, Access::Person,
                  [b](const DemoCall& call) { return sendGrouped(*b, call); });
    backend.route("GET", u"/relances-clients/config/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return lireConfigRelances(*b, call); });
    backend.route("PUT", u"/relances-clients/config/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return ecrireConfigRelances(*b, call); });
    backend.route("GET", u"/relances-clients/factures/{}/history"_s, Access::Person,
                  [b](const DemoCall& call) { return historiqueRelances(*b, call); });
    // This route and the next share setDispute; the last argument alone decides between suspending
    // and resuming.
    backend.route("POST", u"/relances-clients/factures/{}/deactivate"_s, Access::Person,
                  [b](const DemoCall& call) { return setDispute(*b, call, true); });
    backend.route("POST", u"/relances-clients/factures/{}/reactivate"_s, Access::Person,
                  [b](const DemoCall& call) { return setDispute(*b, call, false); });
    backend.route("GET", u"/factures-b2b/by-resto/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return facturesByResto(*b, call); });
    backend.route("GET", u"/factures-b2b/{}/paiements"_s, Access::Person,
                  [b](const DemoCall& call) { return paiementsOf(*b, call); });
    backend.route("POST", u"/factures-b2b/{}/marquer-paye"_s, Access::Person,
                  [b](const DemoCall& call) { return marquerPaye(*b, call); });
    backend.route("POST", u"/factures-b2b/{}/regenerate-payment-link"_s, Access::Person,
                  [b](const DemoCall& call) { return regenerateLink(*b, call); });
    backend.route("POST", u"/factures-b2b/{}/resend-email"_s, Access::Person,
                  [b](const DemoCall& call) { return resendEmail(*b, call); });
    backend.route("GET", u"/avoirs-b2b/by-facture/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return avoirsParFacture(*b, call); });
    // This route and the next share creerAvoir: false takes the amount from the body, true takes
    // the indices of invoice lines.
    backend.route("POST", u"/avoirs-b2b/montant-libre"_s, Access::Person,
                  [b](const DemoCall& call) { return creerAvoir(*b, call, false); });
    backend.route("POST", u"/avoirs-b2b/selection"_s, Access::Person,
                  [b](const DemoCall& call) { return creerAvoir(*b, call, true); });
    backend.route("POST", u"/avoirs-b2b/{}/emit"_s, Access::Person,
                  [b](const DemoCall& call) { return emettreAvoir(*b, call); });
    // Despite the verb, the draft is only marked as abandoned and its row is kept.
    backend.route("DELETE", u"/avoirs-b2b/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return abandonnerAvoir(*b, call); });
    backend.route("GET", u"/einvoice-emission/by-resto/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return emissionsByResto(*b, call); });
    backend.route("GET", u"/einvoice-emission/by-facture/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return emissionByFacture(*b, call); });
    backend.route("POST", u"/einvoice-emission/factures-b2b/{}/emit"_s, Access::Person,
                  [b](const DemoCall& call) { return emitFacture(*b, call); });
    backend.route("POST", u"/einvoice-emission/{}/refresh"_s, Access::Person,
                  [b](const DemoCall& call) { return refreshEmission(*b, call); });
}

}  // namespace tavik::demo
