// The service page's state over the stand-in back-end: the refresh registration and the two
// replays, the view mode, the restaurant's tables and the waiter's saved tables.

#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "core/ws/inbox/ws_service_inbox_providers.h"
#include "core/ws/page_refresh_registry.h"
#include "core/ws/ws_connection_manager.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "features/staff/service/data/service_dispatch_api.h"
#include "features/staff/service/data/service_requests_api.h"
#include "features/staff/service/state/service_page_controller.h"
#include "features/staff/service/state/service_providers.h"
#include "platform/state/provider_container.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::service {
namespace {

using namespace std::chrono_literals;
using tavik::test::StandInResponse;

// Runs the service page's controller and providers in a bare container, without widgets, against
// scripted answers. The JSON builders shape what the back-end sends, the fixture signs a user in
// and can mark the connection as up, and the tests then read the providers to see what came of it.
// A refresh asks for the dispatch first and the inbox second, and each of the two can fail without
// undoing the other's state. Replacing the container while keeping the session plays a restart of
// the application.
QJsonObject serviceRunJson(const QString& tournee, const QString& commande, const QString& unit) {
    return QJsonObject{{"tournee_id", tournee},
                       {"commande_id", commande},
                       {"numero_table", 4},
                       {"itemsServeurView", QJsonArray{QJsonObject{{"nom_produit", "Burger"},
                                                                   {"quantite", 1},
                                                                   {"contenir_ids", QJsonArray{unit}}}}}};
}

// The tests read the runs under a_courir back as readyNow. Without a second argument bientot_prets
// is still sent, with an empty list.
QJsonObject serviceDispatchJson(QJsonArray now, QJsonArray soon = {}) {
    return QJsonObject{{"generated_at", "2026-01-01T12:00:00Z"},
                       {"a_courir", QJsonObject{{"tournees", now}}},
                       {"bientot_prets", QJsonObject{{"tournees", soon}}}};
}

// Both id fields get the same value, so a test can find the item by either.
QJsonObject serviceInboxJson(const QString& kind, const QString& id) {
    return QJsonObject{
        {"kind", kind}, {"id", id}, {"service_request_id", id}, {"sort_date", "2026-01-01T12:00:00Z"}};
}

// Holds the required keys and the number only; the remaining optional keys are left out, and the
// record still loads.
QJsonObject serviceTableJson(const QString& id, int numero) {
    return QJsonObject{{"id", id},
                       {"etage", 0},
                       {"payment_mode", "LIBRE"},
                       {"is_comptoir", false},
                       {"is_table_service", true},
                       {"id_resto", "r1"},
                       {"happyHour", false},
                       {"qrCodeLinked", false},
                       {"numero", numero}};
}

class ServiceStateTest : public ::testing::Test {
  protected:
    // Has to run before the readers below, since the container is null until then. The channels
    // decide whether the session may replay the service data, and connected = false leaves it to
    // the test to bring the connection up.
    void start(QStringList channels = {QStringLiteral("SERVICE")}, bool connected = true) {
        UserModel user;
        user.id = QStringLiteral("u1");
        user.idResto = QStringLiteral("r1");
        user.allowedChannels = std::move(channels);
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, AuthStateAuthenticatedUser{user, QStringLiteral("tok"), QStringLiteral("r"), {}}));
        // Sets the status by hand, so no real socket takes part.
        if (connected) {
            container->notifier(wsConnectionStateProvider).set(WsConnectionStatus::connected);
        }
    }
    ServicePageController& controller() { return *container->read(servicePageControllerProvider); }
    std::optional<WsServiceDispatch> dispatchView() { return container->read(wsServiceDispatchViewProvider); }
    QList<WsServiceInboxItem> inbox() { return container->read(wsServiceInboxProvider); }

    tavik::test::StandInBackend backend;
    tavik::test::AuthTestSession session;
    // Declared last and therefore destroyed first, while the back-end and the session its
    // overrides were built from still exist.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(ServiceStateTest, ReplaysOnceConnectedAndOnlyForTheServiceChannel) {
    start({QStringLiteral("SERVICE")}, false);
    backend.on("GET", "/replay-ws/service-dispatch",
               StandInResponse::json(serviceDispatchJson({serviceRunJson("t1", "c1", "u1")})));
    backend.on("GET", "/replay-ws/service-inbox",
               StandInResponse::json(QJsonArray{serviceInboxJson("SERVICE_REQUEST", "s1")}));
    container->read(wsConnectionManagerProvider);
    PageRefreshRegistration registration = controller().registerServicePageRefresh();
    // Leaves time for a request that should not be made; checking at once would pass even if one
    // were about to go out.
    tavik::test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("GET", "/replay-ws/service-dispatch"), 0);

    // The page is already registered, so the change of status alone sets off the replay.
    container->notifier(wsConnectionStateProvider).set(WsConnectionStatus::connected);
    // The inbox request is the second of the two, so once it has arrived the dispatch request has
    // been made as well.
    ASSERT_TRUE(backend.waitForRequests("GET", "/replay-ws/service-inbox", 1));
    ASSERT_TRUE(tavik::test::waitUntil([&] { return inbox().size() == 1 && dispatchView().has_value(); }));
    EXPECT_EQ(dispatchView()->readyNow->size(), 1);
    // The dispatch replay goes first.
    EXPECT_LT(backend.requests("GET", "/replay-ws/service-dispatch").first().elapsedMs,
              backend.requests("GET", "/replay-ws/service-inbox").first().elapsedMs + 1);

    // A second registration replaces the first.
    PageRefreshRegistration again = controller().registerServicePageRefresh();
    EXPECT_EQ(container->read(pageRefreshRegistryProvider)->keys(), QStringList{"mainService"});
    // The connection is up this time, so registering replays at once, without waiting for a change
    // of status.
    ASSERT_TRUE(backend.waitForRequests("GET", "/replay-ws/service-inbox", 2));
    // Dropping the older handle must not remove the entry, which now belongs to the newer one;
    // otherwise the visible page would lose its refresh. Only the reset of the newer handle
    // empties the registry.
    registration.reset();
    EXPECT_EQ(container->read(pageRefreshRegistryProvider)->keys(), QStringList{"mainService"});
    again.reset();
    EXPECT_TRUE(container->read(pageRefreshRegistryProvider)->keys().isEmpty());
}

