// A card-hold link sent by SMS opens a booking's card page and its cancellation: its token is
// random, so that one booking's link, id or number says nothing of another's.

#include <gtest/gtest.h>

#include "areas/reservation_rows.h"
#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace {

// The hold-link token of each seeded booking that has one, by booking id.
QHash<QString, QString> holdLinkTokens(DemoBackend& backend) {
    QHash<QString, QString> tokens;
    for (const QJsonObject& row : backend.store().rows(u"reservations"_s)) {
        const QString url = row.value("hold_link"_L1).toObject().value("url"_L1).toString();
        if (!url.isEmpty()) {
            EXPECT_TRUE(url.startsWith(backend.origin() + u"/client/e/"_s)) << url.toStdString();
            tokens.insert(row.value("id"_L1).toString(), url.section(u'/', -1));
        }
    }
    return tokens;
}

TEST(DemoHoldLinkTokens, AreRandomAndNotDerivedFromTheBooking) {
    // Each seeded on its own, not the second from a copy of the first.
    DemoBackend first(DemoOptions{.reuseSeedFor = std::chrono::seconds(0)});
    DemoBackend second(DemoOptions{.reuseSeedFor = std::chrono::seconds(0)});
    const QHash<QString, QString> tokens = holdLinkTokens(first);
    const QHash<QString, QString> again = holdLinkTokens(second);
    ASSERT_GE(tokens.size(), 3) << "the seed sends a few card-hold links";
    DemoHttp guest(first);
    QSet<QString> seen;
    for (auto it = tokens.cbegin(); it != tokens.cend(); ++it) {
        const QString& booking = it.key();
        const QString& token = it.value();
        SCOPED_TRACE(booking.toStdString());
        EXPECT_GE(token.size(), 40) << "at least 32 random bytes";
        EXPECT_FALSE(token.contains(booking));
        EXPECT_FALSE(seen.contains(token));
        seen.insert(token);
        // The same seed started again draws other tokens: nothing in the booking makes them.
        EXPECT_NE(again.value(booking), token);
        EXPECT_EQ(guest.get(u"/reservations/public/hold-links/"_s + token).first, 200);
        // What the links once were, made from the booking's id, opens nothing.
        for (const QString& guessed : {QString(u"demo-"_s + booking), booking}) {
            EXPECT_EQ(guest.get(u"/reservations/public/hold-links/"_s + guessed).first, 404);
        }
    }
}

}  // namespace

namespace {

// A link read before the card is saved names the free-cancellation deadline the hold takes once
// saved: the guest agrees to the terms that apply, the same as the page shows after.
TEST(DemoHoldLinkTokens, TheLinkNamesTheDeadlineBeforeTheCardIsSaved) {
    DemoBackend backend(DemoOptions{});
    DemoHttp guest(backend);
    const QHash<QString, QString> tokens = holdLinkTokens(backend);
    int checked = 0;
    for (auto it = tokens.cbegin(); it != tokens.cend(); ++it) {
        const QJsonObject row = backend.store().find(u"reservations"_s, it.key()).value_or(QJsonObject());
        const QJsonObject hold = row.value("hold"_L1).toObject();
        const QJsonObject config =
            tavik::demo::reservation_rows::configOf(backend, row.value("id_resto"_L1).toString())
                .value_or(QJsonObject());
        if (hold.value("late_cancel_deadline_at"_L1).isString() ||
            !config.value("late_cancel_charge_enabled"_L1).toBool()) {
            continue;
        }
        SCOPED_TRACE(it.key().toStdString());
        const QJsonObject link = guest.object(u"/reservations/public/hold-links/"_s + it.value());
        const QDateTime reservedAt =
            QDateTime::fromString(row.value("reserved_at"_L1).toString(), Qt::ISODateWithMs);
        const QDateTime deadline =
            QDateTime::fromString(link.value("late_cancel_deadline_at"_L1).toString(), Qt::ISODateWithMs);
        ASSERT_TRUE(deadline.isValid()) << QJsonDocument(link).toJson().toStdString();
        EXPECT_EQ(deadline.secsTo(reservedAt),
                  60 * config.value("late_cancel_delay_minutes"_L1).toInteger(1440));
        EXPECT_TRUE(link.value("late_cancel_charge_enabled"_L1).toBool());
        ++checked;
    }
    if (checked == 0) {
        GTEST_SKIP() << "no seeded card-hold link waits for its card under a free-cancellation limit";
    }
}

}  // namespace
