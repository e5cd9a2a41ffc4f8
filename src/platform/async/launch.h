#pragma once

#include "platform/async/unhandled_exception.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Fire-and-forget coroutines.
//
//   launch(this, [this]() -> QCoro::Task<> {
//       QPointer guard(this);
//       co_await api.save(...);
//       if (!guard) co_return;   // the page may be gone after any co_await
//       ...
//   });
//
// The launcher keeps the callable (and so its captures) alive until its coroutine ends, never
// touches the owner itself, and hands any exception that escapes to the application-wide handler
// (see unhandled_exception.h) instead of letting it reach the event loop.
namespace tavik {

namespace detail {

template <typename T>
struct IsQCoroTask : std::false_type {};
template <typename T>
struct IsQCoroTask<QCoro::Task<T>> : std::true_type {};

// The owner's class name, read once at launch so that a report never touches a dead owner.
QString launchContext(const QObject* owner);

template <typename T>
QCoro::Task<> runLaunchedTask(QCoro::Task<T> task, QString context) {
    try {
        co_await task;
    } catch (...) {
        reportUnhandledException(std::current_exception(), context);
    }
}

// A launched callable behind one interface: the coroutine that runs it and reports what escapes
// (runLaunchedCallable) is compiled once, in launch.cpp, rather than once per call site of
// launch(), which every screen has dozens of.
class LaunchedCallable {
  public:
    virtual ~LaunchedCallable() = default;
    // Calls the callable: its task, as a task of no value.
    virtual QCoro::Task<> start() = 0;
};

template <typename T>
QCoro::Task<> discardLaunchedValue(QCoro::Task<T> task) {
    co_await task;
}

template <typename F>
class LaunchedCallableOf final : public LaunchedCallable {
  public:
    explicit LaunchedCallableOf(F callable) : callable_(std::move(callable)) {}
    QCoro::Task<> start() override {
        if constexpr (std::is_same_v<std::invoke_result_t<F&>, QCoro::Task<>>) {
            return std::invoke(callable_);
        } else {
            return discardLaunchedValue(std::invoke(callable_));
        }
    }

  private:
    F callable_;
};

// `callable` is a parameter of this coroutine, so it lives in its frame until the inner
// coroutine (which refers to the callable's captures) has finished.
QCoro::Task<> runLaunchedCallable(std::unique_ptr<LaunchedCallable> callable, QString context);

}  // namespace detail

// Starts watching an already started task. `owner` may be null (application-wide work).
template <typename T>
void launch(const QObject* owner, QCoro::Task<T>&& task) {
    detail::runLaunchedTask(std::move(task), detail::launchContext(owner));
}

// As launch(), naming the work in the report of what escapes by `context` (an action's own name)
// rather than by its owner's class.
template <typename T>
void launchNamed(QString context, QCoro::Task<T>&& task) {
    detail::runLaunchedTask(std::move(task), std::move(context));
}

// Calls `callable` (returning a QCoro::Task) and keeps it alive for the whole coroutine.
template <typename F>
requires std::invocable < std::decay_t<F>
& > &&detail::IsQCoroTask<std::invoke_result_t<std::decay_t<F>&>>::value void launch(const QObject* owner,
                                                                                     F&& callable) {
    detail::runLaunchedCallable(
        std::make_unique<detail::LaunchedCallableOf<std::decay_t<F>>>(std::forward<F>(callable)),
        detail::launchContext(owner));
}

}  // namespace tavik
