/*
 * Follows table frames from the dispatcher to the published live event. Unlike a store that keeps
 * a list, this one holds just the latest event, so the fixture also collects what each
 * notification delivered. The tests check that identical frames are not merged, that a link event
 * falls back on its primary table, and that an unreadable frame is published in a minimal form.
 */
#include "core/ws/tables/ws_table_status_handler.h"
#include "../live_test_session.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

class TableStatusHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.container.read(wsTableStatusHandlerProvider);
        // Keeps the whole optional, so an empty publication would be recorded as well.
        sub = session.container.listen(wsTableStatusLiveProvider,
                                       [this](const WsTableLive& live) { seen.append(live.event); });
    }
    std::optional<WsTableEvent> last() { return session.container.read(wsTableStatusLiveProvider).event; }

    test::LiveTestSession session;
    ProviderSubscription sub;
    QList<std::optional<WsTableEvent>> seen;
};

TEST_F(TableStatusHandlerTest, EveryFrameIsPublishedAndLinkEventsTakeThePrimaryTable) {
    EXPECT_FALSE(last());
    session.push(R"({"event":"table_link_changed","primary_table_id":"t1","member_table_ids":["t1","t2"],
        "label":"1+2","resto_id":"another-resto","emitted_at":"2025-01-06T09:00:00.123456Z"})");
    ASSERT_TRUE(last());
    EXPECT_EQ(last()->tableId, QStringLiteral("t1"));
    EXPECT_EQ(last()->memberTableIds, QStringList({"t1", "t2"}));
    EXPECT_TRUE(last()->removedTableIds.isEmpty());
    EXPECT_EQ(last()->emittedAt, QStringLiteral("2025-01-06T09:00:00.123456Z"));  // as sent
    EXPECT_EQ(last()->restoId, QStringLiteral("another-resto"));                  // carried, not filtered

    session.push(R"({"event":"table_link_changed","table_id":"t9","primary_table_id":"t1"})");
    // An explicit table id wins; the primary table is used only when "table_id" is missing.
    EXPECT_EQ(last()->tableId, QStringLiteral("t9"));

    // Two identical frames reach the listeners twice.
    const char* occupied = R"({"event":"table_occupancy_changed","table_id":"t3","kind":"OPENED",
        "commande_id":"c1","sequence_id":7.0})";
    session.push(occupied);
    session.push(occupied);
    // Two link events and two occupancy events. The assertion stops the test before the indexed
    // reads below could run past the end.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.at(2), seen.at(3));
    EXPECT_EQ(last()->sequenceId, 7);

    for (const char* event : {"table_status_changed", "table_placement_changed", "floor_plan_changed",
                              "table_ordering_changed"}) {
        // A frame with nothing but its event name is enough to be published.
        session.push(Json::object({{"event", event}}));
        EXPECT_EQ(last()->event, QString::fromLatin1(event));
    }
    session.push(R"({"event":"table_renamed","table_id":"t3"})");  // not a table event here
    // Four earlier entries plus the four names of the loop; the renamed table adds none.
    EXPECT_EQ(seen.size(), 8);
}

TEST_F(TableStatusHandlerTest, AFrameThatDoesNotReadIsPublishedMinimal) {
    struct Row {
        const char* frame;
        const char* eventId;
        std::optional<qint64> sequenceId;
    };
    // A sequence id is kept only when written as a plain integer: 3 stays, while 3.0 and "3" are
    // dropped, although a full read accepts 7.0. A numeric event id is kept as text, so 42 becomes
    // "42". Rows that bring their own id use up no fallback number, hence fallback-2 in the last
    // row.
    const Row rows[] = {
        {R"({"event":"table_status_changed","table_id":12,"sequence_id":3})", "fallback-0", 3},
        {R"({"event":"table_status_changed","member_table_ids":[1],"sequence_id":3.0})", "fallback-1",
         std::nullopt},
        {R"({"event":"table_status_changed","removed_table_ids":"t1","event_id":"e-7","sequence_id":"3"})",
         "e-7", std::nullopt},
        {R"({"event":"table_status_changed","sequence_id":"4","event_id":42})", "42", std::nullopt},
        {R"({"event":"table_status_changed","manual_status":true,"primary_table_id":"t1"})", "fallback-2",
         std::nullopt},
    };
    for (const Row& row : rows) {
        session.push(row.frame);
        // Stops the test before the dereference below if nothing was published.
        ASSERT_TRUE(last()) << row.frame;
        WsTableEvent expected;
        expected.event = QStringLiteral("table_status_changed");
        expected.eventId = QString::fromLatin1(row.eventId);
        expected.sequenceId = row.sequenceId;
        EXPECT_EQ(*last(), expected) << row.frame;  // no table id, not even the primary one
    }
}

}  // namespace
}  // namespace tavik
