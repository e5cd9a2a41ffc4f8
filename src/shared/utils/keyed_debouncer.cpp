/*
 * Keeps one single-shot timer per tag in `timers_`: debounce replaces the tag's timer, and the
 * entry goes when the timer fires or is cancelled, which is what isPending reports.
 */
#include "shared/utils/keyed_debouncer.h"

#include "platform/time/clock.h"
#include "platform/time/timer.h"

namespace tavik {

KeyedDebouncer::KeyedDebouncer(std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)) {}

KeyedDebouncer::~KeyedDebouncer() {
    cancelAll();
}

void KeyedDebouncer::debounce(const QString& tag, std::chrono::milliseconds delay,
                              std::function<void()> action) {
    cancel(tag);
    // The timer is dropped before the action runs, so the action may debounce again under its tag.
    Timer* timer = clock_->createTimer(this, TimerMode::SingleShot, delay);
    timer->setCallback([this, tag, timer, action = std::move(action)] {
        // Only this timer's own entry is removed; one filed since under the same tag stays
        // pending.
        if (timers_.value(tag) == timer) {
            timers_.remove(tag);
        }
        // Deletion waits for the event loop, because the timer is still running this callback.
        timer->deleteLater();
        action();
    });
    timers_.insert(tag, timer);
    timer->start();
}

void KeyedDebouncer::cancel(const QString& tag) {
    // take() gives null for an unknown tag, so cancelling one does nothing.
    if (Timer* timer = timers_.take(tag)) {
        timer->stop();
        timer->deleteLater();
    }
}

void KeyedDebouncer::cancelAll() {
    for (Timer* timer : std::as_const(timers_)) {
        timer->stop();
        timer->deleteLater();
    }
    timers_.clear();
}

bool KeyedDebouncer::isPending(const QString& tag) const {
    return timers_.contains(tag);
}

}  // namespace tavik
