#pragma once

#include <any>
#include <coroutine>
#include <memory>
#include <utility>

namespace tavik::detail {

// The answer of a pushed screen: filled once, when the screen goes, and handed to the coroutine
// that awaits it. Awaiting is through PendingResultAwaiter.
class PendingResult {
  public:
    bool done() const { return done_; }

    // Stores the value and resumes the waiting coroutine, if any; later calls do nothing.
    void complete(std::any value) {
        if (done_) {
            return;
        }
        done_ = true;
        value_ = std::move(value);
        if (auto waiter = std::exchange(waiter_, {})) {
            waiter.resume();
        }
    }

  private:
    friend struct PendingResultAwaiter;
    bool done_ = false;
    std::any value_;
    std::coroutine_handle<> waiter_;
};

struct PendingResultAwaiter {
    std::shared_ptr<PendingResult> pending;

    bool await_ready() const noexcept { return pending->done_; }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { pending->waiter_ = waiter; }
    std::any await_resume() { return std::move(pending->value_); }
};

}  // namespace tavik::detail
