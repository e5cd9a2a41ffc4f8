// Amounts of money are bounded where they come in: finite, two decimals at most, not negative,
// a guest's tip no more than what it tips on, a refund of at least a cent and no more than what
// is left to refund, made once per idempotency key, a discount within 0-100 % and the order.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <vector>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace bounded_amounts_test {

// Posts tips, refunds and discounts to the demo's routes, one table of cases per test, and
// compares each answer's status with the expected one. Each test builds its own DemoBackend, and
// its cases run in order on that one state, so a case accepted early changes what later ones may
// do. The refund and discount tests also count the store's rows, to see that a refusal wrote none.
// A body that is no JSON object parses to an empty object here, so fields read from it come out
// empty or zero.
QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

TEST(DemoBoundedAmounts, AGuestsTipIsAnAmountNoLargerThanWhatItTipsOn) {
    DemoBackend backend(DemoOptions{});
    DemoHttp http(backend);
    // The order, the guest and the coffee's line are made through the routes, each id feeding the
    // next call. An id missing from an answer reads as an empty text and shows only later, in the
    // statuses of the cases.
    const QString orderId =
        objectOf(http.post(u"/commandes/"_s, {{u"id_table"_s, u"table-halles-23"_s}}).second)
            .value("id_commande"_L1)
            .toString();
    const QString clientId =
        objectOf(http.post(u"/clients/"_s, {{u"id_commande"_s, orderId}, {u"nom"_s, u"Léa"_s}}).second)
            .value("id"_L1)
            .toString();
    const QString lineId = objectOf(http.post(u"/contenir/"_s, {{u"id_client"_s, clientId},
                                                                {u"id_client_payeur"_s, clientId},
                                                                {u"id_produit"_s, u"prod-cafe"_s},
                                                                {u"is_menu"_s, false}})
                                        .second)
                               .value("id"_L1)
                               .toString();
    // The tip stays a QJsonValue so that a case can send a text or a null as it is; the cases all
    // try to pay the same line.
    const auto pay = [&](const QJsonValue& tip) {
        return http.post(u"/customer-payment/pay"_s, {{u"client_id"_s, clientId},
                                                      {u"commande_id"_s, orderId},
                                                      {u"line_ids"_s, QJsonArray{lineId}},
                                                      {u"pourboire_montant"_s, tip},
                                                      {u"return_url"_s, u"/client/addition"_s}});
    };
    // The coffee costs 2,20 €: the refused ones first, as an accepted one holds the line.
    struct Case {
        const char* what;
        QJsonValue tip;
        int status;
        qint64 amount;  // in cents, when accepted
    };
    // The bound is the line tipped on: with a coffee at 2,20 €, a tip of 2.21 is refused and 2,20
    // accepted. A null tip is refused too, not read as zero. The accepted amount is coffee and tip
    // together, 220 + 220 = 440 cents.
    const std::vector<Case> cases{
        {"not a number", u"nan"_s, 422, 0},
        {"infinite", u"inf"_s, 422, 0},
        {"beyond any amount", u"1e308"_s, 422, 0},
        {"negative", u"-1.00"_s, 422, 0},
        {"a fraction of a cent", u"0.005"_s, 422, 0},
        {"above what it tips on", u"5000"_s, 422, 0},
        {"a cent above", u"2.21"_s, 422, 0},
        {"none", QJsonValue(), 422, 0},
        {"as much as the coffee, with a comma", u"2,20"_s, 200, 440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [status, body] = pay(c.tip);
        EXPECT_EQ(status, c.status) << body.toStdString();
        if (status == 200) {
            EXPECT_EQ(objectOf(body).value("amount"_L1).toInteger(), c.amount);
        }
    }
}

TEST(DemoBoundedAmounts, ARefundIsAtLeastACentAtMostWhatIsLeftAndMadeOncePerKey) {
    DemoBackend backend(DemoOptions{});
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QString ticket = u"ticket-00001"_s;  // 37,70 €
    // Counted in the store rather than from the answers, so a row written behind a refusal shows.
    const auto refundsOfTicket = [&] {
        return backend.store().where(u"ventes_remboursements"_s, u"id_ticket_addition"_s, ticket).size();
    };
    const auto refund = [&](const QJsonValue& amount, const QString& key) {
        QJsonObject body{{u"id_ticket_addition"_s, ticket},
                         {u"montant_rembourse"_s, amount},
                         {u"moyen_remboursement"_s, u"ESPECES"_s},
                         {u"motif"_s, u"Plat froid"_s}};
        // Without a key the field is left out of the body, not sent empty.
        if (!key.isEmpty()) {
            body.insert(u"idempotency_key"_s, key);
        }
        return camille.post(u"/remboursements/"_s, body);
    };
    struct Case {
        const char* what;
        QJsonValue amount;
        QString key;
        int status;
    };
    // The accepted refunds add up to the ticket: 0.01 + 37.69 = 37.70. Before them, 37.71 is an
    // amount out of bounds (422); once nothing is left, even a valid cent conflicts with the
    // ticket's state (409). Moving a case changes the status it should get.
    const std::vector<Case> cases{
        {"under a cent", 0.004, {}, 422},
        {"nothing", 0.0, {}, 422},
        {"negative", -5.0, {}, 422},
        {"three decimals", 1.005, {}, 422},
        {"beyond any amount", 1e308, {}, 422},
        {"a text that is no amount", u"nan"_s, {}, 422},
        {"more than the ticket", 37.71, {}, 422},
        {"a cent", 0.01, u"remb-cle-1"_s, 201},
        {"the same sent again", 0.01, u"remb-cle-1"_s, 201},
        {"the same key for another amount", 5.0, u"remb-cle-1"_s, 409},
        {"the rest of the ticket", 37.69, u"remb-cle-2"_s, 201},
        {"a cent more, once all of it was refunded", 0.01, u"remb-cle-3"_s, 409},
    };
    QString firstNumber;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype before = refundsOfTicket();
        const auto [status, body] = refund(c.amount, c.key);
        EXPECT_EQ(status, c.status) << body.toStdString();
        const QString number = objectOf(body).value("numero_remboursement"_L1).toString();
        // Two cases reach this branch. The first keeps the refund's number and expects one more
        // row; the second, the same request again, must answer 201 with that number and add no
        // row. The same key with 5.0 answers 409 and falls to the other branch.
        if (c.key == u"remb-cle-1" && status == 201) {
            if (firstNumber.isEmpty()) {
                firstNumber = number;
                EXPECT_EQ(refundsOfTicket(), before + 1);
            } else {
                EXPECT_EQ(number, firstNumber) << "the first refund back";
                EXPECT_EQ(refundsOfTicket(), before);
            }
        } else {
            EXPECT_EQ(refundsOfTicket(), before + (status == 201 ? 1 : 0));
        }
    }
}

