/*
 * Checks the reservation event record by itself: a strict read from JSON, a write that emits all
 * keys, and a round trip that gives an equal record. Whole and fractional numbers are accepted for
 * integer fields, while a value of the wrong JSON type throws.
 */
#include <gtest/gtest.h>

#include "core/ws/reservations/ws_reservation_event.h"
#include "support/qt_printers.h"

#include <QList>

using namespace tavik;

TEST(WsReservationEventRecord, ReadsStrictlyAndWritesEveryKey) {
    const WsReservationEvent e =
        WsReservationEvent::fromJson(Json::parse(R"({"event":"reservation_hold_charged",
        "reservation_id":"r1","party_size":4.0,"reserved_in_minutes":-2.5,"amount_ttc":25,
        "conflicting_table_numeros":[3,4.0],"charge_attempts":2,"reason":"RESTO_CLOSURE"})"));
    EXPECT_EQ(e.partySize, 4);
    // Cut toward zero: -2.5 gives -2, where rounding down would give -3.
    EXPECT_EQ(e.reservedInMinutes, -2);
    EXPECT_EQ(e.amountTtc, 25.0);
    EXPECT_EQ(e.conflictingTableNumeros, (QList<qint64>{3, 4}));
    EXPECT_EQ(e.reason, QStringLiteral("RESTO_CLOSURE"));
    EXPECT_EQ(WsReservationEvent::fromJson(Json::parse(R"({"amount_ttc":12.35})")).amountTtc, 12.35);
    EXPECT_FALSE(WsReservationEvent::fromJson(Json::parse("{}")).conflictingTableNumeros);  // null, not empty

    const Json json = e.toJson();
    // Fields without a value are written as null instead of being left out, so the size stays 35
    // however few were set.
    EXPECT_EQ(json.size(), 35);
    EXPECT_TRUE(json["hold_id"].isNull());
    EXPECT_EQ(WsReservationEvent::fromJson(json), e);

    // Nothing is converted from text, and one wrong element spoils its whole list.
    for (const char* bad :
         {R"({"reservation_id":5})", R"({"amount_ttc":"12.50"})", R"({"conflicting_table_numeros":[3,"4"]})",
          R"({"conflicting_table_numeros":3})", R"({"party_size":"4"})", R"({"sequence_id":true})"}) {
        EXPECT_THROW(WsReservationEvent::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}
