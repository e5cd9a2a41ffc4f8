#pragma once

#include <gtest/gtest.h>

#include "core/api/api_client.h"
#include "core/api/app_exception.h"
#include "core/api/in_memory_token_providers.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <memory>

namespace tavik::test {

using namespace std::chrono_literals;

// A client over the stand-in back-end, on a fake clock (time-outs and retry waits only pass when
// a test advances it), with in-memory sessions. Its time-outs are an hour, so that a running timer
// due within a minute is a retry wait; the time-out tests build a client with the real ones.
class ApiClientTest : public ::testing::Test {
  protected:
    ApiConfig config() const {
        ApiConfig c;
        c.baseUrl = backend.baseUrl();
        c.connectTimeout = c.sendTimeout = c.receiveTimeout = 1h;
        return c;
    }

    // The AppException a request ends with; fails the test when it succeeds.
    std::unique_ptr<AppException> failureOf(QCoro::Task<ApiResponse> task) {
        try {
            runTask(std::move(task));
        } catch (const AppException& e) {
            return e.clone();
        }
        ADD_FAILURE() << "the request succeeded";
        return nullptr;
    }

    // The next timer of the fake clock once one due within `limit` is running; nullopt after 5 s
    // of real time.
    std::optional<std::chrono::milliseconds> waitForTimerWithin(std::chrono::milliseconds limit) {
        if (!waitUntil([&] { return clock.nextTimeout() && *clock.nextTimeout() <= limit; })) {
            return std::nullopt;
        }
        return clock.nextTimeout();
    }

    StandInBackend backend;
    std::shared_ptr<FakeClock> sharedClock = std::make_shared<FakeClock>();
    FakeClock& clock = *sharedClock;
    std::shared_ptr<InMemoryAuthTokenProvider> staff = std::make_shared<InMemoryAuthTokenProvider>();
    std::shared_ptr<InMemoryCustomerTokenProvider> customer =
        std::make_shared<InMemoryCustomerTokenProvider>();
    ApiClient client{config(), customer, staff, sharedClock};
};

// A task running on the event loop while the test goes on; done(), then value() or rethrow.
template <typename T>
class Started {
  public:
    explicit Started(QCoro::Task<T> task)
        : outcome_(std::make_shared<awaiting::TaskOutcome<T>>()),
          runner_(awaiting::awaitInto(std::move(task), outcome_)) {}

    bool done() const { return outcome_->done; }
    // Waits for the end (failing the test after 5 s) and gives the value or rethrows.
    T get() {
        if (!waitUntil([this] { return done(); })) {
            ADD_FAILURE() << "the task did not finish";
            throw TaskTimedOut("task timed out");
        }
        if (outcome_->error) {
            std::rethrow_exception(outcome_->error);
        }
        return std::move(*outcome_->value);
    }
    // The AppException it ended with, or null.
    std::unique_ptr<AppException> failure() {
        try {
            get();
        } catch (const AppException& e) {
            return e.clone();
        }
        return nullptr;
    }

  private:
    std::shared_ptr<awaiting::TaskOutcome<T>> outcome_;
    QCoro::Task<void> runner_;
};

}  // namespace tavik::test
