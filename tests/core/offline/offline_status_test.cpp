#include "core/offline/offline_status_controller.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tavik {
namespace {

using test::StandInBackend;
using test::StandInResponse;
using test::waitUntil;

// The provider below is a namespace-level constant and cannot reach the fixture, so the address
// passes through this global. It is read when the lambda runs, which is why SetUp assigns it
// before listening.
QUrl g_baseUrl;

const NotifierProvider<OfflineStatusController> statusProvider{
    "statusProvider",
    [] { return std::make_shared<OfflineStatusController>([](Ref&) { return g_baseUrl; }); }};

class OfflineStatusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_baseUrl = backend.baseUrl();
        subscription = container.listen(statusProvider, [this](bool offline) { changes.append(offline); });
    }
    bool offline() const { return container.read(statusProvider); }
    int probes() const { return backend.count("GET", "/livez"); }

    StandInBackend backend;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Declared after clock, which it hands out in place of the real one, and so destroyed before
    // both the clock and the backend.
    ProviderContainer container{{clockProvider.overrideWithValue(clock)}};
    ProviderSubscription subscription;
    QList<bool> changes;
};

TEST_F(OfflineStatusTest, ProbesAfterOneSecondThenEveryTwelve) {
    backend.on("GET", "/livez", StandInResponse::empty(500));
    EXPECT_FALSE(offline());
    // One millisecond short of the first probe. The event loop then runs briefly, so that a
    // request sent too early would be counted.
    clock->advance(999ms);
    test::runEventsFor(20ms);
    EXPECT_EQ(probes(), 0);
    clock->advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return offline(); }));
    const test::RecordedRequest* probe = backend.lastRequest("GET", "/livez");
    EXPECT_EQ(probe->path, QStringLiteral("/api/livez"));
    EXPECT_FALSE(probe->hasHeader("Authorization"));
    EXPECT_FALSE(probe->hasHeader("X-Device-Id"));

    backend.on("GET", "/livez", StandInResponse::json(QJsonObject{{"status", "ok"}}));
    clock->advance(11s);  // 12 s after creation
    ASSERT_TRUE(waitUntil([&] { return !offline(); }));
    clock->advance(12s);
    ASSERT_TRUE(backend.waitForRequests("GET", "/livez", 3));
    // The third probe succeeds like the second. This pause lets its answer be handled before the
    // recorded changes are compared.
    test::runEventsFor(30ms);
    EXPECT_EQ(changes, (QList<bool>{true, false}));  // an unchanged outcome tells nobody
}

TEST_F(OfflineStatusTest, FailedProbeIsNotRetried) {
    backend.on("GET", "/livez", StandInResponse::empty(503));
    clock->advance(1s);
    ASSERT_TRUE(waitUntil([&] { return offline(); }));
    test::runEventsFor(100ms);
    // The clock has stayed at one second since the probe, so a second request could only be an
    // immediate retry.
    EXPECT_EQ(probes(), 1);
}

TEST_F(OfflineStatusTest, ReportedNetworkErrorGoesOfflineAtOnceAndProbesTwoSecondsLater) {
    backend.on("GET", "/livez", StandInResponse::empty(204));
    container.notifier(statusProvider).reportNetworkError();
    EXPECT_TRUE(offline());
    container.notifier(statusProvider).reportNetworkError();
    // The second report finds the flag already set, so the listener hears of it only once.
    EXPECT_EQ(changes, QList<bool>{true});
    clock->advance(2s);  // the first probe (1 s) and the one 2 s after the report
    ASSERT_TRUE(waitUntil([&] { return !offline(); }));
    EXPECT_EQ(changes, (QList<bool>{true, false}));
}

// An answer to a probe sent before a newer observation never overrides it.
TEST_F(OfflineStatusTest, AStaleAnswerNeverWins) {
    backend.onSequence("GET", "/livez",
                       {StandInResponse::empty(204).heldUntilReleased(), StandInResponse::empty(500)});
    clock->advance(1s);
    ASSERT_TRUE(backend.waitForHeld(1));
    container.notifier(statusProvider).reportNetworkError();
    clock->advance(2s);
    ASSERT_TRUE(backend.waitForRequests("GET", "/livez", 2));
    // Lets the 500 be handled while the first probe's 204 is still held back, so that the answers
    // arrive in the opposite order to the requests.
    test::runEventsFor(50ms);
    backend.releaseHeld();
    test::runEventsFor(100ms);
    // The released 204 would mean online, but its probe was sent before both the report and the
    // 500. The flag stays set, with no brief switch to online among the recorded changes.
    EXPECT_TRUE(offline());
    EXPECT_EQ(changes, QList<bool>{true});
}

}  // namespace
}  // namespace tavik