TEST_F(ServiceStateTest, ASessionWithoutServiceStartsNoReplay) {
    // The connection is up, so the missing SERVICE channel is the only thing that holds the replay
    // back.
    start({QStringLiteral("BAR")});
    PageRefreshRegistration registration = controller().registerServicePageRefresh();
    tavik::test::runEventsFor(50ms);
    // Counts requests to any address, not just the two replays.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ServiceStateTest, AFailingDispatchReplayLeavesTheDispatchAndStillReplaysTheInbox) {
    start();
    // Puts a recognisable snapshot in place, so that keeping it can be told from clearing or
    // replacing it.
    container->notifier(wsServiceDispatchViewProvider).set(WsServiceDispatch{.generatedAt = QString("kept")});
    backend.on("GET", "/replay-ws/service-dispatch",
               StandInResponse::json(QJsonObject{{"detail", "boom"}}, 403));
    backend.on("GET", "/replay-ws/service-inbox",
               StandInResponse::json(QJsonArray{serviceInboxJson("SERVICE_REQUEST", "s1"),
                                                serviceInboxJson("COMMANDE_OPEN_REQUEST", "o1")}));
    tavik::test::runTask(controller().refreshServicePage());
    EXPECT_EQ(dispatchView()->generatedAt, QString("kept"));
    ASSERT_EQ(inbox().size(), 2);
    EXPECT_EQ(inbox().at(0).id, QString("s1"));

    // An element that is not an object fails the inbox step: the inbox stays.
    backend.on("GET", "/replay-ws/service-inbox",
               StandInResponse::json(QJsonArray{serviceInboxJson("SERVICE_REQUEST", "s2"), 7}));
    tavik::test::runTask(controller().refreshServicePage());
    // The answer has one good element before the 7. Had it been taken over piece by piece, the
    // size would be 1; it stays 2 because the list is replaced as a whole or not at all.
    EXPECT_EQ(inbox().size(), 2);
}

