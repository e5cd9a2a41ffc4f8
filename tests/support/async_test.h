#pragma once

#include <gtest/gtest.h>
#include <QCoroTask>

#include "qt_printers.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

// Waiting in tests: the code under test runs on the one event loop, so a test runs that loop
// until what it waits for has happened, never longer than a time-out.

namespace tavik::test {

inline constexpr std::chrono::milliseconds kDefaultWait{5000};

// Thrown by runTask() when the task outlives its time-out, after the test has been failed.
struct TaskTimedOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A condition borrowed for one wait: the callable outlives the call it is passed to. The tests
// pass thousands of lambdas, and each std::function built from one costs a class of its own to
// compile; this costs one small function.
class Condition {
  public:
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Condition>) Condition(F&& callable)
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          check_([](void* object) -> bool {
              return static_cast<bool>((*static_cast<std::remove_reference_t<F>*>(object))());
          }) {}
    bool operator()() const { return check_(object_); }

  private:
    void* object_;
    bool (*check_)(void*);
};

// `timeout` lengthened by TAVIK_TEST_WAIT_SCALE (a sanitised run's pace); every wait below uses it.
std::chrono::milliseconds scaledWait(std::chrono::milliseconds timeout);

// Runs the event loop until `predicate` holds (true) or `timeout` passed (false).
[[nodiscard]] bool waitUntil(Condition predicate, std::chrono::milliseconds timeout = kDefaultWait);

// Runs the event loop for `duration` of real time, e.g. to show that nothing else arrives.
void runEventsFor(std::chrono::milliseconds duration);

// Runs what is already queued (posted events, zero timers, deferred deletes), then returns.
void flushEvents();

namespace awaiting {

template <typename T>
struct TaskOutcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template <>
struct TaskOutcome<void> {
    std::exception_ptr error;
    bool done = false;
};

// The outcome lives in shared memory: a task that times out may still finish after the test.
template <typename T>
QCoro::Task<void> awaitInto(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            outcome->value.emplace(co_await task);
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

// The untyped part of runTask, compiled once: runs the event loop until `done`, fails the test and
// throws TaskTimedOut after `timeout`, rethrows `error`. `runner` lives until then.
void awaitOutcome(QCoro::Task<void> runner, const bool& done, const std::exception_ptr& error,
                  std::chrono::milliseconds timeout);

}  // namespace awaiting

// Runs the event loop until `task` finishes and returns its value, or rethrows its exception.
// A task still running after `timeout` fails the test and throws TaskTimedOut.
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = kDefaultWait) {
    auto outcome = std::make_shared<awaiting::TaskOutcome<T>>();
    awaiting::awaitOutcome(awaiting::awaitInto(std::move(task), outcome), outcome->done, outcome->error,
                           timeout);
    if constexpr (!std::is_void_v<T>) {
        return std::move(*outcome->value);
    }
}

}  // namespace tavik::test
