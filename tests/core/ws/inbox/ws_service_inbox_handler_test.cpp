/*
 * Pushes raw frames through the dispatcher and checks what the service inbox then holds: which
 * items, in what order, and how many. The fixture reads the handler's provider before it listens
 * to the count, so each push can be judged both by the list as it stands and by the counts that
 * listeners received. The last test bypasses frames and hands a parsed replay straight to the
 * inbox notifier.
 */
#include "core/ws/inbox/ws_service_inbox_handler.h"
#include "../live_test_session.h"
#include "core/ws/inbox/ws_service_inbox_providers.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavik {
namespace {

using namespace std::chrono_literals;

class ServiceInboxHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.container.read(wsServiceInboxHandlerProvider);
        countSub = session.container.listen(wsServiceInboxCountProvider, [this](int n) { counts.append(n); });
    }
    QList<WsServiceInboxItem> items() { return session.container.read(wsServiceInboxProvider); }
    // "kind:id" of each item, in order.
    QStringList keys() {
        QStringList out;
        // The kind and the id are dereferenced without a check, so this helper suits only items
        // that carry both. Three letters are enough to tell the kinds used here apart: COM, CAN
        // and SER.
        for (const WsServiceInboxItem& i : items()) {
            out << i.kind->left(3) + u':' + *i.id;
        }
        return out;
    }

    test::LiveTestSession session;
    // Declared after the session, so it is destroyed first and never outlives the container it
    // listens to.
    ProviderSubscription countSub;
    QList<int> counts;
};

TEST_F(ServiceInboxHandlerTest, RequestsComeNewestFirstAndLeaveOnTheirClosingEvent) {
    session.push(R"({"event":"commande_open_request_created","commande_open_request_id":"a",
        "created_at":"2025-01-06T11:00:00Z"})");
    // The id "a" is already taken by an open request; under another kind it makes a second item
    // instead of replacing the first.
    session.push(R"({"event":"cancel_request_created_for_service","cancel_request_id":"a",
        "created_at":1736160000000})");  // 10:40 UTC, in milliseconds
    session.push(R"({"event":"service_request_created","service_request_id":"s1",
        "created_at":"2025-01-06T11:30:00.000250Z"})");
    EXPECT_EQ(keys(), QStringList({"SER:s1", "COM:a", "CAN:a"}));

    // Same kind and id: replaced in place with the second frame's values, then sorted again.
    session.push(R"({"event":"commande_open_request_created","commande_open_request_id":"a",
        "created_at":"2025-01-06T11:45:00Z","numero_table":4})");
    // The new time, 11:45, lifts the item above s1 at 11:30. The list still holds three items, so
    // the count listener hears nothing.
    EXPECT_EQ(keys(), QStringList({"COM:a", "SER:s1", "CAN:a"}));
    EXPECT_EQ(items().at(0).numeroTable, 4);

    // Without "created_at": sorted by its arrival (the clock's 12:00), so first.
    session.push(R"({"event":"service_request_created","service_request_id":"s2"})");
    EXPECT_EQ(keys().first(), QStringLiteral("SER:s2"));
    EXPECT_FALSE(items().first().createdAt);
    EXPECT_EQ(items().first().sortDate, QStringLiteral("2025-01-06T12:00:00.000Z"));

    // Closing events remove only their kind; an unknown id leaves the order as it was.
    session.push(R"({"event":"cancel_request_forwarded_to_preparation","cancel_request_id":"a"})");
    EXPECT_EQ(keys(), QStringList({"SER:s2", "COM:a", "SER:s1"}));
    session.push(R"({"event":"service_request_handled","service_request_id":"zz"})");
    session.push(R"({"event":"commande_open_request_refused","commande_open_request_id":"a"})");
    session.push(R"({"event":"service_request_cancelled","service_request_id":"s2"})");
    EXPECT_EQ(keys(), QStringList({"SER:s1"}));
    // Three creations give 1, 2, 3; the replacement adds no entry; s2 gives 4; the three closings
    // that match an item give 3, 2, 1. The unknown id "zz" adds nothing either.
    EXPECT_EQ(counts, (QList<int>{1, 2, 3, 4, 3, 2, 1}));
}

TEST_F(ServiceInboxHandlerTest, FramesWithoutTheirIdChangeNothing) {
    session.push(R"({"event":"service_request_created","service_request_id":"s1"})");
    for (const char* frame :
         {R"({"event":"service_request_created","service_request_id":""})",
          R"({"event":"service_request_created","service_request_id":null})",
          R"({"event":"commande_open_request_created"})", R"({"event":"service_request_handled"})",
          R"({"event":"cancel_request_accepted","cancel_request_id":""})"}) {
        session.push(frame);
        EXPECT_EQ(keys(), QStringList({"SER:s1"})) << frame;
    }
    // One entry, from the first push: the rejected frames did not even cause a notification with
    // an unchanged count.
    EXPECT_EQ(counts, QList<int>{1});
}

TEST_F(ServiceInboxHandlerTest, TheServersReplayReplacesTheList) {
    session.push(R"({"event":"service_request_created","service_request_id":"s1"})");
    const Json replay = Json::parse(R"([{"kind":"CANCEL_REQUEST","id":"c1","table_ids":["t1"]},
        {"kind":"SERVICE_REQUEST","id":"s9","numero_table":3.9,"requires_service_validation":null}])");
    session.container.notifier(wsServiceInboxProvider).replaceAll(readServiceInboxReplay(replay));
    EXPECT_EQ(keys(), QStringList({"CAN:c1", "SER:s9"}));  // the server's order
    // The fraction is cut off, not rounded: 3.9 becomes 3.
    EXPECT_EQ(items().at(1).numeroTable, 3);
    EXPECT_EQ(session.container.read(wsServiceInboxCountProvider), 2);

    // An object in place of the array, a numeric id and a numeric table id each make the whole
    // replay throw; no partial list comes back.
    for (const char* bad : {R"({"kind":"X"})", R"([{"id":1}])", R"([{"table_ids":[1]}])"}) {
        EXPECT_THROW(readServiceInboxReplay(Json::parse(bad)), JsonReadError) << bad;
    }
}

}  // namespace
}  // namespace tavik
