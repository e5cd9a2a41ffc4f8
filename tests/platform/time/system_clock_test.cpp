/*
 * Runs the real clock on Qt's event loop. Timers and delays need that loop to fire, and it turns
 * only inside waitUntil, so a test can first check a flag or delete an owner without racing them.
 */
#include "platform/time/system_clock.h"
#include "platform/async/launch.h"

#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>

using namespace std::chrono_literals;

namespace tavik {
namespace {

// These run on the real event loop; they check behaviour, not timing.

TEST(SystemClockTest, NowIsUtcAndMonotonicNeverGoesBack) {
    SystemClock clock;
    EXPECT_EQ(clock.now().timeSpec(), Qt::UTC);
    const auto first = clock.monotonic();
    EXPECT_LE(first, clock.monotonic());
}

TEST(SystemClockTest, DelayResumesOnTheEventLoop) {
    SystemClock clock;
    bool resumed = false;
    launch(nullptr, [&]() -> QCoro::Task<> {
        co_await clock.delay(5ms);
        co_await clock.delay(0ms);
        resumed = true;
    });
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(test::waitUntil([&] { return resumed; }));
}

TEST(SystemClockTest, TimersStopWithTheirOwnerAndMayDeleteThemselves) {
    SystemClock clock;
    int ownerlessTicks = 0;
    auto* owner = new QObject;
    clock.createTimer(owner, TimerMode::Repeating, 1ms, [&] { ++ownerlessTicks; })->start();
    delete owner;

    auto* selfOwner = new QObject;
    QPointer<QObject> watch(selfOwner);
    Timer* timer = clock.createTimer(selfOwner, TimerMode::Repeating, 1ms, [&] { delete selfOwner; });
    timer->start();
    // The 1 ms may already have passed without the loop running, so zero is a valid answer here.
    EXPECT_GT(timer->remaining(), -1ms);

    EXPECT_TRUE(test::waitUntil([&] { return watch.isNull(); }));
    // This owner was deleted before the loop first ran, so its timer had no chance to tick.
    EXPECT_EQ(ownerlessTicks, 0);
}

}  // namespace
}  // namespace tavik
