/*
 * Keeps a simulated time and runs timers against it. Every FakeTimer enters itself in the clock's
 * list on construction and leaves it on destruction; starting one only stores a due time.
 * advance() repeatedly asks nextDue() for the earliest armed timer, moves the time there and fires
 * it. Wall time is derived from an origin plus the monotonic reading, so the two can be shifted
 * independently.
 */
#include "platform/time/fake_clock.h"

#include "platform/async/logging.h"

namespace tavik {

// A timer that only moves when its FakeClock advances.
class FakeTimer final : public Timer {
  public:
    FakeTimer(FakeClock* clock, TimerMode mode, std::chrono::milliseconds interval)
        : Timer(mode, interval), clock_(clock) {
        clock_->timers_.append(this);
    }

    ~FakeTimer() override {
        if (clock_ != nullptr) {
            clock_->timers_.removeOne(this);
        }
    }

    void detach() {
        clock_ = nullptr;
        armed_ = false;
    }

    bool armed() const { return armed_; }
    std::chrono::milliseconds due() const { return due_; }
    std::uint64_t sequence() const { return sequence_; }

    // Runs the timeout at its due time; a repeating timer is first scheduled again so that its
    // callback may stop or restart it.
    void fireDue() {
        // Counted from the due time rather than from the end of the advance, so ticks do not
        // drift: a 50 ms timer started at 0 fires at 50, 100, 150 and 200 within advance(200).
        if (mode() == TimerMode::Repeating) {
            // A zero interval would repeat forever within one advance(); 1 ms keeps time moving.
            schedule(due_ + std::max(interval(), std::chrono::milliseconds(1)));
        }
        // Comes last because the callback may delete this timer.
        fire();
    }

  protected:
    void arm(std::chrono::milliseconds interval) override {
        if (clock_ != nullptr) {
            // During a callback monotonic_ is the firing timer's due time, so a 20 ms timer
            // started by one due at 30 falls due at 50.
            schedule(clock_->monotonic_ + interval);
        }
    }
    void disarm() override { armed_ = false; }
    std::chrono::milliseconds timeLeft() const override {
        return armed_ && clock_ != nullptr ? due_ - clock_->monotonic_ : std::chrono::milliseconds::zero();
    }

  private:
    void schedule(std::chrono::milliseconds due) {
        due_ = due;
        // A fresh number on every start or repeat puts the timer behind those already scheduled
        // for the same instant.
        sequence_ = clock_->nextSequence_++;
        armed_ = true;
    }

    FakeClock* clock_;
    std::chrono::milliseconds due_{0};
    std::uint64_t sequence_ = 0;
    bool armed_ = false;
};

FakeClock::FakeClock(QDateTime start) {
    if (!start.isValid()) {
        start = QDateTime(QDate(2025, 1, 6), QTime(9, 0), Qt::UTC);
    }
    wallOrigin_ = start.toUTC();
}

FakeClock::~FakeClock() {
    // Timers may outlive the clock (owned by objects destroyed later); they just never fire.
    for (FakeTimer* timer : std::as_const(timers_)) {
        timer->detach();
    }
}

QDateTime FakeClock::now() const {
    return wallOrigin_.addMSecs(monotonic_.count());
}

std::chrono::milliseconds FakeClock::monotonic() const {
    return monotonic_;
}

void FakeClock::advance(std::chrono::milliseconds duration) {
    // A nested call would move time under the running loop, so it has no effect beyond the
    // warning.
    if (advancing_) {
        qCWarning(lcTavik) << "FakeClock::advance called from a timer callback; ignored";
        return;
    }
    advancing_ = true;
    const std::chrono::milliseconds target =
        monotonic_ + std::max(duration, std::chrono::milliseconds::zero());
    // The search starts afresh after each callback, which may have started, stopped or deleted
    // timers.
    while (FakeTimer* timer = nextDue(target)) {
        // Time never steps back for a timer whose due time has already passed.
        monotonic_ = std::max(monotonic_, timer->due());
        timer->fireDue();
    }
    // Covers the rest of the span: with a timer at 30, advance(100) runs it at 30 and ends at 100.
    monotonic_ = target;
    advancing_ = false;
}

void FakeClock::setNow(const QDateTime& instant) {
    // Moves the origin so that now() gives the instant: at monotonic 5000 ms, setting 10:00:00
    // puts the origin at 09:59:55.
    wallOrigin_ = instant.toUTC().addMSecs(-monotonic_.count());
}

int FakeClock::activeTimerCount() const {
    return static_cast<int>(std::count_if(timers_.cbegin(), timers_.cend(),
                                          [](const FakeTimer* timer) { return timer->armed(); }));
}

std::optional<std::chrono::milliseconds> FakeClock::nextTimeout() const {
    // The maximum as limit leaves no armed timer out.
    const FakeTimer* timer = nextDue(std::chrono::milliseconds::max());
    if (timer == nullptr) {
        return std::nullopt;
    }
    return std::max(timer->due() - monotonic_, std::chrono::milliseconds::zero());
}

std::unique_ptr<Timer> FakeClock::makeTimer(TimerMode mode, std::chrono::milliseconds interval) {
    return std::make_unique<FakeTimer>(this, mode, interval);
}

FakeTimer* FakeClock::nextDue(std::chrono::milliseconds limit) const {
    FakeTimer* best = nullptr;
    for (FakeTimer* timer : timers_) {
        if (!timer->armed() || timer->due() > limit) {
            continue;
        }
        if (best == nullptr || timer->due() < best->due() ||
            (timer->due() == best->due() && timer->sequence() < best->sequence())) {
            best = timer;
        }
    }
    return best;
}

}  // namespace tavik
