/*
 * Checks that a provider container serves the system implementation of the OS services by default,
 * and that a container built with an override hands out the very instance it was given.
 */
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "platform/os/system_os_services.h"
#include "platform/state/provider_container.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(OsServicesProviderTest, ServesTheDesktopUnlessOverridden) {
    ProviderContainer container;
    EXPECT_NE(dynamic_cast<SystemOsServices*>(container.read(osServicesProvider).get()), nullptr);

    const auto recording = std::make_shared<RecordingOsServices>();
    ProviderContainer overridden({osServicesProvider.overrideWithValue(recording)});
    EXPECT_EQ(overridden.read(osServicesProvider), recording);
}

}  // namespace
}  // namespace tavik
