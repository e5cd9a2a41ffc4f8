#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavik {

// One run of an asynchronous operation shared by every caller that asks while it is under way
// (a token renewal met by several requests at once). A caller that comes after the run ended
// starts a new one. A run that throws yields `fallback` to everyone.
//
//   SingleFlight<bool> renewal_;
//   const bool renewed = co_await renewal_.run([this] { return provider_->refreshToken(); }, false);
template <typename T>
class SingleFlight {
  public:
    bool isRunning() const { return current_ != nullptr; }

    // `start` (returning QCoro::Task<T>) is called at once when no run is under way. Not a
    // coroutine itself: nothing of the caller's is kept.
    template <typename F>
    QCoro::Task<T> run(F&& start, T fallback) {
        std::shared_ptr<Run> run = current_;
        if (!run) {
            run = std::make_shared<Run>();
            current_ = run;
            // May finish synchronously: `run` already holds the outcome then.
            drive(this, run, start(), fallback);
        }
        return waitFor(run);
    }

  private:
    struct Run {
        std::optional<T> value;
        std::vector<std::coroutine_handle<>> waiters;
    };

    struct Awaiter {
        std::shared_ptr<Run> run;
        bool await_ready() const noexcept { return run->value.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) const { run->waiters.push_back(waiter); }
        T await_resume() const { return *run->value; }
    };

    static QCoro::Task<T> waitFor(const std::shared_ptr<Run>& started) {
        // A named awaiter: GCC 12 destroys a braced temporary inside co_await twice.
        Awaiter awaiter{started};
        co_return co_await awaiter;
    }

    // Fire-and-forget: QCoro keeps the frame alive until it ends. `self` outlives every run (the
    // owner lives as long as the requests it serves).
    // Arguments by reference, copied at once (GCC 12 mishandles by-value class arguments of
    // coroutines); the task itself is moved into this frame.
    static QCoro::Task<> drive(SingleFlight* self, const std::shared_ptr<Run>& started, QCoro::Task<T>&& task,
                               T fallback) {
        const std::shared_ptr<Run> run = started;
        QCoro::Task<T> work = std::move(task);
        T value = fallback;
        try {
            value = co_await work;
        } catch (...) {
            value = fallback;
        }
        if (self->current_ == run) {
            self->current_.reset();
        }
        run->value = std::move(value);
        for (std::coroutine_handle<> waiter : std::exchange(run->waiters, {})) {
            waiter.resume();
        }
    }

    std::shared_ptr<Run> current_;
};

}  // namespace tavik
