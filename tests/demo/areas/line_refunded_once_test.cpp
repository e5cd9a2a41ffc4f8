// What a ticket may still give back is counted per line: a line refunded once is refused again
// whatever the idempotency key, a whole-ticket refund after a line's covers only what is left (at
// the rates of the lines left), and the ticket tells the refund sheet what is left of each line.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"
#include "e2e/demo_paid_ticket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <vector>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace line_refunded_once_test {

QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

// A table's Coca (3,50 €, 10 %) and glass of wine (5,00 €, 20 %) paid in cash at the counter's
// till, whose drawer is open.
struct PaidTicket {
    explicit PaidTicket(DemoBackend& demo)
        : backend(demo), guest(demo), till(demo, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s) {
        const tavik::e2e::DemoPaidTicket paid = tavik::e2e::payCocaAndWine(demo, guest, till, u"ESPECES"_s);
        EXPECT_EQ(paid.lines.size(), 2);
        lines = paid.lines;
        ticketId = paid.ticketId;
    }

    std::pair<int, QJsonObject> refund(const QString& line, double amount, const QString& key) {
        const auto [status, body] =
            till.post(u"/remboursements/"_s, {{u"id_ticket_addition"_s, ticketId},
                                              {u"ticket_ligne_id"_s, line},
                                              {u"montant_rembourse"_s, amount},
                                              {u"moyen_remboursement"_s, u"ESPECES"_s},
                                              {u"motif"_s, u"Erreur"_s},
                                              {u"id_caisse_device"_s, u"device-caisse-comptoir"_s},
                                              {u"idempotency_key"_s, key}});
        return {status, objectOf(body)};
    }
    QList<QJsonObject> refunds() const {
        return backend.store().where(u"ventes_remboursements"_s, u"id_ticket_addition"_s, ticketId);
    }
    // The cash the drawer gave back for this ticket's refunds, in cents.
    qint64 cashGivenBack() const {
        QSet<QString> ids;
        for (const QJsonObject& refund : refunds()) {
            ids.insert(refund.value("id"_L1).toString());
        }
        qint64 cents = 0;
        for (const QJsonObject& session : backend.store().rows(u"sessions_caisse"_s)) {
            for (const QJsonValue& movement : session.value("mouvements"_L1).toArray()) {
                if (ids.contains(movement.toObject().value("source_id"_L1).toString())) {
                    cents += qRound64(movement.toObject().value("montant"_L1).toDouble() * 100.0);
                }
            }
        }
        return cents;
    }
    QJsonObject ticket() { return till.object(u"/ticket-addition/"_s + ticketId + u"/"_s); }

    DemoBackend& backend;
    DemoHttp guest;
    DemoHttp till;
    QStringList lines;  // the Coca, the wine
    QString ticketId;
};

TEST(DemoLineRefundedOnce, ALineIsRefundedOnceWhateverTheKeyAndTheTicketGivesBackOnlyWhatIsLeft) {
    DemoBackend backend(DemoOptions{});
    PaidTicket t(backend);
    const QString coca = t.lines[0];
    const QString wine = t.lines[1];
    struct Case {
        const char* what;
        QString line;  // empty: the whole ticket
        double amount;
        QString key;
        int status;
        int refunds;  // the ticket's refunds afterwards
    };
    const std::vector<Case> cases{
        {"the Coca", coca, 3.50, u"k1"_s, 201, 1},
        {"the Coca again under another key", coca, 3.50, u"k2"_s, 409, 1},
        {"a cent of the Coca under another key", coca, 0.01, u"k3"_s, 409, 1},
        {"the Coca again with no key", coca, 3.50, {}, 409, 1},
        {"the first Coca's answer lost: sent again as it was", coca, 3.50, u"k1"_s, 201, 1},
        {"the first key for the wine", wine, 3.50, u"k1"_s, 409, 1},
        {"the whole ticket as it was paid", {}, 8.50, u"k4"_s, 422, 1},
        {"a cent more than the wine", wine, 5.01, u"k5"_s, 422, 1},
        {"a line of another ticket", u"srv-u6"_s, 1.00, u"k6"_s, 422, 1},
        {"two euros of the wine", wine, 2.00, u"k7"_s, 201, 2},
        {"what is left of the ticket, as a whole", {}, 3.00, u"k8"_s, 201, 3},
        {"the wine's last cent", wine, 0.01, u"k9"_s, 409, 3},
        {"a cent of the ticket", {}, 0.01, u"k10"_s, 409, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [status, body] = t.refund(c.line, c.amount, c.key);
        EXPECT_EQ(status, c.status) << QJsonDocument(body).toJson().toStdString();
        if (status == 409 && c.key != u"k1") {
            EXPECT_EQ(body.value("code"_L1).toString(), u"REMBOURSEMENT_ALREADY_EXISTS"_s);
        }
        EXPECT_EQ(t.refunds().size(), c.refunds);
    }
    // Given back once each: the drawer, which the Z and the books read, holds 8,50 € out.
    EXPECT_EQ(t.cashGivenBack(), 850);
    qint64 refunded = 0;
    for (const QJsonObject& refund : t.refunds()) {
        refunded += qRound64(refund.value("total_ttc"_L1).toString().toDouble() * 100.0);
    }
    EXPECT_EQ(refunded, 850);
    // The last refund gave back the wine only: its VAT at the wine's rate, none at the Coca's.
    const QJsonArray vat = t.refunds().last().value("tva_summary"_L1).toArray();
    ASSERT_EQ(vat.size(), 1);
    EXPECT_EQ(vat[0].toObject().value("taux"_L1).toString(), u"20.00"_s);
    EXPECT_EQ(vat[0].toObject().value("montant_tva"_L1).toString(), u"0.50"_s);
}

TEST(DemoLineRefundedOnce, TheTicketTellsTheRefundSheetWhatIsLeftOfEachLine) {
    DemoBackend backend(DemoOptions{});
    PaidTicket t(backend);
    const auto leftOf = [&](const QJsonObject& ticket) {
        std::vector<double> left{ticket.value("reste_a_rembourser"_L1).toDouble()};
        for (const QJsonValue& item : ticket.value("items"_L1).toArray()) {
            left.push_back(item.toObject().value("reste_a_rembourser"_L1).toDouble());
        }
        return left;
    };
    EXPECT_EQ(leftOf(t.ticket()), (std::vector<double>{8.50, 3.50, 5.00}));
    ASSERT_EQ(t.refund(t.lines[0], 3.50, u"coca"_s).first, 201);
    const QJsonObject afterCoca = t.ticket();
    EXPECT_EQ(leftOf(afterCoca), (std::vector<double>{5.00, 0.00, 5.00}));
    EXPECT_EQ(afterCoca.value("items"_L1).toArray()[0].toObject().value("montant_rembourse"_L1).toDouble(),
              3.50);
    EXPECT_EQ(afterCoca.value("total_ttc"_L1).toDouble(), 8.50) << "the ticket's own total stays";
    ASSERT_EQ(t.refund({}, 4.00, u"part"_s).first, 201);
    // The wine has no more left than its ticket.
    EXPECT_EQ(leftOf(t.ticket()), (std::vector<double>{1.00, 0.00, 1.00}));
}

}  // namespace line_refunded_once_test
