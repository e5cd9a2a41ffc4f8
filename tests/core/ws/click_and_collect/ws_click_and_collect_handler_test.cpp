/*
 * Checks a live counter that goes up by one for certain events pushed through a test session. Each
 * test reads the handler's provider before pushing, so that the handler exists when the events
 * arrive, and looks at the counter afterwards.
 */
#include "core/ws/click_and_collect/ws_click_and_collect_handler.h"
#include "../live_test_session.h"
#include "core/ws/dispatch/ws_server_dispatch_handler.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(ClickAndCollectCounter, EachOfItsEventsCountsOnceWhateverItsPayload) {
    test::LiveTestSession session;
    session.container.read(wsClickAndCollectHandlerProvider);
    QList<qint64> changes;
    const ProviderSubscription sub =
        session.container.listen(wsClickAndCollectLiveProvider, [&](qint64 n) { changes.append(n); });
    EXPECT_EQ(session.container.read(wsClickAndCollectLiveProvider), 0);

    session.push(R"({"event":"click_and_collect_order_created"})");
    session.push(R"({"event":"commande_lines_served_patch","served_ids":"not read"})");
    session.push(R"({"event":"server_dispatch_and_eta","a_courir":"not read either"})");
    session.push(R"({"event":"click_and_collect_order_updated"})");
    session.push(R"({"event":"table_status_changed"})");
    // Five events are pushed but the counter moves three times, one step each, so not every event
    // here counts. Comparing the whole list also catches a skipped or repeated step, which the
    // final value alone would not show.
    EXPECT_EQ(changes, (QList<qint64>{1, 2, 3}));
}

TEST(ClickAndCollectCounter, RunsBesideTheServiceDispatchForTheSameEvents) {
    test::LiveTestSession session;
    session.container.read(wsServerDispatchHandlerProvider);
    session.container.read(wsClickAndCollectHandlerProvider);
    session.push(R"({"event":"server_dispatch_and_eta","a_courir":{"tournees":[{"tournee_id":"t1"}]}})");
    session.push(R"({"event":"commande_lines_served_patch","served_ids":["u1"]})");
    // Both handlers are active for these two frames, and the counter still gains one for each.
    EXPECT_EQ(session.container.read(wsClickAndCollectLiveProvider), 2);
    EXPECT_TRUE(session.container.read(wsServiceDispatchProvider)->readyNow->isEmpty());
}

}  // namespace
}  // namespace tavik
