/*
 * Exercises the registry that maps a page key to a set of channels and a refresh coroutine, and
 * runs the pages whose channels meet the requested ones. Pages append their name to a shared list,
 * so its order shows who ran and when. The tests cover registration order, replacement under the
 * same key, ownership through handles or a scoped object, failures, and changes made while a pass
 * is suspended. A separate test derives the channel set from the authentication state.
 */
#include "core/ws/page_refresh_registry.h"
#include "core/printing/log_capture.h"
#include "platform/async/one_shot.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

class PageRefreshTest : public ::testing::Test {
  protected:
    // The co_return makes the lambda a coroutine. Its captures live in the lambda object and not
    // in the coroutine frame, so that object must exist for as long as a run does.
    PageRefresh recorder(const QString& name) {
        return [this, name]() -> QCoro::Task<> {
            calls.append(name);
            co_return;
        };
    }
    void refresh(const ChannelSet& channels) { test::runTask(registry->refreshActivePages(channels)); }

    std::shared_ptr<PageRefreshRegistry> registry = std::make_shared<PageRefreshRegistry>();
    QStringList calls;
};

TEST_F(PageRefreshTest, RefreshesMatchingPagesInRegistrationOrder) {
    registry->registerPage(QStringLiteral("mainService"), {QStringLiteral("SERVICE")},
                           recorder(QStringLiteral("service")));
    registry->registerPage(QStringLiteral("mainPreparation"),
                           {QStringLiteral("BAR"), QStringLiteral("CUISINE")},
                           recorder(QStringLiteral("kds")));
    registry->registerPage(QStringLiteral("reservationsDashboard"), {QStringLiteral("RESERVATION")},
                           recorder(QStringLiteral("resa")));
    // One shared channel is enough: the kds page also lists BAR, which is not requested. The order
    // comes from registration, so "service" runs first although CUISINE is written first here.
    refresh({QStringLiteral("CUISINE"), QStringLiteral("SERVICE")});
    EXPECT_EQ(calls, (QStringList{"service", "kds"}));
    calls.clear();
    refresh({});
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(PageRefreshTest, ALaterRegistrationKeepsThePlaceAndOnlyItsOwnerRemovesIt) {
    const PageRefreshHandle first =
        registry->registerPage(QStringLiteral("a"), {QStringLiteral("S")}, recorder(QStringLiteral("a1")));
    registry->registerPage(QStringLiteral("b"), {QStringLiteral("S")}, recorder(QStringLiteral("b")));
    const PageRefreshHandle second =
        registry->registerPage(QStringLiteral("a"), {QStringLiteral("S")}, recorder(QStringLiteral("a2")));
    refresh({QStringLiteral("S")});
    // The second "a" replaced the callback but kept the first position, so a2 runs before b and a1
    // does not run at all.
    EXPECT_EQ(calls, (QStringList{"a2", "b"}));
    // The page that registered first closes after its successor opened: the successor stays.
    registry->unregister(first);
    EXPECT_EQ(registry->keys(), (QStringList{"a", "b"}));
    // Only the handle from the latest registration of "a" removes the key; the first handle names
    // a registration that has already been replaced.
    registry->unregister(second);
    EXPECT_EQ(registry->keys(), QStringList{"b"});
}

TEST_F(PageRefreshTest, RegistrationObjectEndsWithItsPage) {
    {
        PageRefreshRegistration page(registry, QStringLiteral("mapLive"), {QStringLiteral("SERVICE")},
                                     recorder(QStringLiteral("map")));
        // Both objects end with the block. The move passes the registration on, so the key is
        // still there once afterwards and goes away with its new owner.
        PageRefreshRegistration moved = std::move(page);
        EXPECT_EQ(registry->keys(), QStringList{"mapLive"});
    }
    EXPECT_TRUE(registry->keys().isEmpty());
}

TEST_F(PageRefreshTest, AFailingPageDoesNotStopTheOthers) {
    registry->registerPage(QStringLiteral("a"), {QStringLiteral("S")}, []() -> QCoro::Task<> {
        // The co_return after the throw is never reached, but it makes the lambda a coroutine: the
        // exception then travels in the task and appears when it is awaited, not at the call.
        throw std::runtime_error("page a failed");
        co_return;
    });
    registry->registerPage(QStringLiteral("b"), {QStringLiteral("S")}, recorder(QStringLiteral("b")));
    printing_test::LogCapture log("tavik.ws");
    refresh({QStringLiteral("S")});
    EXPECT_EQ(calls, QStringList{"b"});
    EXPECT_TRUE(log.contains(QStringLiteral("page a failed")));
}

TEST_F(PageRefreshTest, PagesRunOneAfterAnotherAndAClosedPageIsSkipped) {
    OneShot<bool> release;
    PageRefreshHandle closing;
    registry->registerPage(QStringLiteral("slow"), {QStringLiteral("S")}, [&]() -> QCoro::Task<> {
        calls.append(QStringLiteral("slow-start"));
        co_await release;
        calls.append(QStringLiteral("slow-end"));
    });
    closing = registry->registerPage(QStringLiteral("closing"), {QStringLiteral("S")},
                                     recorder(QStringLiteral("closing")));
    registry->registerPage(QStringLiteral("next"), {QStringLiteral("S")}, recorder(QStringLiteral("next")));
    // The task runs up to its first suspension within this call, which is why "slow-start" is
    // recorded before any event loop turns.
    auto pass = registry->refreshActivePages({QStringLiteral("S")});
    EXPECT_EQ(calls, QStringList{"slow-start"});
    registry->unregister(closing);
    registry->registerPage(QStringLiteral("new"), {QStringLiteral("S")}, recorder(QStringLiteral("new")));
    // Resolved before runTask, since the pass cannot finish while the slow page still waits.
    release.resolve(true);
    test::runTask(std::move(pass));
    // "closing" was removed before its turn and is skipped. "new" joined after the pass had begun
    // and has to wait for another one.
    EXPECT_EQ(calls, (QStringList{"slow-start", "slow-end", "next"}));
}

TEST(PageRefreshChannelsTest, SessionChannelsAreUnitedWithoutDisplay) {
    UserModel user;
    user.allowedChannels = {QStringLiteral("SERVICE")};
    DeviceModel device;
    device.id = QStringLiteral("d1");
    device.allowedChannels = {QStringLiteral("BAR")};
    EXPECT_EQ(
        PageRefreshRegistry::effectiveChannels(AuthStateAuthenticatedUser{user, QStringLiteral("t"), {}, {}}),
        ChannelSet{QStringLiteral("SERVICE")});
    AuthStateAuthenticatedDeviceOperator op;
    op.user = user;
    op.device = device;
    EXPECT_EQ(PageRefreshRegistry::effectiveChannels(op),
              (ChannelSet{QStringLiteral("SERVICE"), QStringLiteral("BAR")}));
    // A pending device gets no channels although its own list holds BAR; a device's channels count
    // only together with an operator.
    EXPECT_TRUE(PageRefreshRegistry::effectiveChannels(
                    AuthStateAuthenticatedDevicePending{device, QStringLiteral("t"), {}})
                    .isEmpty());
    EXPECT_TRUE(PageRefreshRegistry::effectiveChannels(AuthStateUnauthenticated{}).isEmpty());
}

}  // namespace
}  // namespace tavik
