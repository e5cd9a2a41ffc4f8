// The loyalty providers and client over the stand-in back-end: what is asked without a current
// restaurant, the bodies of the writes, and a refused switch that keeps the held value.

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/exploitation/loyalty/data/loyalty_staff_api.h"
#include "features/staff/exploitation/loyalty/state/loyalty_staff_providers.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::loyalty {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Runs the loyalty providers and their client with no widgets, over scripted answers. Each test
// sets up the back-end and the session, scripts the routes, then builds a container whose
// overrides carry the current restaurant or none; runTask waits for each task and passes on what
// it throws. With no restaurant, the catalogue is empty without a request, while the rewards and
// the configuration are still asked for.
TEST(LoyaltyProviders, WithoutARestaurantOnlyTheCatalogueAsksNothing) {
    test::StandInBackend backend;
    test::OfflineTestSession session;
    backend.on("GET", "/loyalty/config",
               StandInResponse::json(QJsonObject{{"id_resto", "r1"}, {"enabled", true}}));
    // A 200 with no body must read as an empty list, not as an error.
    backend.on("GET", "/loyalty/rewards", StandInResponse::empty(200));
    ProviderContainer container(session.overrides(backend, std::nullopt));
    // The catalogue's route is left unscripted on purpose: a request for it would show in
    // unscripted() at the end.
    EXPECT_TRUE(test::runTask(container.scope().future(loyaltyTargetCatalogueProvider)).isEmpty());
    EXPECT_TRUE(test::runTask(container.scope().future(loyaltyStaffRewardsProvider)).isEmpty());
    EXPECT_TRUE(test::runTask(container.scope().future(loyaltyStaffConfigControllerProvider)).enabled);
    EXPECT_EQ(backend.count("GET", "/loyalty/rewards"), 1);
    EXPECT_TRUE(backend.unscripted().isEmpty());
}

TEST(LoyaltyProviders, WritesSendTheirOwnBodiesAndARefusedSwitchKeepsTheValue) {
    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Leaves out the target's name, price and ids and the creation date: the client must read a
    // reward without them.
    const QJsonObject reward{{"id", "rw1"},         {"id_resto", "r1"},  {"libelle", "Café"},
                             {"points_requis", 10}, {"is_active", true}, {"target_type", "produit"}};
    backend.on("POST", "/loyalty/rewards", StandInResponse::json(reward, 201));
    backend.on("GET", "/loyalty/config",
               StandInResponse::json(QJsonObject{{"id_resto", "r1"}, {"enabled", true}}));
    backend.on("PUT", "/loyalty/config", StandInResponse::json(QJsonObject{{"detail", "Conflit"}}, 409));
    ProviderContainer container(session.overrides(backend, u"r1"_s));
    const auto api = container.read(loyaltyStaffApiProvider);
    // A product and no menu: the missing target is left out of the body, not sent as null.
    test::runTask(api->createReward(u"Café"_s, 10, u"p1"_s, std::nullopt));
    EXPECT_EQ(backend.lastRequest("POST", "/loyalty/rewards")->body,
              QByteArray(R"({"libelle":"Café","points_requis":10,"id_produit":"p1"})"));

    // Listened to before it loads: the auto-disposed controller must not be dropped and built
    // again between its first load and the switch.
    auto sub = container.scope().listen(loyaltyStaffConfigControllerProvider, [](const auto&) {});
    // Loads true first, so that there is a held value for the refusal to preserve.
    test::runTask(container.scope().future(loyaltyStaffConfigControllerProvider));
    // The 409 comes out of the task as a ConflictException, so the caller can report it.
    EXPECT_THROW(
        test::runTask(container.scope().notifier(loyaltyStaffConfigControllerProvider).setEnabled(false)),
        ConflictException);
    EXPECT_EQ(backend.lastRequest("PUT", "/loyalty/config")->body, QByteArray(R"({"enabled":false})"));
    // The subscription above keeps this same controller alive, so what is read is its kept value
    // and not a new load.
    EXPECT_TRUE(container.read(loyaltyStaffConfigControllerProvider).valueOrNull()->enabled);
}

}  // namespace
}  // namespace tavik::loyalty
