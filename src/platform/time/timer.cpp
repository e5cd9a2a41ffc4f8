#include "platform/time/timer.h"

#include "platform/async/unhandled_exception.h"

#include <QPointer>

#include <algorithm>

namespace tavik {

Timer::Timer(TimerMode mode, std::chrono::milliseconds interval)
    : mode_(mode), interval_(std::max(interval, std::chrono::milliseconds::zero())) {}

void Timer::start() {
    if (active_) {
        disarm();
    }
    active_ = true;
    arm(interval_);
}

void Timer::start(std::chrono::milliseconds interval) {
    interval_ = std::max(interval, std::chrono::milliseconds::zero());
    start();
}

void Timer::stop() {
    if (active_) {
        active_ = false;
        disarm();
    }
}

void Timer::setInterval(std::chrono::milliseconds interval) {
    interval_ = std::max(interval, std::chrono::milliseconds::zero());
    if (active_ && mode_ == TimerMode::Repeating) {
        start();
    }
}

std::chrono::milliseconds Timer::remaining() const {
    return active_ ? std::max(timeLeft(), std::chrono::milliseconds::zero())
                   : std::chrono::milliseconds::zero();
}

void Timer::fire() {
    if (!active_) {
        return;
    }
    if (mode_ == TimerMode::SingleShot) {
        active_ = false;
        disarm();
    }
    const QPointer<Timer> alive(this);
    // A copy: the callback may replace itself or delete this timer.
    const Callback callback = callback_;
    if (callback) {
        try {
            callback();
        } catch (...) {
            const QObject* owner = alive ? alive->parent() : nullptr;
            reportUnhandledException(std::current_exception(),
                                     owner ? QString::fromLatin1(owner->metaObject()->className()) + u" timer"
                                           : QStringLiteral("timer"));
        }
    }
    if (alive) {
        Q_EMIT timeout();
    }
}

}  // namespace tavik
