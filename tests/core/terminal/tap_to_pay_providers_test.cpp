/*
 * Checks when tap to pay is offered and where its settings come from, by building containers with
 * chosen overrides. A SimulatedCardTerminal plays a platform that has a reader, a FakeClock
 * controls the time of the offline probes, and a StandInBackend answers the probe and settings
 * routes. Availability follows the terminal, "usable now" also needs the application to be online,
 * and the settings are fetched again when the restaurant id changes.
 */
#include <gtest/gtest.h>

#include "core/printing/printer_service_provider.h"
#include "core/terminal/tap_to_pay_providers.h"
#include "platform/state/provider_container.h"
#include "platform/terminal/simulated_card_terminal.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include "core/api/api_providers.h"

#include <QJsonObject>

namespace tavik {
namespace {

// Nothing is overridden, so it is the default terminal provider that reports no reader here.
TEST(TapToPayProviders, DesktopOffersNoTapToPay) {
    ProviderContainer container;
    EXPECT_FALSE(container.read(tapToPayAvailableProvider));
    // One service for the whole run.
    EXPECT_EQ(container.read(tapToPayServiceProvider), container.read(tapToPayServiceProvider));
    EXPECT_NE(container.read(printerServiceProvider), nullptr);
}

TEST(TapToPayProviders, AvailableWhereTheSdkHasAReader) {
    ProviderContainer container(
        {cardTerminalSdkProvider.overrideWithValue(std::make_shared<SimulatedCardTerminal>()),
         clockProvider.overrideWithValue(std::make_shared<FakeClock>())});
    EXPECT_TRUE(container.read(tapToPayAvailableProvider));
}

// Usable now only while the platform has a reader and the application is online; it follows the
// offline flag as it changes.
TEST(TapToPayProviders, UsableNowFollowsTheOfflineFlag) {
    test::StandInBackend backend;
    // This is the route the probe asks once the application is offline; the 204 brings it back
    // online.
    backend.on("GET", "/livez", test::StandInResponse::empty(204));
    ApiConfig config;
    config.baseUrl = backend.baseUrl();
    // Kept in a variable because the test moves this clock forward later.
    auto clock = std::make_shared<FakeClock>();
    ProviderContainer container(
        {apiConfigProvider.overrideWithValue(config), clockProvider.overrideWithValue(clock),
         cardTerminalSdkProvider.overrideWithValue(std::make_shared<SimulatedCardTerminal>())});
    // The listener records changes and not the starting value: the initial true is missing from
    // the final list, which is false, then true.
    QList<bool> seen;
    ProviderSubscription subscription =
        container.listen(tapToPayUsableNowProvider, [&seen](bool usable) { seen.append(usable); });
    EXPECT_TRUE(container.read(tapToPayUsableNowProvider));

    container.notifier(offlineStatusProvider).reportNetworkError();
    EXPECT_FALSE(container.read(tapToPayUsableNowProvider));

    clock->advance(std::chrono::seconds(2));  // the next probe is answered: online again
    // Moving the clock only triggers the probe. Its answer comes over HTTP through the event loop,
    // so the test has to wait for it.
    ASSERT_TRUE(test::waitUntil([&] { return container.read(tapToPayUsableNowProvider); }));
    EXPECT_EQ(seen, (QList<bool>{false, true}));
}

TEST(TapToPayProviders, NeverUsableWithoutReaderEvenOnline) {
    test::StandInBackend backend;
    backend.on("GET", "/livez", test::StandInResponse::empty(204));
    ApiConfig config;
    config.baseUrl = backend.baseUrl();
    ProviderContainer container({apiConfigProvider.overrideWithValue(config),
                                 clockProvider.overrideWithValue(std::make_shared<FakeClock>())});
    // Establishes that the application is online, so that the false below comes from the missing
    // reader.
    EXPECT_FALSE(container.read(offlineStatusProvider));
    EXPECT_FALSE(container.read(tapToPayUsableNowProvider));
}

// The restaurant's terminal settings come from the server for the current restaurant only.
TEST(TapToPayProviders, SettingsFollowTheCurrentRestaurant) {
    test::StandInBackend backend;
    backend.on("GET", "/terminal/restos/r1/settings",
               test::StandInResponse::json(QJsonObject{{"tap_to_pay_enabled", true},
                                                       {"onboarding_completed", true},
                                                       {"location_created", false},
                                                       {"stripe_test_mode", true}}));
    ApiConfig config;
    config.baseUrl = backend.baseUrl();
    // Lets the test change the restaurant without a login. The override captures it by reference,
    // so it has to be declared before the container and outlive it.
    const StateProvider<std::optional<QString>> restoId{"restoId",
                                                        [](Ref&) { return std::optional<QString>(); }};
    ProviderContainer container(
        {apiConfigProvider.overrideWithValue(config),
         clockProvider.overrideWithValue(std::make_shared<FakeClock>()),
         currentRestoIdProvider.overrideWith([&restoId](Ref& ref) { return ref.watch(restoId); })});
    Scope scope = container.scope();
    // Without a restaurant the task still completes, with an empty value, and no request reaches
    // the backend.
    std::optional<TerminalSettingsResp> none = test::runTask(scope.future(tapToPaySettingsProvider));
    EXPECT_FALSE(none.has_value());
    EXPECT_TRUE(backend.requests().isEmpty());

    // The override watches this value, so the update makes the settings provider start over, now
    // for r1.
    container.update(restoId, std::optional<QString>(QStringLiteral("r1")));
    std::optional<TerminalSettingsResp> settings = test::runTask(scope.future(tapToPaySettingsProvider));
    ASSERT_TRUE(settings.has_value());
    EXPECT_TRUE(settings->tapToPayEnabled);
    EXPECT_TRUE(settings->onboardingCompleted);
    EXPECT_FALSE(settings->locationCreated);
    EXPECT_TRUE(settings->stripeTestMode);
}

}  // namespace
}  // namespace tavik
