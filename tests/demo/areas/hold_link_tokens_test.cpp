// A card-hold link sent by SMS opens a booking's card page and its cancellation: its token is
// random, so that one booking's link, id or number says nothing of another's.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QHash>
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
    DemoBackend first(DemoOptions{});
    DemoBackend second(DemoOptions{});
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
