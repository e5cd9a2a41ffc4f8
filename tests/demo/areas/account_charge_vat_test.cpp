// A sale charged to a professional customer's account keeps its lines' VAT rates: the account's
// line holds its split by rate, and the invoice that gathers it states each rate's base and VAT
// (a wine at 20 % beside the meals at 10 %), as the books read it.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

#include <cmath>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace {

QJsonObject chargeAnswer(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

qint64 chargeCents(const QJsonValue& value) {
    return qRound64(value.toDouble() * 100.0);
}

// A coffee and a glass of wine charged to the law firm's account at the till, then invoiced with the
// account's other uninvoiced meals: the invoice as stored.
QJsonObject invoiceAWineAndACoffee(DemoBackend& backend, DemoHttp& owner) {
    DemoHttp guest(backend);

    const QString orderId =
        chargeAnswer(guest.post(u"/commandes/"_s, {{u"id_table"_s, u"table-halles-23"_s}}).second)
            .value("id_commande"_L1)
            .toString();
    const QString clientId =
        chargeAnswer(guest.post(u"/clients/"_s, {{u"id_commande"_s, orderId}, {u"nom"_s, u"Karim"_s}}).second)
            .value("id"_L1)
            .toString();
    QJsonArray lineIds;
    for (const QString& product : {u"prod-cafe"_s, u"prod-vin-rouge"_s}) {
        lineIds.append(chargeAnswer(guest
                                        .post(u"/contenir/"_s, {{u"id_client"_s, clientId},
                                                                {u"id_client_payeur"_s, clientId},
                                                                {u"id_produit"_s, product},
                                                                {u"is_menu"_s, false}})
                                        .second)
                           .value("id"_L1));
    }
    const auto [opened, session] =
        owner.post(u"/payment-sessions/"_s, {{u"id_commande"_s, orderId},
                                             {u"line_ids"_s, lineIds},
                                             {u"payment_method"_s, u"COMPTE_PRO"_s},
                                             {u"client_pro_id"_s, u"cp-atelier-lumiere"_s},
                                             {u"consommateur_pro_id"_s, u"cons-atlum-benali"_s}});
    EXPECT_EQ(opened, 201) << session.toStdString();
    const auto [paid, paiement] =
        owner.post(u"/paiements/"_s, {{u"payment_session_id"_s, chargeAnswer(session).value("id"_L1)},
                                      {u"type_paiement"_s, u"COMPTE_PRO"_s},
                                      {u"idempotency_key"_s, u"account-wine"_s}});
    EXPECT_LT(paid, 300) << paiement.toStdString();

    const auto [invoiced, invoice] = owner.post(u"/clients-pro/cp-atelier-lumiere/facturer-maintenant"_s, {});
    EXPECT_LT(invoiced, 300) << invoice.toStdString();
    QJsonObject facture;
    for (const QJsonObject& row : backend.store().rows(u"factures_b2b"_s)) {
        if (row.value("numero_facture"_L1) == chargeAnswer(invoice).value("numero_facture"_L1)) {
            facture = row;
        }
    }
    return facture;
}

// The invoice's or credit note's VAT by rate, in cents.
QMap<int, std::pair<qint64, qint64>> vatByRate(const QJsonObject& piece) {
    QMap<int, std::pair<qint64, qint64>> byRate;
    for (const QJsonValue& row : piece.value("tva_summary"_L1).toArray()) {
        byRate.insert(qRound(row[u"taux"_s].toDouble() * 10.0),
                      {chargeCents(row[u"base_ht"_s]), chargeCents(row[u"montant_tva"_s])});
    }
    return byRate;
}

// Base and VAT of all rates, in cents.
std::pair<qint64, qint64> totalOf(const QMap<int, std::pair<qint64, qint64>>& byRate) {
    qint64 base = 0;
    qint64 vat = 0;
    for (const auto& [b, v] : byRate) {
        base += b;
        vat += v;
    }
    return {base, vat};
}

TEST(DemoAccountChargeVat, AWineChargedToAnAccountIsInvoicedAtTwentyPercent) {
    DemoBackend backend(DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QJsonObject facture = invoiceAWineAndACoffee(backend, owner);
    const QMap<int, std::pair<qint64, qint64>> byRate = vatByRate(facture);
    ASSERT_TRUE(byRate.contains(200)) << QJsonDocument(facture).toJson().toStdString();
    // The glass of wine, 5,00 € with its VAT: 4,17 € and 0,83 €.
    EXPECT_EQ(byRate.value(200), std::make_pair(qint64(417), qint64(83)));
    ASSERT_TRUE(byRate.contains(100));
    EXPECT_EQ(totalOf(byRate), std::make_pair(chargeCents(facture.value("montant_ht"_L1)),
                                              chargeCents(facture.value("montant_tva"_L1))));
}

// A credit note states the VAT it gives back, not its invoice's: an amount at the invoice's rates
// in their proportions, chosen lines at their own.
TEST(DemoAccountChargeVat, ACreditNoteGivesBackItsOwnVat) {
    DemoBackend backend(DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QJsonObject facture = invoiceAWineAndACoffee(backend, owner);
    const QJsonArray lines = facture.value("lignes_snapshot"_L1).toArray();
    qsizetype charged = -1;  // the till's sale: the line that names its payment
    for (qsizetype i = 0; i < lines.size(); ++i) {
        charged = lines.at(i)[u"id_paiement"_s].toString().isEmpty() ? charged : i;
    }
    ASSERT_GE(charged, 0);

    struct Case {
        const char* what;
        QString path;
        QJsonObject body;
        qint64 ttc;
    };
    const QString id = facture.value("id"_L1).toString();
    const Case cases[] = {
        {"ten euros of the invoice",
         u"/avoirs-b2b/montant-libre"_s,
         {{u"facture_id"_s, id}, {u"motif"_s, u"Geste commercial"_s}, {u"montant_ttc"_s, u"10.00"_s}},
         1000},
        {"the coffee and the wine",
         u"/avoirs-b2b/selection"_s,
         {{u"facture_id"_s, id},
          {u"motif"_s, u"Erreur de compte"_s},
          {u"ligne_indices"_s, QJsonArray{charged}}},
         chargeCents(lines.at(charged)[u"montant_ttc"_s])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [status, answer] = owner.post(c.path, c.body);
        ASSERT_LT(status, 300) << answer.toStdString();
        const QJsonObject avoir =
            *backend.store().find(u"avoirs_b2b"_s, chargeAnswer(answer).value("id"_L1).toString());
        const auto [base, vat] = totalOf(vatByRate(avoir));
        EXPECT_EQ(base + vat, c.ttc);
        EXPECT_EQ(base, chargeCents(avoir.value("montant_ht"_L1)));
        EXPECT_EQ(vat, chargeCents(avoir.value("montant_tva"_L1)));
        if (c.body.contains("ligne_indices"_L1)) {
            EXPECT_EQ(vatByRate(avoir).value(200), std::make_pair(qint64(417), qint64(83)));
        }
    }
}

}  // namespace
