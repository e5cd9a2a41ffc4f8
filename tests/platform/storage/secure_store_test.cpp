#include "core/observability/log_capture.h"
#include "platform/async/launch.h"
#include "platform/storage/in_memory_secure_store.h"
#include "platform/storage/keychain_secure_store.h"
#include "platform/time/fake_clock.h"
#include "platform/time/system_clock.h"

#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace std::chrono_literals;

namespace tavik {
namespace {

using test::runTask;

// The secure store's warnings.
QStringList secureStoreWarnings(const test::LogCapture& log) {
    return log.lines(QtWarningMsg).filter(u"Secure store");
}

// A round trip every secure store must pass.
void expectRoundTrip(SecureStore& store) {
    EXPECT_EQ(runTask(store.read("tavik.test.token")), std::nullopt);
    runTask(store.write("tavik.test.token", "sécret-1"));
    runTask(store.write("tavik.test.other", ""));
    EXPECT_EQ(runTask(store.read("tavik.test.token")), "sécret-1");
    runTask(store.write("tavik.test.token", "sécret-2"));
    EXPECT_EQ(runTask(store.read("tavik.test.token")), "sécret-2");
    EXPECT_EQ(runTask(store.read("tavik.test.other")), "");
    runTask(store.remove("tavik.test.token"));
    runTask(store.remove("tavik.test.token"));  // removing a missing key is fine
    runTask(store.remove("tavik.test.other"));
    EXPECT_EQ(runTask(store.read("tavik.test.token")), std::nullopt);
}

TEST(SecureStoreTest, InMemoryRoundTrip) {
    InMemorySecureStore store;
    expectRoundTrip(store);
}

TEST(SecureStoreTest, KeyringStoreWorksWithOrWithoutAKeyring) {
    // No keyring runs on the test machines: the store must fall back without hanging. Where one
    // does run, this is a plain round trip under a test service name.
    const test::LogCapture log;
    KeychainSecureStore store(std::make_shared<SystemClock>(), 2s, "TavikTest");
    expectRoundTrip(store);
    EXPECT_EQ(secureStoreWarnings(log).size(), store.usingMemoryFallback() ? 1 : 0)
        << log.all().toStdString();
}

TEST(SecureStoreTest, KeyringThatDoesNotAnswerFallsBackAfterTheTimeout) {
    const test::LogCapture log;
    const auto clock = std::make_shared<FakeClock>();
    KeychainSecureStore store(clock, 3s, "TavikTest");
    std::optional<std::optional<QString>> first;
    bool written = false;
    std::optional<QString> readBack;
    // Started together: the second waits for the first, and its time-out runs only once it
    // reaches the keyring.
    launch(nullptr, [&]() -> QCoro::Task<> { first = co_await store.read("tavik.test.token"); });
    launch(nullptr, [&]() -> QCoro::Task<> {
        co_await store.write("tavik.test.token", "abc");
        written = true;
        readBack = co_await store.read("tavik.test.token");
    });

    // Before the event loop runs the keyring cannot have answered; time passes without it.
    clock->advance(2999ms);
    EXPECT_FALSE(first.has_value());
    clock->advance(1ms);

    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, std::nullopt);
    EXPECT_TRUE(written);
    EXPECT_EQ(readBack, "abc");
    EXPECT_TRUE(store.usingMemoryFallback());
    const QStringList warnings = secureStoreWarnings(log);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(u"tavik | ")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(u"no answer within 3000 ms")) << warnings[0].toStdString();
    EXPECT_FALSE(log.all().contains(u"abc"));

    // The keyring's late answer, if any, changes nothing.
    test::runEventsFor(50ms);
    EXPECT_EQ(runTask(store.read("tavik.test.token")), "abc");
    EXPECT_EQ(secureStoreWarnings(log).size(), 1);
}

}  // namespace
}  // namespace tavik
