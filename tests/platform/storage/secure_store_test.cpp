#include "await_task.h"
#include "platform/async/launch.h"
#include "platform/storage/in_memory_secure_store.h"
#include "platform/storage/keychain_secure_store.h"
#include "platform/time/fake_clock.h"
#include "platform/time/system_clock.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace std::chrono_literals;

namespace tavik {
namespace {

using test::awaitTask;

// Counts the secure store's warnings while it is installed.
struct WarningCapture {
    static inline QStringList lines;
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg && message.startsWith(u"Secure store")) {
            lines << message;
        }
    }
    WarningCapture() {
        lines.clear();
        previous_ = qInstallMessageHandler(handler);
    }
    ~WarningCapture() { qInstallMessageHandler(previous_); }

  private:
    QtMessageHandler previous_;
};

// A round trip every secure store must pass.
void expectRoundTrip(SecureStore& store) {
    EXPECT_EQ(awaitTask(store.read("tavik.test.token")), std::nullopt);
    awaitTask(store.write("tavik.test.token", "sécret-1"));
    awaitTask(store.write("tavik.test.other", ""));
    EXPECT_EQ(awaitTask(store.read("tavik.test.token")), "sécret-1");
    awaitTask(store.write("tavik.test.token", "sécret-2"));
    EXPECT_EQ(awaitTask(store.read("tavik.test.token")), "sécret-2");
    EXPECT_EQ(awaitTask(store.read("tavik.test.other")), "");
    awaitTask(store.remove("tavik.test.token"));
    awaitTask(store.remove("tavik.test.token"));  // removing a missing key is fine
    awaitTask(store.remove("tavik.test.other"));
    EXPECT_EQ(awaitTask(store.read("tavik.test.token")), std::nullopt);
}

TEST(SecureStoreTest, InMemoryRoundTrip) {
    InMemorySecureStore store;
    expectRoundTrip(store);
}

TEST(SecureStoreTest, KeyringStoreWorksWithOrWithoutAKeyring) {
    // No keyring runs on the test machines: the store must fall back without hanging. Where one
    // does run, this is a plain round trip under a test service name.
    WarningCapture warnings;
    SystemClock clock;
    KeychainSecureStore store(clock, 2s, "TavikTest");
    expectRoundTrip(store);
    EXPECT_EQ(warnings.lines.size(), store.usingMemoryFallback() ? 1 : 0)
        << warnings.lines.join('\n').toStdString();
}

TEST(SecureStoreTest, KeyringThatDoesNotAnswerFallsBackAfterTheTimeout) {
    WarningCapture warnings;
    FakeClock clock;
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
    clock.advance(2999ms);
    EXPECT_FALSE(first.has_value());
    clock.advance(1ms);

    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, std::nullopt);
    EXPECT_TRUE(written);
    EXPECT_EQ(readBack, "abc");
    EXPECT_TRUE(store.usingMemoryFallback());
    ASSERT_EQ(warnings.lines.size(), 1);
    EXPECT_TRUE(warnings.lines[0].contains(u"no answer within 3000 ms")) << warnings.lines[0].toStdString();
    EXPECT_FALSE(warnings.lines[0].contains(u"abc"));

    // The keyring's late answer, if any, changes nothing.
    QTest::qWait(50);
    EXPECT_EQ(awaitTask(store.read("tavik.test.token")), "abc");
    EXPECT_EQ(warnings.lines.size(), 1);
}

}  // namespace
}  // namespace tavik
