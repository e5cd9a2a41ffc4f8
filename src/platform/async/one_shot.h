#pragma once

// moc parses headers without coroutine support; it never needs this one.
#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <memory>
#include <optional>
#include <utility>

namespace tavik {

// A value delivered once, awaited by one coroutine. Copies share the same slot, so a copy can
// be captured by several callbacks (a signal, a time-out) and the first `resolve` wins. The
// waiting coroutine is resumed synchronously inside `resolve`.
template <typename T>
class OneShot {
  public:
    OneShot() : state_(std::make_shared<State>()) {}

    bool isResolved() const { return state_->value.has_value(); }

    // Returns false (and ignores `value`) when already resolved.
    bool resolve(T value) const {
        if (state_->value.has_value()) {
            return false;
        }
        state_->value.emplace(std::move(value));
        if (auto waiter = std::exchange(state_->waiter, nullptr)) {
            waiter.resume();
        }
        return true;
    }

    bool await_ready() const noexcept { return state_->value.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter) const noexcept { state_->waiter = waiter; }
    T await_resume() const { return std::move(*state_->value); }

  private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> state_;
};

}  // namespace tavik
