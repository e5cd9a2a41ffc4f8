#pragma once

// Test-only helpers for the provider container: waiting for the event loop, and a gate a test
// opens by hand to finish a coroutine at a chosen moment.

#include "platform/state/state.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QtTest/QTest>

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tavik::state_test {

// Delivers everything queued on the event loop (asynchronous results, disposals), including what
// that delivery queues in turn.
inline void drainEvents() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents();
    }
}

namespace running {
template <class T>
QCoro::Task<> runTo(QCoro::Task<T>& task, std::optional<T>& value, std::exception_ptr& error, bool& done) {
    try {
        value.emplace(co_await task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
}
}  // namespace running

// Runs the event loop until `task` ends; returns its value or rethrows its exception.
template <class T>
T awaitTask(QCoro::Task<T> task, int timeoutMs = 5000) {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    running::runTo(task, value, error, done);
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs)) {
        std::terminate();  // the coroutine still refers to this frame
    }
    if (error) {
        std::rethrow_exception(error);
    }
    return std::move(*value);
}

// An awaitable that completes with a value (or an exception) when the test opens it.
template <class T>
class Gate {
  public:
    struct Awaiter {
        Gate* gate;
        bool await_ready() const { return gate->value_.has_value() || gate->error_; }
        void await_suspend(std::coroutine_handle<> h) { gate->waiters_.push_back(h); }
        T await_resume() const {
            if (gate->error_) {
                std::rethrow_exception(gate->error_);
            }
            return *gate->value_;
        }
    };
    Awaiter operator co_await() { return Awaiter{this}; }

    void open(T value) {
        value_ = std::move(value);
        resume();
    }
    void fail(std::exception_ptr error) {
        error_ = std::move(error);
        resume();
    }
    bool waiting() const { return !waiters_.empty(); }

  private:
    void resume() {
        auto waiters = std::move(waiters_);
        waiters_.clear();
        for (auto h : waiters) {
            h.resume();
        }
    }
    std::optional<T> value_;
    std::exception_ptr error_;
    std::vector<std::coroutine_handle<>> waiters_;
};

// Records what a container tells its observers, as "event name" lines.
class RecordingObserver : public ProviderObserver {
  public:
    void didAddProvider(const ProviderBase& p) override { events << QStringLiteral("add ") + p.name(); }
    void didUpdateProvider(const ProviderBase& p) override { events << QStringLiteral("update ") + p.name(); }
    void providerDidFail(const ProviderBase& p, const std::exception_ptr& error) override {
        events << QStringLiteral("fail ") + p.name();
        lastError = error;
    }
    void didDisposeProvider(const ProviderBase& p) override {
        events << QStringLiteral("dispose ") + p.name();
    }

    QStringList events;
    std::exception_ptr lastError;
};

}  // namespace tavik::state_test
