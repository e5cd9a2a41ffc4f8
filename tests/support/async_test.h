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

// Runs the event loop until `predicate` holds (true) or `timeout` passed (false).
[[nodiscard]] bool waitUntil(const std::function<bool()>& predicate,
                             std::chrono::milliseconds timeout = kDefaultWait);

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

}  // namespace awaiting

// Runs the event loop until `task` finishes and returns its value, or rethrows its exception.
// A task still running after `timeout` fails the test and throws TaskTimedOut.
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = kDefaultWait) {
    auto outcome = std::make_shared<awaiting::TaskOutcome<T>>();
    auto runner = awaiting::awaitInto(std::move(task), outcome);
    if (!waitUntil([&] { return outcome->done; }, timeout)) {
        ADD_FAILURE() << "the task did not finish within " << timeout.count() << " ms";
        throw TaskTimedOut("task timed out after " + std::to_string(timeout.count()) + " ms");
    }
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*outcome->value);
    }
}

}  // namespace tavik::test
