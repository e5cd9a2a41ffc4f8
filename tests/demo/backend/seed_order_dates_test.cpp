// The seed's purchase orders keep their dates in the order things happen: an order is made, then
// sent (or its sending fails), then delivered and received, and nothing is dated after today. Read
// through the routes the purchases screens read, for every seeded order.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace seed_order_dates_test {

// A field that is absent, null or not an ISO date gives an invalid QDateTime. Callers test
// `isValid()` to tell a step that has not happened from one that is misdated.
QDateTime instantOf(const QJsonObject& row, QLatin1StringView key) {
    return QDateTime::fromString(row.value(key).toString(), Qt::ISODateWithMs);
}

TEST(DemoSeedOrderDates, EveryOrderIsSentAfterItIsOrderedAndDeliveredAndReceivedAfterThat) {
    DemoBackend backend(DemoOptions{});
    DemoHttp http(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // Taken before any request, so an order stamped by the requests themselves would show up as
    // later than `now`.
    const QDateTime now = backend.now();

    const auto [listed, list] = http.get(u"/bons-commande-fournisseur/by-resto/resto-bistrot-halles"_s);
    ASSERT_EQ(listed, 200);
    const QJsonArray orders = QJsonDocument::fromJson(list).array();
    // A lower bound, so that an empty or shortened list cannot pass by giving the loop nothing to
    // check.
    ASSERT_GE(orders.size(), 9);
    int deliveries = 0;
    int receptions = 0;
    for (const QJsonValue& listedOrder : orders) {
        const QString id = listedOrder.toObject().value("id"_L1).toString();
        // Each order is fetched again by its id: the dates checked are those of the single-order
        // route, and the list only supplies the ids.
        const auto [status, body] = http.get(u"/bons-commande-fournisseur/"_s + id);
        ASSERT_EQ(status, 200) << id.toStdString();
        const QJsonObject order = QJsonDocument::fromJson(body).object();
        SCOPED_TRACE(order.value("numero"_L1).toString().toStdString());
        const QDateTime ordered = instantOf(order, "date_commande"_L1);
        // Every later comparison uses this date, so an order without a valid one ends the test
        // here.
        ASSERT_TRUE(ordered.isValid());
        EXPECT_LE(ordered, now);
        // Sent, or failed to be, after it was made.
        for (QLatin1StringView key : {"last_email_sent_at"_L1, "last_email_error_at"_L1}) {
            // An order that was never mailed, or whose mail never failed, lacks the field and
            // skips the check.
            if (const QDateTime at = instantOf(order, key); at.isValid()) {
                EXPECT_LE(ordered, at) << key.data();
                EXPECT_LE(at, now) << key.data();
            }
        }
        const QDateTime sentAt = instantOf(order, "last_email_sent_at"_L1);
        // Without a sending, receptions are held against the order date instead, so an order that
        // was never mailed is still checked.
        const QDateTime sent = sentAt.isValid() ? sentAt : ordered;
        if (const QDateTime delivery = instantOf(order, "date_livraison_prevue"_L1); delivery.isValid()) {
            ++deliveries;
            // Days are compared, not instants: an order made at 10:00 for delivery the same day
            // may carry a delivery time of midnight, which is earlier as an instant. No upper
            // bound applies, since a planned delivery may lie ahead.
            EXPECT_LE(ordered.toLocalTime().date(), delivery.toLocalTime().date())
                << "delivery " << delivery.toString(Qt::ISODate).toStdString() << ", ordered "
                << ordered.toString(Qt::ISODate).toStdString();
        }
        // An order with nothing received must still answer 200 with an empty array, and the loop
        // then does nothing.
        const auto [found, received] = http.get(u"/receptions/by-bon-commande/"_s + id);
        ASSERT_EQ(found, 200);
        for (const QJsonValue& value : QJsonDocument::fromJson(received).array()) {
            const QJsonObject reception = value.toObject();
            const QDateTime at = instantOf(reception, "date_reception"_L1);
            ++receptions;
            ASSERT_TRUE(at.isValid()) << reception.value("numero"_L1).toString().toStdString();
            EXPECT_LE(sent, at) << reception.value("numero"_L1).toString().toStdString() << " received "
                                << at.toString(Qt::ISODate).toStdString() << ", ordered or sent "
                                << sent.toString(Qt::ISODate).toStdString();
            EXPECT_LE(at, backend.now());
        }
    }
    // The checks above run only where a date or a reception exists, so these totals prove that
    // they ran at all.
    EXPECT_GE(deliveries, 1);
    EXPECT_GE(receptions, 3);
}

}  // namespace seed_order_dates_test
