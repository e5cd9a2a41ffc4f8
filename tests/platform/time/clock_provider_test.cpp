/*
 * Checks that a container serves one shared SystemClock on repeated reads, and that a clock passed
 * as an override when the container is built is served in its place.
 */
#include "platform/time/clock_provider.h"
#include "platform/state/provider_container.h"
#include "platform/time/fake_clock.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(ClockProviderTest, ServesOneSystemClockUnlessOverridden) {
    ProviderContainer container;
    const std::shared_ptr<Clock> clock = container.read(clockProvider);
    EXPECT_NE(dynamic_cast<SystemClock*>(clock.get()), nullptr);
    EXPECT_EQ(container.read(clockProvider), clock);

    const auto fake = std::make_shared<FakeClock>();
    ProviderContainer overridden({clockProvider.overrideWithValue(fake)});
    EXPECT_EQ(overridden.read(clockProvider), fake);
}

}  // namespace
}  // namespace tavik
