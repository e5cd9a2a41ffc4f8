#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace tavik::testing {

// Follows a started task without blocking, so a test can move a fake clock, drive a simulated
// device and look at the outcome in between.
template <typename T>
struct TaskOutcome {
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;

    // Rethrows the failure as E and hands it to check; fails the test when there was none.
    template <typename E, typename Check>
    void expectError(Check&& check) const {
        ASSERT_TRUE(done);
        ASSERT_TRUE(error) << "expected a failure";
        try {
            std::rethrow_exception(error);
        } catch (const E& e) {
            check(e);
        } catch (const std::exception& e) {
            FAIL() << "unexpected exception: " << e.what();
        }
    }
};

template <typename T>
QCoro::Task<> followTask(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> out) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out->value = true;
        } else {
            out->value = co_await std::move(task);
        }
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}

template <typename T>
std::shared_ptr<TaskOutcome<T>> follow(QCoro::Task<T>&& task) {
    auto out = std::make_shared<TaskOutcome<T>>();
    followTask(std::move(task), out);
    return out;
}

// Runs the event loop until the outcome is known or the real-time limit passes.
template <typename T>
bool settle(const std::shared_ptr<TaskOutcome<T>>& out, int limitMs = 5000) {
    QDeadlineTimer deadline(limitMs);
    while (!out->done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return out->done;
}

// Lets queued deliveries run, without waiting for anything in particular.
inline void drainEvents() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
}

}  // namespace tavik::testing