TEST(DemoBoundedAmounts, ADiscountIsWithinNoneAndAllOfTheOrder) {
    DemoBackend backend(DemoOptions{});
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // Open orders of the restaurant that hold at least one line and no discount yet, so that an
    // earlier discount cannot be the reason for a refusal.
    QStringList open;
    for (const QJsonObject& order :
         backend.store().where(u"commandes"_s, u"id_resto"_s, u"resto-bistrot-halles"_s)) {
        if (order.value("statut_commande"_L1).toString() == u"OUVERTE" &&
            !backend.store().where(u"contenir"_s, u"id_commande"_s, order.value("id"_L1)).isEmpty() &&
            backend.store().where(u"ventes_remises"_s, u"id_commande"_s, order.value("id"_L1)).isEmpty()) {
            open.append(order.value("id"_L1).toString());
        }
    }
    // Two are needed: the cases end by discounting all of the first, so the check against an
    // order's total takes the second.
    ASSERT_GE(open.size(), 2);
    // The key is `taux` (per cent) or `montant` (euros), one of them per request.
    const auto grant = [&](const QString& order, const char* key, const QJsonValue& value) {
        return camille.post(u"/remises/"_s, {{u"id_commande"_s, order},
                                             {u"libelle"_s, u"Geste commercial"_s},
                                             {u"motif"_s, u"Attente"_s},
                                             {u"scope"_s, u"COMMANDE"_s},
                                             {QLatin1StringView(key), value}});
    };
    struct Case {
        const char* what;
        const char* key;
        QJsonValue value;
        int status;
    };
    const std::vector<Case> cases{
        {"250 %", "taux", 250.0, 422},
        {"-50 %", "taux", -50.0, 422},
        {"a thousandth of a per cent", "taux", 10.005, 422},
        {"-100 €", "montant", -100.0, 422},
        {"1e9 €", "montant", 1e9, 422},
        {"more than the order", "montant", 100000.0, 422},
        {"all of the order", "taux", 100.0, 201},
    };
    // Counted over the whole collection: of the seven cases only the last, 100 %, may add a row.
    const qsizetype before = backend.store().rows(u"ventes_remises"_s).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [status, body] = grant(open[0], c.key, c.value);
        EXPECT_EQ(status, c.status) << body.toStdString();
    }
    EXPECT_EQ(backend.store().rows(u"ventes_remises"_s).size(), before + 1);
    // An amount as large as the order's own total is a discount of all of it.
    double total = 0;
    for (const QJsonObject& line : backend.store().where(u"contenir"_s, u"id_commande"_s, open[1])) {
        total += line.value("montant_ttc"_L1).toDouble();
    }
    // A line without `montant_ttc` adds 0; a total of zero would make the check below say nothing
    // about the bound.
    ASSERT_GT(total, 0.0);
    // The sum of doubles is rounded to the cent before one is added: lines of 12.50 and 8.30 would
    // send 20.81, two decimals, so the refusal comes from the total and not from a stray fraction.
    EXPECT_EQ(grant(open[1], "montant", std::round(total * 100) / 100 + 0.01).first, 422);
}

}  // namespace bounded_amounts_test
