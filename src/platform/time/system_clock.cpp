#include "platform/time/system_clock.h"

#include <QAbstractEventDispatcher>
#include <QTimerEvent>

namespace tavik {
namespace {

// Drives a Timer with a plain QObject timer on the timer itself, so that deleting the Timer
// from its own callback leaves no other object mid-signal.
class SystemTimer final : public Timer {
  public:
    SystemTimer(TimerMode mode, std::chrono::milliseconds interval) : Timer(mode, interval) {}

  protected:
    void arm(std::chrono::milliseconds interval) override {
        timerId_ = startTimer(interval, Qt::PreciseTimer);
    }

    void disarm() override {
        if (timerId_ != 0) {
            killTimer(timerId_);
            timerId_ = 0;
        }
    }

    std::chrono::milliseconds timeLeft() const override {
        const auto* dispatcher = QAbstractEventDispatcher::instance(thread());
        if (timerId_ == 0 || dispatcher == nullptr) {
            return std::chrono::milliseconds::zero();
        }
        return std::chrono::milliseconds(
            const_cast<QAbstractEventDispatcher*>(dispatcher)->remainingTime(timerId_));
    }

    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() == timerId_) {
            fire();  // may delete this
        }
    }

  private:
    int timerId_ = 0;
};

}  // namespace

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTimeUtc();
}

std::chrono::milliseconds SystemClock::monotonic() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

std::unique_ptr<Timer> SystemClock::makeTimer(TimerMode mode, std::chrono::milliseconds interval) {
    return std::make_unique<SystemTimer>(mode, interval);
}

}  // namespace tavik
