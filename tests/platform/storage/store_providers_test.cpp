/*
 * Checks which stores a container hands out by default and how overrides change that. The defaults
 * come from secureStoreProvider and preferenceStoreProvider when they are read. An override given
 * to the ProviderContainer constructor can replace a whole store, or just the clock that the
 * keyring store measures its time-out with.
 */
#include "core/observability/log_capture.h"
#include "platform/async/launch.h"
#include "platform/state/provider_container.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/in_memory_secure_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/storage/secure_store_provider.h"
#include "platform/time/fake_clock.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(StoreProvidersTest, DefaultsAreTheKeyringAndTheIniFile) {
    ProviderContainer container;
    EXPECT_NE(dynamic_cast<KeychainSecureStore*>(container.read(secureStoreProvider).get()), nullptr);
    // The raw pointer is used after this statement, so it relies on the container keeping the
    // store alive.
    const auto* preferences =
        dynamic_cast<IniPreferenceStore*>(container.read(preferenceStoreProvider).get());
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->filePath(), IniPreferenceStore::defaultFilePath());
    EXPECT_TRUE(preferences->filePath().endsWith(u"/preferences.ini"));
    // Under test, in Qt's test folder rather than the configuration of the user running the tests.
    EXPECT_TRUE(preferences->filePath().contains(u"/.qttest/")) << preferences->filePath().toStdString();
}

TEST(StoreProvidersTest, TheKeyringStoreTimesOutOnTheContainersClock) {
    const test::LogCapture log;
    const auto clock = std::make_shared<FakeClock>();
    ProviderContainer container({clockProvider.overrideWithValue(clock)});
    const std::shared_ptr<SecureStore> store = container.read(secureStoreProvider);
    // The outer optional tells whether the read has finished, the inner one is its answer, where
    // nullopt means no stored value.
    std::optional<std::optional<QString>> token;
    launch(nullptr, [&]() -> QCoro::Task<> { token = co_await store->read("tavik.test.token"); });

    // The event loop has not run since the launch, so the fake clock alone must end the read,
    // before advance returns.
    clock->advance(KeychainSecureStore::kDefaultTimeout);

    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(*token, std::nullopt);
}

TEST(StoreProvidersTest, TestsReplaceBothStores) {
    const auto secrets = std::make_shared<InMemorySecureStore>();
    const auto preferences = std::make_shared<InMemoryPreferenceStore>();
    ProviderContainer container({secureStoreProvider.overrideWithValue(secrets),
                                 preferenceStoreProvider.overrideWithValue(preferences)});
    EXPECT_EQ(container.read(secureStoreProvider), secrets);
    EXPECT_EQ(container.read(preferenceStoreProvider), preferences);
}

}  // namespace
}  // namespace tavik
