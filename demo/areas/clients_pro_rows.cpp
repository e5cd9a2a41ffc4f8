/*
 * Checks whether a payment may be put on a professional customer's account, writes the account
 * line of such a payment, and gives an invoice's remaining amounts in cents. refuseAccountCharge
 * works on the request body before anything is charged; chargeAccount works later on the session
 * and the payment row, and does not repeat the checks of restaurant and status. The consumer's row
 * links the two, since the account to charge is read from it. Rows hold amounts as doubles, so
 * sums are rounded to the cent here before they are stored or compared.
 */
#include "areas/clients_pro_rows.h"

#include "areas/area_support.h"
#include "areas/receipt_rows.h"

#include <QJsonArray>

#include <cmath>

namespace tavik::demo::clients_pro_rows {

using namespace Qt::StringLiterals;

namespace {

// Meals served on the premises: the restaurant rate of VAT.
constexpr double kRestaurantVatRate = 0.10;

// A missing key or a value that is not a string reads as empty text, so the comparisons below
// treat both as no match.
QString rowText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// Rounds to the nearest cent: 18.1818 becomes 18.18.
double cents(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

// The VAT of what a session charged, as the till's receipt of it prints it: the session's lines
// each at their own rate, or the restaurant rate for an amount that names no line.
receipt_rows::VatSummary chargedVat(DemoBackend& backend, const QJsonObject& session, double ttc) {
    QList<QJsonObject> lines;
    for (const QJsonValue& id : session.value(u"line_ids"_s).toArray()) {
        // An id without a stored line is skipped; the total check below then notices what is
        // lacking.
        if (std::optional<QJsonObject> line = backend.store().find(u"contenir"_s, id.toString())) {
            lines.append(*line);
        }
    }
    receipt_rows::VatSummary vat;
    if (!lines.isEmpty()) {
        vat = receipt_rows::vatSummaryOf(backend, lines);
        // The lines' own VAT is kept only if it adds up to the amount charged, within half a cent
        // for the noise of doubles. Lines worth 30.00 against a charge of 20.00 fall through to
        // the single rate.
        if (std::abs(vat.ht + vat.tva - ttc) < 0.005) {
            return vat;
        }
    }
    const double ht = cents(ttc / (1.0 + kRestaurantVatRate));
    vat.ht = ht;
    // The VAT is what is left after the net amount, so the two add up to the total: 20.00 gives
    // 18.18 and 1.82.
    vat.tva = cents(ttc - ht);
    vat.rows = QJsonArray{QJsonObject{{u"taux"_s, kRestaurantVatRate * 100.0},
                                      {u"total_ht"_s, ht},
                                      {u"total_tva"_s, vat.tva},
                                      {u"total_ttc"_s, ttc}}};
    return vat;
}

}  // namespace

std::optional<local_http::HttpAnswer> refuseAccountCharge(DemoBackend& backend, const DemoCall& call,
                                                          const QJsonObject& body) {
    if (rowText(body, "payment_method") != u"COMPTE_PRO") {
        return std::nullopt;
    }
    QList<FieldError> errors;
    // Both ids are checked before answering, so one reply can name both missing fields.
    area::requireText(body, u"client_pro_id"_s, errors);
    area::requireText(body, u"consommateur_pro_id"_s, errors);
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const std::optional<QJsonObject> client = backend.store().find(kClients, rowText(body, "client_pro_id"));
    // Another restaurant's account gets the same answer as an unknown one.
    if (!client || rowText(*client, "id_resto") != call.who.restoId) {
        return reply::notFound(u"Client professionnel introuvable."_s);
    }
    const std::optional<QJsonObject> consommateur =
        backend.store().find(kConsommateurs, rowText(body, "consommateur_pro_id"));
    if (!consommateur || rowText(*consommateur, "id_client_pro") != rowText(*client, "id")) {
        return reply::notFound(u"Consommateur introuvable pour ce client."_s);
    }
    const QString statut = rowText(*client, "statut");
    if (statut == u"BLOQUE") {
        return reply::error(409, u"Ce compte client est bloqué : aucune nouvelle consommation."_s,
                            u"CLIENT_PRO_BLOQUE"_s);
    }
    // Any status but ACTIF ends here, a missing one included; BLOQUE is tested first to keep its
    // own code.
    if (statut != u"ACTIF") {
        return reply::error(409, u"Ce compte client est fermé."_s, u"CLIENT_PRO_INACTIF"_s);
    }
    return std::nullopt;
}

void chargeAccount(DemoBackend& backend, const QJsonObject& session, const QJsonObject& paiement) {
    // Either row naming the account is enough to charge it.
    if (rowText(paiement, "type_paiement") != u"COMPTE_PRO" &&
        rowText(session, "payment_method") != u"COMPTE_PRO") {
        return;
    }
    const std::optional<QJsonObject> consommateur =
        backend.store().find(kConsommateurs, rowText(session, "consommateur_pro_id"));
    // The account id comes from the consumer's row, so without that row no line can be written.
    if (!consommateur) {
        return;
    }
    const double ttc = paiement.value(u"montant"_s).toDouble();
    const receipt_rows::VatSummary vat = chargedVat(backend, session, ttc);
    const QString now = area::isoTime(backend.now());
    backend.store().insert(
        kLignesEncours,
        QJsonObject{{u"id"_s, DemoStore::newId(u"lenc"_s)},
                    {u"id_client_pro"_s, consommateur->value(u"id_client_pro"_s)},
                    {u"id_ticket_addition"_s, QJsonValue::Null},
                    {u"id_consommateur_pro"_s, consommateur->value(u"id"_s)},
                    {u"consommateur_prenom"_s, consommateur->value(u"prenom"_s)},
                    {u"consommateur_nom"_s, consommateur->value(u"nom"_s)},
                    {u"date_consommation"_s, now},
                    {u"montant_ht"_s, vat.ht},
                    {u"montant_tva"_s, vat.tva},
                    {u"montant_ttc"_s, ttc},
                    // By rate, so that the invoice grouping the line states each rate's VAT.
                    {u"tva_par_taux"_s, vat.rows},
                    {u"libelle"_s, QString(u"Commande "_s + rowText(paiement, "id_commande"))},
                    {u"id_facture_b2b"_s, QJsonValue::Null},
                    // Already sold at the till: the invoice grouping it sells it no second time.
                    {u"id_paiement"_s, paiement.value(u"id"_s)},
                    {u"created_at"_s, now}});
}

std::optional<qint64> restantDu(const DemoStore&, const QJsonObject& facture) {
    // Rounding matters: 0.29 * 100.0 is slightly under 29, and a plain cast would give 28. A
    // missing amount reads as 0.
    return qRound64(facture.value(QStringLiteral("montant_restant")).toDouble() * 100.0);
}

std::optional<qint64> restantAvoirable(const DemoStore&, const QJsonObject& facture) {
    // Each amount is rounded to cents before the subtraction: 120.00 less 20.00 of credit notes
    // leaves 10000. The result is not held at zero.
    return qRound64(facture.value(QStringLiteral("montant_ttc")).toDouble() * 100.0) -
           qRound64(facture.value(QStringLiteral("montant_avoirs_total")).toDouble() * 100.0);
}

}  // namespace tavik::demo::clients_pro_rows
