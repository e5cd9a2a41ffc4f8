#include "core/auth/keep_alive_service.h"

#include "platform/async/launch.h"

#include <algorithm>
#include <utility>

namespace tavik {

// Shared with the pending tick, so that a tick ending after the service is gone does nothing.
struct KeepAliveService::State {
    std::shared_ptr<Clock> clock;
    ExpirySource expirySource;
    Refresh refresh;
    std::unique_ptr<Timer> timer;
    std::uint64_t generation = 0;
    // The generation whose wait the timer is counting.
    std::uint64_t scheduled = 0;
    bool running = false;
    bool ticking = false;
    // A tick of the current generation came while an older one was still refreshing.
    bool skipped = false;
    bool disposed = false;

    std::chrono::milliseconds nextDelay() const {
        const std::optional<QDateTime> expiry = expirySource();
        if (!expiry) {
            return kUnknownExpiryDelay;
        }
        // Whole seconds, the fraction dropped towards zero.
        const qint64 seconds = clock->now().msecsTo(*expiry) / 1000;
        const qint64 wait = std::clamp<qint64>(seconds - kLead.count(), kMinDelay.count(), kMaxDelay.count());
        return std::chrono::seconds(wait);
    }
};

KeepAliveService::KeepAliveService(std::shared_ptr<Clock> clock, ExpirySource expirySource, Refresh refresh)
    : state_(std::make_shared<State>()) {
    state_->clock = std::move(clock);
    state_->expirySource = std::move(expirySource);
    state_->refresh = std::move(refresh);
    state_->timer = state_->clock->createTimer(TimerMode::SingleShot, std::chrono::milliseconds(0));
    std::weak_ptr<State> weak = state_;
    state_->timer->setCallback([weak] {
        if (auto s = weak.lock()) {
            launch(nullptr, tick(s, s->scheduled));
        }
    });
}

KeepAliveService::~KeepAliveService() {
    state_->disposed = true;
    state_->running = false;
    state_->timer->stop();
}

void KeepAliveService::start() {
    state_->running = true;
    ++state_->generation;
    schedule(state_, state_->generation);
}

void KeepAliveService::stop() {
    state_->running = false;
    ++state_->generation;
}

bool KeepAliveService::isRunning() const {
    return state_->running;
}

std::chrono::milliseconds KeepAliveService::nextDelay() const {
    return state_->nextDelay();
}

void KeepAliveService::schedule(const std::shared_ptr<State>& state, std::uint64_t generation) {
    if (!state->running || state->generation != generation) {
        return;
    }
    // One timer: a new schedule replaces the wait of an older generation.
    state->scheduled = generation;
    state->timer->start(state->nextDelay());
}

QCoro::Task<> KeepAliveService::tick(std::shared_ptr<State> state, std::uint64_t generation) {
    if (state->disposed || !state->running || state->generation != generation) {
        co_return;
    }
    if (state->ticking) {
        state->skipped = true;
        co_return;
    }
    state->ticking = true;
    try {
        co_await state->refresh();
    } catch (...) {
        // A failed refresh is retried at the next wake, computed from the unchanged expiry.
    }
    state->ticking = false;
    if (state->disposed) {
        co_return;
    }
    // Without this, a restart during a slow refresh would leave nobody to schedule the next one.
    const bool resume = std::exchange(state->skipped, false);
    schedule(state, resume ? state->generation : generation);
}

}  // namespace tavik
