#pragma once

#include "platform/time/timer.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>
#include <memory>

namespace tavik {

// The application's source of time: wall-clock instants, a monotonic reading for measuring
// durations, timers and awaitable delays. Everything that waits goes through it, so that tests
// can swap in a FakeClock and move time forward without waiting.
class Clock {
  public:
    virtual ~Clock() = default;

    // The current instant, in UTC.
    virtual QDateTime now() const = 0;
    // Milliseconds since an arbitrary origin; never goes backwards, unaffected by wall-clock changes.
    virtual std::chrono::milliseconds monotonic() const = 0;

    // A stopped timer owned by `owner` (its QObject parent): it is deleted, and so stops, when
    // the owner is destroyed. `owner` must not be null.
    Timer* createTimer(QObject* owner, TimerMode mode, std::chrono::milliseconds interval,
                       Timer::Callback callback = {});
    // A stopped timer owned by the caller.
    std::unique_ptr<Timer> createTimer(TimerMode mode, std::chrono::milliseconds interval,
                                       Timer::Callback callback = {});

    // Resumes the awaiting coroutine after `duration`. Check that what the coroutine uses is still
    // alive after the co_await.
    QCoro::Task<> delay(std::chrono::milliseconds duration);

  protected:
    virtual std::unique_ptr<Timer> makeTimer(TimerMode mode, std::chrono::milliseconds interval) = 0;
};

}  // namespace tavik