TEST_F(ServiceStateTest, AnswersWithoutBodyEmptyTheDispatchAndTheInbox) {
    start();
    // The inbox starts with an item, so finding it empty afterwards is a real change.
    container->notifier(wsServiceInboxProvider).replaceAll({WsServiceInboxItem{.kind = QString("X")}});
    backend.on("GET", "/replay-ws/service-dispatch", StandInResponse::empty(204));
    backend.on("GET", "/replay-ws/service-inbox", StandInResponse::empty(204));
    tavik::test::runTask(controller().refreshServicePage());
    // An answer without a body yields a snapshot with nothing in it, not the absence of one.
    ASSERT_TRUE(dispatchView());
    // Accepts a list that is unset as well as one that is empty.
    EXPECT_TRUE(dispatchView()->readyNow.value_or(WsServiceDispatchTournees()).isEmpty());
    EXPECT_TRUE(dispatchView()->readySoon.value_or(WsServiceDispatchTournees()).isEmpty());
    EXPECT_TRUE(inbox().isEmpty());
}

TEST_F(ServiceStateTest, AModeChosenBeforeAnySnapshotBuildsTheNextOne) {
    start();
    controller().setViewMode(QStringLiteral("COMMANDE"));
    EXPECT_EQ(container->read(wsServiceViewModeProvider), "COMMANDE");
    // Choosing a mode only records it; no snapshot is made up for it.
    EXPECT_FALSE(dispatchView());
    // Two runs of the same order c1: one card when grouped by order, two when grouped by run.
    backend.on("GET", "/replay-ws/service-dispatch",
               StandInResponse::json(serviceDispatchJson(
                   {serviceRunJson("t1", "c1", "u1"), serviceRunJson("t2", "c1", "u2")})));
    backend.on("GET", "/replay-ws/service-inbox", StandInResponse::json(QJsonArray{}));
    tavik::test::runTask(controller().refreshServicePage());
    ASSERT_TRUE(dispatchView());
    ASSERT_EQ(dispatchView()->readyNow->size(), 1);  // one card per order
    controller().setViewMode(QStringLiteral("TOURNEE"));
    // The two runs are back right after the mode changes, with no refresh in between, so the
    // merged view must not be the only copy kept.
    EXPECT_EQ(dispatchView()->readyNow->size(), 2);
}

TEST_F(ServiceStateTest, TablesLoadAndAFaultyAnswerKeepsTheList) {
    start();
    // The first answer is sound; the second has a good table followed by one that lacks its
    // required fields.
    backend.onSequence(
        "GET", "/tables/by-resto/r1",
        {StandInResponse::json(QJsonArray{serviceTableJson("a", 2), serviceTableJson("b", 1)}),
         StandInResponse::json(QJsonArray{serviceTableJson("c", 3), QJsonObject{{"etage", 0}}})});
    auto& tables = container->notifier(mesTablesServiceProvider);
    EXPECT_TRUE(tables.state().isEmpty());
    tavik::test::runTask(tables.load());
    ASSERT_EQ(tables.state().size(), 2);
    // The list keeps the order of the answer: a with number 2 stays before b with number 1.
    // Sorting by number is a separate rule.
    EXPECT_EQ(tables.state().first().id, "a");
    tavik::test::runTask(tables.load());
    // The good table c is not taken over either, since one faulty record rejects the whole answer.
    EXPECT_EQ(tables.state().size(), 2);
    // Shows that the second load really asked the back-end, so the unchanged list is not just the
    // effect of a skipped request.
    EXPECT_EQ(backend.count("GET", "/tables/by-resto/r1"), 2);
}

TEST_F(ServiceStateTest, SavedTablesAreKeptOnTheDevice) {
    start();
    EXPECT_TRUE(container->read(mesTablesIdsProvider).isEmpty());
    tavik::test::runTask(container->notifier(mesTablesIdsProvider).save({"b", "a"}));
    // The ids keep the order in which they were saved; they are not sorted.
    EXPECT_EQ(container->read(mesTablesIdsProvider), (QStringList{"b", "a"}));
    EXPECT_EQ(session.prefs->getStringList("tavik.service.mesTablesIds"), (QStringList{"b", "a"}));

    // The next start reads them back; an empty save empties them.
    container = std::make_unique<ProviderContainer>(session.overrides(backend));
    EXPECT_EQ(container->read(mesTablesIdsProvider), (QStringList{"b", "a"}));
    tavik::test::runTask(container->notifier(mesTablesIdsProvider).save({}));
    // A new container is needed here: reading the old one would only show the state in memory, not
    // that the empty list reached the device.
    container = std::make_unique<ProviderContainer>(session.overrides(backend));
    EXPECT_TRUE(container->read(mesTablesIdsProvider).isEmpty());
}

}  // namespace
}  // namespace tavik::service
