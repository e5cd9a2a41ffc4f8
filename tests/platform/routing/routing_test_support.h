#pragma once

// Observing a coroutine's result without running the event loop: the router completes most
// navigations at once, and a test checks that some have not completed yet.

#include <QCoro/QCoroTask>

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

}  // namespace tavik::routing_test
