/*
 * Checks that the live stores belong to the current user and restaurant: when either changes, the
 * stores empty and the handlers forget what they remembered. The fixture starts five handlers on
 * one container, fills their stores with one frame each, then changes the user through the session
 * and reads the stores again. Both the values and the handlers' private memory are tested, the
 * latter by repeating frames that a leftover memory would alter or hold back.
 */
#include "../live_test_session.h"
#include "core/ws/click_and_collect/ws_click_and_collect_handler.h"
#include "core/ws/dispatch/ws_server_dispatch_handler.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "core/ws/inbox/ws_service_inbox_handler.h"
#include "core/ws/inbox/ws_service_inbox_providers.h"
#include "core/ws/reservations/ws_reservation_handler.h"
#include "core/ws/tables/ws_table_status_handler.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// One round with one line for table 3, which yields a single entry in readyNow.
const char* kLiveSnapshot = R"({"event":"server_dispatch_and_eta","a_courir":{"tournees":[{"tournee_id":"t1",
    "commande_id":"c1","numero_table":3,"items":[{"produit_id":"p1","quantite":1,"contenir_ids":["u1"]}]}]}})";

class LiveStoresScopeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A handler takes part only once its provider has been read, so a store added to
        // fillEveryStore needs its handler listed here too.
        for (const EffectProvider* handler :
             {&wsServerDispatchHandlerProvider, &wsServiceInboxHandlerProvider, &wsTableStatusHandlerProvider,
              &wsReservationHandlerProvider, &wsClickAndCollectHandlerProvider}) {
            c().read(*handler);
        }
    }
    ProviderContainer& c() { return session.container; }

    void fillEveryStore() {
        session.push(kLiveSnapshot);
        session.push(R"({"event":"service_request_created","service_request_id":"s1"})");
        session.push(R"({"event":"table_status_changed","table_id":"t1"})");
        session.push(R"({"event":"reservation_late","reservation_id":"A"})");
        session.push(R"({"event":"click_and_collect_order_created"})");
    }
    void expectEveryStoreEmpty() {
        EXPECT_FALSE(c().read(wsServiceDispatchProvider));
        EXPECT_FALSE(c().read(wsServiceDispatchViewProvider));
        EXPECT_TRUE(c().read(wsServiceInboxProvider).isEmpty());
        EXPECT_EQ(c().read(wsServiceInboxCountProvider), 0);
        EXPECT_FALSE(c().read(wsTableStatusLiveProvider).event);
        EXPECT_FALSE(c().read(wsReservationLiveProvider).event);
        EXPECT_EQ(c().read(wsClickAndCollectLiveProvider), 0);
    }

    test::LiveTestSession session;
};

TEST_F(LiveStoresScopeTest, ARestaurantSwitchEmptiesEveryLiveStore) {
    fillEveryStore();
    // These checks give the later emptiness its meaning: without them, frames that never reached a
    // store would also pass.
    ASSERT_TRUE(c().read(wsServiceDispatchProvider));
    ASSERT_EQ(c().read(wsServiceInboxCountProvider), 1);
    ASSERT_TRUE(c().read(wsReservationLiveProvider).event);

    session.switchRestaurant(QStringLiteral("r2"));
    expectEveryStoreEmpty();
    // The view mode is the waiter's choice, not the restaurant's.
    EXPECT_EQ(c().read(wsServiceViewModeProvider), QStringLiteral("TOURNEE"));

    // The handlers stay registered and serve the new restaurant; what they remembered of the
    // previous one is forgotten (a late reservation is announced again).
    fillEveryStore();
    EXPECT_EQ(c().read(wsServiceInboxCountProvider), 1);
    // Had the lateness of "A" been remembered across the switch, this second announcement would be
    // held back and the event would be empty.
    EXPECT_EQ(c().read(wsReservationLiveProvider).event->reservationId, QStringLiteral("A"));
    EXPECT_EQ(c().read(wsClickAndCollectLiveProvider), 2);  // the snapshot counts too
    EXPECT_EQ(c().read(wsServiceDispatchViewProvider)->readyNow->size(), 1);
}

TEST_F(LiveStoresScopeTest, WatchedStoresAreEmptiedAsSoonAsTheUserChanges) {
    QList<int> counts;
    // Declared after counts, so the subscription ends before the list its callback writes to.
    const ProviderSubscription sub =
        c().listen(wsServiceInboxCountProvider, [&](int n) { counts.append(n); });
    fillEveryStore();
    c().update(test::liveTestUserProvider, std::optional<UserModel>());  // signed out
    // Compared before any store is read again: the 0 has to come from the user change itself, not
    // from a later read that recomputes the value.
    EXPECT_EQ(counts, (QList<int>{1, 0}));
    expectEveryStoreEmpty();
}

TEST_F(LiveStoresScopeTest, ATransferRememberedInOneRestaurantIsForgottenInTheNext) {
    session.push(R"({"event":"commande_table_transferred","commande_id":"c1","numero_table_cible":9})");
    session.switchRestaurant(QStringLiteral("r2"));
    // Coming back to r1 matters: a memory merely filed under each restaurant would reappear here,
    // and the snapshot's table 3 would show as 9.
    session.switchRestaurant(QStringLiteral("r1"));
    session.push(kLiveSnapshot);
    EXPECT_EQ(c().read(wsServiceDispatchProvider)->readyNow->at(0).numeroTable, 3);
}

}  // namespace
}  // namespace tavik
