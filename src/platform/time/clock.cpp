#include "platform/time/clock.h"

#include "platform/async/one_shot.h"

namespace tavik {

Timer* Clock::createTimer(QObject* owner, TimerMode mode, std::chrono::milliseconds interval,
                          Timer::Callback callback) {
    Q_ASSERT(owner != nullptr);
    std::unique_ptr<Timer> timer = createTimer(mode, interval, std::move(callback));
    timer->setParent(owner);
    return timer.release();
}

std::unique_ptr<Timer> Clock::createTimer(TimerMode mode, std::chrono::milliseconds interval,
                                          Timer::Callback callback) {
    std::unique_ptr<Timer> timer = makeTimer(mode, interval);
    timer->setCallback(std::move(callback));
    return timer;
}

QCoro::Task<> Clock::delay(std::chrono::milliseconds duration) {
    OneShot<bool> elapsed;
    // The timer lives in this coroutine's frame; it is destroyed once the coroutine has resumed,
    // outside of the timer's own callback bookkeeping (Timer::fire copes with that).
    const std::unique_ptr<Timer> timer =
        createTimer(TimerMode::SingleShot, duration, [elapsed] { elapsed.resolve(true); });
    timer->start();
    co_await elapsed;
}

}  // namespace tavik
