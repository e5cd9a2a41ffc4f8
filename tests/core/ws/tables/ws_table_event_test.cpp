/*
 * Checks the table event record by itself: strict reading, list defaults, a text form, and a write
 * with all keys that reads back equal. It also fixes which JSON types each tested field refuses.
 */
#include <gtest/gtest.h>

#include "core/ws/tables/ws_table_event.h"
#include "support/qt_printers.h"

using namespace tavik;

TEST(WsTableEventRecord, ReadsStrictlyAndWritesEveryKey) {
    const WsTableEvent e = WsTableEvent::fromJson(Json::parse(R"({"event":"table_occupancy_changed",
        "table_id":"t1","resto_id":"r1","kind":"OPENED","commande_id":"c1","manual_status":null,
        "member_table_ids":["t1","t2"],"sequence_id":7.0,"emitted_at":"2025-01-06T09:00:00.123456Z"})"));
    EXPECT_EQ(e.kind, QStringLiteral("OPENED"));
    EXPECT_EQ(e.memberTableIds, QStringList({"t1", "t2"}));
    // The key is absent from the frame, yet the list reads as empty instead of null.
    EXPECT_TRUE(e.removedTableIds.isEmpty());
    EXPECT_EQ(e.sequenceId, 7);
    EXPECT_EQ(e.emittedAt, QStringLiteral("2025-01-06T09:00:00.123456Z"));  // kept as sent
    EXPECT_FALSE(e.manualStatus);
    EXPECT_TRUE(e.toString().startsWith(u"WsTableEvent(event: table_occupancy_changed, tableId: t1, "));
    const Json json = e.toJson();
    // Sixteen keys whatever was set; "label", absent from the input, comes out as null.
    EXPECT_EQ(json.size(), 16);
    EXPECT_TRUE(json["label"].isNull());
    EXPECT_EQ(WsTableEvent::fromJson(json), e);

    // Numbers are not turned into text, nor text into numbers, and a single string does not stand
    // for a list of one.
    for (const char* bad : {R"({"table_id":12})", R"({"member_table_ids":[1]})",
                            R"({"removed_table_ids":"t1"})", R"({"sequence_id":"7"})", R"({"event":true})"}) {
        EXPECT_THROW(WsTableEvent::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}
