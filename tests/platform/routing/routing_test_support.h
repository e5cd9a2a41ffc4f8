#pragma once

// Small helpers for the router tests: observing a coroutine's result without an event loop, and
// a gate a test opens by hand to finish an awaited step (a leave guard's dialog, for instance).

#include <QCoro/QCoroTask>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace tavik::routing_test {

// The result of a task, filled when the task completes (at once when it already has).
template <typename T>
class Observed {
  public:
    explicit Observed(QCoro::Task<T> task) : value_(std::make_shared<std::optional<T>>()) {
        capture(std::move(task), value_);
    }
    bool ready() const { return value_->has_value(); }
    const T& value() const { return **value_; }

  private:
    static QCoro::Task<> capture(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out) {
        *out = co_await task;
    }
    std::shared_ptr<std::optional<T>> value_;
};

template <typename T>
Observed<T> observe(QCoro::Task<T> task) {
    return Observed<T>(std::move(task));
}

// An awaitable answered by the test: `co_await gate` suspends until gate.open(value).
template <typename T>
class Gate {
  public:
    bool waiting() const { return state_->waiter != nullptr; }
    void open(T value) {
        state_->value = std::move(value);
        if (auto waiter = std::exchange(state_->waiter, {})) {
            waiter.resume();
        }
    }
    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiter) { state->waiter = waiter; }
            T await_resume() { return *std::exchange(state->value, std::nullopt); }
        };
        return Awaiter{state_};
    }

  private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tavik::routing_test
