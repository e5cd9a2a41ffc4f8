#pragma once

// Waiting in the product form's tests while the fake clock moves on, so that the REST client's
// retry waits pass.

#include "platform/time/fake_clock.h"
#include "support/async_test.h"

#include <chrono>
#include <functional>
#include <memory>

namespace tavik::catalogue::produit_test {

inline bool settleUntil(FakeClock& clock, const std::function<bool()>& predicate) {
    return test::waitUntil([&] {
        if (predicate()) {
            return true;
        }
        clock.advance(std::chrono::seconds(2));
        return false;
    });
}

template <class T>
T settle(FakeClock& clock, QCoro::Task<T> task) {
    auto outcome = std::make_shared<test::awaiting::TaskOutcome<T>>();
    auto runner = test::awaiting::awaitInto(std::move(task), outcome);
    EXPECT_TRUE(settleUntil(clock, [&] { return outcome->done; }));
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return outcome->value.value_or(T{});
    }
}

}  // namespace tavik::catalogue::produit_test
