#pragma once

#include "support/async_test.h"

#include <memory>

namespace tavik::printing_test {

// Follows a started task without waiting for it, so that a test can move a fake clock or drive
// a simulated device, then look at the outcome.
template <typename T>
using TaskOutcome = test::awaiting::TaskOutcome<T>;

template <typename T>
std::shared_ptr<TaskOutcome<T>> follow(QCoro::Task<T>&& task) {
    auto outcome = std::make_shared<TaskOutcome<T>>();
    test::awaiting::awaitInto(std::move(task), outcome);
    return outcome;
}

// Runs the event loop until the outcome is known (false after the usual time-out).
template <typename T>
bool settle(const std::shared_ptr<TaskOutcome<T>>& outcome) {
    return test::waitUntil([&] { return outcome->done; });
}

// Checks that the task failed with an E and hands it to `check`.
template <typename E, typename T, typename Check>
void expectError(const std::shared_ptr<TaskOutcome<T>>& outcome, Check&& check) {
    ASSERT_TRUE(outcome->done);
    ASSERT_TRUE(outcome->error) << "expected a failure";
    try {
        std::rethrow_exception(outcome->error);
    } catch (const E& e) {
        check(e);
    } catch (const std::exception& e) {
        FAIL() << "unexpected exception: " << e.what();
    }
}

}  // namespace tavik::printing_test
