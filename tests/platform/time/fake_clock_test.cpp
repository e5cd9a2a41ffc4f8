/*
 * Exercises a clock whose monotonic time moves when a test calls advance, so timers and awaited
 * delays fire inside that call, without an event loop. A timer gets an owner, a mode, an interval
 * and a callback from the clock, and waits for start. An advance stops at each due time on its
 * way, so a callback reads the moment its timer was due and may itself start, stop or delete
 * timers. The owner decides how long a timer lives, and either the owner or the clock may go
 * first.
 */
#include "platform/time/fake_clock.h"
#include "platform/async/launch.h"
#include "platform/async/unhandled_exception.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <stdexcept>

using namespace std::chrono_literals;

namespace tavik {
namespace {

// Records what fired, and the fake time at which it fired.
struct FiringLog {
    // Held by reference and read when a callback fires, so the clock must outlive the callbacks.
    const FakeClock& clock;
    QStringList entries;

    // The callback captures this, so the log must stay in place while its timers can fire. A timer
    // named a1 firing at 100 ms adds "a1@100".
    Timer::Callback record(const QString& name) {
        return [this, name] { entries << name + u'@' + QString::number(clock.monotonic().count()); };
    }
};

TEST(FakeClockTest, FiresDueTimersInDueOrderThenStartOrder) {
    FakeClock clock;
    QObject owner;
    FiringLog log{clock, {}};
    clock.createTimer(&owner, TimerMode::SingleShot, 300ms, log.record("c"))->start();
    clock.createTimer(&owner, TimerMode::SingleShot, 100ms, log.record("a1"))->start();
    clock.createTimer(&owner, TimerMode::SingleShot, 100ms, log.record("a2"))->start();
    // Due at 120, 240 and 360 ms; the third tick lies beyond the 300 ms advance.
    clock.createTimer(&owner, TimerMode::Repeating, 120ms, log.record("r"))->start();
    clock.createTimer(&owner, TimerMode::SingleShot, 301ms, log.record("late"))->start();

    clock.advance(300ms);

    EXPECT_EQ(log.entries, (QStringList{"a1@100", "a2@100", "r@120", "r@240", "c@300"}));
    EXPECT_EQ(clock.monotonic(), 300ms);
    // At 300 ms the next due timer is "late" at 301 ms, ahead of the repeating one at 360 ms.
    EXPECT_EQ(clock.nextTimeout(), 1ms);
    clock.advance(1ms);
    EXPECT_EQ(log.entries.last(), "late@301");
}

TEST(FakeClockTest, TimersStartedByCallbacksWithinTheSpanFireToo) {
    FakeClock clock;
    QObject owner;
    FiringLog log{clock, {}};
    Timer* second = clock.createTimer(&owner, TimerMode::SingleShot, 50ms, log.record("second"));
    Timer* third = clock.createTimer(&owner, TimerMode::SingleShot, 0ms, log.record("third"));
    Timer* beyond = clock.createTimer(&owner, TimerMode::SingleShot, 1000ms, log.record("beyond"));
    Timer* first = clock.createTimer(&owner, TimerMode::SingleShot, 100ms, [&] {
        log.record("first")();
        second->start();
        third->start();  // due right now: runs before time moves on
        beyond->start();
    });
    first->start();

    clock.advance(1s);

    // The order follows due times, not start order: third was started after second, but is due at
    // 100 ms against 150 ms.
    EXPECT_EQ(log.entries, (QStringList{"first@100", "third@100", "second@150"}));
    EXPECT_TRUE(beyond->isActive());
    EXPECT_EQ(beyond->remaining(), 100ms);  // started at 100 ms for 1 s
}

TEST(FakeClockTest, NowFollowsTheFiredTimerAndSetNowLeavesTimersAlone) {
    FakeClock clock(QDateTime(QDate(2025, 3, 30), QTime(0, 59, 59), Qt::UTC));
    QObject owner;
    QDateTime seen;
    Timer* timer = clock.createTimer(&owner, TimerMode::SingleShot, 1500ms, [&] { seen = clock.now(); });
    timer->start();

    clock.advance(2s);
    // 00:59:59 plus 1.5 s gives 01:00:00.500, although the advance runs on to 01:00:01: the
    // callback sees its own due time, not the end of the span.
    EXPECT_EQ(seen, QDateTime(QDate(2025, 3, 30), QTime(1, 0, 0, 500), Qt::UTC));
    EXPECT_EQ(clock.now().timeSpec(), Qt::UTC);

    timer->start();
    // Moving the wall clock by years leaves monotonic time at 2 s, and the timer stays due at 3500
    // ms. The next advance ends at 3499 ms, one short.
    clock.setNow(QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(clock.monotonic(), 2s);
    EXPECT_EQ(timer->remaining(), 1500ms);
    clock.advance(1499ms);
    EXPECT_TRUE(timer->isActive());
}

TEST(FakeClockTest, RestartStopAndIntervalChanges) {
    FakeClock clock;
    QObject owner;
    int fired = 0;
    Timer* debounce = clock.createTimer(&owner, TimerMode::SingleShot, 300ms, [&] { ++fired; });

    // Each restart pushes the timeout back, as a debounce needs.
    debounce->start();
    clock.advance(200ms);
    // The first start was due at 300 ms; this one, at 200 ms, moves that to 500 ms. Nothing fires
    // at 400 ms, and the last 100 ms reach it.
    debounce->start();
    clock.advance(200ms);
    EXPECT_EQ(fired, 0);
    clock.advance(100ms);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(debounce->isActive());

    debounce->start();
    debounce->stop();
    clock.advance(1s);
    EXPECT_EQ(fired, 1);

    // A single-shot timer may restart itself from its callback, with a new interval.
    int retries = 0;
    Timer* retry = clock.createTimer(&owner, TimerMode::SingleShot, 2s);
    retry->setCallback([&] {
        if (++retries < 3) {
            // The interval given to start also becomes the timer's interval, so doubling it gives
            // 4 s and then 8 s. The third run comes 2 + 4 + 8 = 14 s after the first start and
            // does not restart.
            retry->start(retry->interval() * 2);
        }
    });
    retry->start();
    clock.advance(2s + 4s + 8s - 1ms);
    EXPECT_EQ(retries, 2);
    clock.advance(1ms);
    EXPECT_EQ(retries, 3);
    EXPECT_EQ(clock.activeTimerCount(), 0);

    // A repeating timer stopped from its own callback fires no more.
    int ticks = 0;
    Timer* poll = clock.createTimer(&owner, TimerMode::Repeating, 3s);
    poll->setCallback([&] {
        if (++ticks == 2) {
            poll->stop();
        }
    });
    poll->start();
    // A minute has room for twenty ticks of 3 s, but the stop at the second, after 6 s, must
    // cancel the rest of this same advance.
    clock.advance(1min);
    EXPECT_EQ(ticks, 2);
}

TEST(FakeClockTest, OwnerDestroyedStopsItsTimers) {
    FakeClock clock;
    int fired = 0;
    auto* owner = new QObject;
    // The QPointer turns null when the timer is destroyed, which shows that the owner takes the
    // timer with it and does not merely stop it.
    QPointer<Timer> timer = clock.createTimer(owner, TimerMode::Repeating, 1s, [&] { ++fired; });
    timer->start();
    clock.advance(1s);
    ASSERT_EQ(fired, 1);

    delete owner;
    EXPECT_TRUE(timer.isNull());
    EXPECT_EQ(clock.activeTimerCount(), 0);
    clock.advance(10s);
    EXPECT_EQ(fired, 1);
}

TEST(FakeClockTest, OwnerDestroyedByAnEarlierCallbackInTheSameAdvance) {
    FakeClock clock;
    QObject keeper;
    auto* page = new QObject;
    bool pageTimerFired = false;
    // Due at 200 ms, but its owner is deleted at 100 ms within the same advance, so the clock must
    // not go on using a timer it picked out beforehand.
    clock.createTimer(page, TimerMode::SingleShot, 200ms, [&] { pageTimerFired = true; })->start();
    clock.createTimer(&keeper, TimerMode::SingleShot, 100ms, [&] { delete page; })->start();
    // The timer deletes itself with its owner while it runs.
    Timer* selfDeleting = nullptr;
    auto* selfOwner = new QObject;
    // Deleting the owner destroys the timer whose callback is still running, so the clock must not
    // touch the timer afterwards, not even to schedule its next repeat.
    selfDeleting = clock.createTimer(selfOwner, TimerMode::Repeating, 50ms, [&] { delete selfOwner; });
    selfDeleting->start();

    clock.advance(1s);

    EXPECT_FALSE(pageTimerFired);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(FakeClockTest, TimersOutlivingTheClockAreInert) {
    QObject owner;
    Timer* timer = nullptr;
    {
        // The clock dies at the end of this block while the timer lives on with its owner. Later
        // calls on the timer must not reach the destroyed clock.
        FakeClock clock;
        timer = clock.createTimer(&owner, TimerMode::Repeating, 1s, [] {});
        timer->start();
    }
    timer->stop();
    timer->start();
    EXPECT_EQ(timer->remaining(), 0ms);
}

TEST(FakeClockTest, AwaitedDelaysResumeWhenTimeReachesThem) {
    FakeClock clock;
    QObject owner;
    QStringList resumed;
    // A retry loop with a doubling back-off, as the reconnect logic does.
    launch(&owner, [&]() -> QCoro::Task<> {
        // The waits are 2, 4 and 8 s, so the coroutine resumes at 2, 6 and 14 s; the loop ends
        // when wait reaches 16 s.
        for (std::chrono::milliseconds wait = 2s; wait <= 8s; wait *= 2) {
            co_await clock.delay(wait);
            resumed << QString::number(clock.monotonic().count());
        }
    });

    clock.advance(1999ms);
    EXPECT_TRUE(resumed.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(resumed, QStringList{"2000"});
    // The later delays are started by the resumed coroutine, within this span.
    clock.advance(20s);
    EXPECT_EQ(resumed, (QStringList{"2000", "6000", "14000"}));
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(FakeClockTest, ZeroDelayResumesOnAdvanceOfZero) {
    FakeClock clock;
    bool resumed = false;
    launch(nullptr, [&]() -> QCoro::Task<> {
        co_await clock.delay(0ms);
        resumed = true;
    });
    EXPECT_FALSE(resumed);  // never synchronously: callers can rely on a suspension point
    clock.advance(0ms);
    EXPECT_TRUE(resumed);
}

TEST(FakeClockTest, ExceptionInTimerCallbackGoesToTheHandler) {
    QStringList reports;
    const UnhandledExceptionHandler previous =
        setUnhandledExceptionHandler([&](std::exception_ptr error, const QString& context) {
            reports << context + u": " + describeException(error);
        });
    FakeClock clock;
    QObject owner;
    int ticks = 0;
    clock
        .createTimer(&owner, TimerMode::Repeating, 1s,
                     [&] {
                         ++ticks;
                         throw std::runtime_error("boom");
                     })
        ->start();

    clock.advance(2s);
    // Put back before reports goes out of scope, since the handler holds a reference to it.
    setUnhandledExceptionHandler(previous);

    EXPECT_EQ(ticks, 2);  // the timer keeps running
    EXPECT_EQ(reports, (QStringList{"QObject timer: boom", "QObject timer: boom"}));
}

}  // namespace
}  // namespace tavik
