#pragma once

#include "platform/time/clock.h"

#include <QList>

#include <cstdint>

namespace tavik {

class FakeTimer;

// A clock for tests: time stands still until advance() moves it. advance() fires the timers that
// fall due within the span, earliest first (timers due at the same instant in the order they
// were started), with the clock set to each one's due time while it runs; timers started by
// those callbacks fire too when they fall within the span. Awaited delays resume the same way.
class FakeClock final : public Clock {
  public:
    // Starts at 2025-01-06 09:00 UTC (a Monday) unless told otherwise.
    explicit FakeClock(QDateTime start = {});
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    QDateTime now() const override;
    std::chrono::milliseconds monotonic() const override;

    // Moves time forward by `duration` (zero fires what is already due).
    void advance(std::chrono::milliseconds duration);
    // Sets the wall clock, as when the user changes the system time: the monotonic reading and
    // the timers are unaffected.
    void setNow(const QDateTime& instant);

    // Timers currently running.
    int activeTimerCount() const;
    // Time until the next timer falls due, if any is running.
    std::optional<std::chrono::milliseconds> nextTimeout() const;

  protected:
    std::unique_ptr<Timer> makeTimer(TimerMode mode, std::chrono::milliseconds interval) override;

  private:
    friend class FakeTimer;
    FakeTimer* nextDue(std::chrono::milliseconds limit) const;

    QDateTime wallOrigin_;  // wall time at monotonic zero
    std::chrono::milliseconds monotonic_{0};
    std::uint64_t nextSequence_ = 0;
    QList<FakeTimer*> timers_;
    bool advancing_ = false;
};

}  // namespace tavik
