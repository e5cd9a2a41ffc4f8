#include <gtest/gtest.h>

#include "core/printing/printer_service_provider.h"
#include "core/terminal/tap_to_pay_providers.h"
#include "platform/state/provider_container.h"
#include "platform/terminal/simulated_card_terminal.h"
#include "platform/time/fake_clock.h"

namespace tavik {
namespace {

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

}  // namespace
}  // namespace tavik
