#pragma once

// One way to run what can fail on a screen: the action's failure becomes its message (the codes
// the action knows first, then one table by the failure's kind), shown as an error toast over the
// owner, or in place where the action names one (a notice of the page, under a form's field:
// shared/actions/failure_places.h); whatever is not an AppException (a fault of ours) also shows
// the generic text and goes on to the application's reporting of uncaught errors, as "Unhandled
// exception in <where>". On a customer page the table's own words are the guest's language.
//
//   runAction(this, [this, id]() -> QCoro::Task<> {
//       co_await api->annuler(id);
//       Toast::success(this, u"Commande annulée"_s);
//   }, {.title = u"Annulation impossible"_s, .codes = {{u"COMMANDE_ENVOYEE"_s, u"Déjà envoyée."_s}}});
//
// Inside a coroutine that goes on after a failure (a busy flag to clear), `attemptAction` runs one
// step the same way and tells whether it succeeded. The owner may be gone when the failure comes:
// then nothing shows.

#include "core/api/error_texts.h"
#include "platform/async/launch.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tavik {

namespace detail {
// Shows the failure held by `error` over `owner` (when still there) and runs `afterFailure`; true
// when it was an AppException or a fault logged with its own line, false for a fault the caller
// hands on to be reported.
bool showActionFailure(const QPointer<QWidget>& owner, const std::exception_ptr& error,
                       const FailureText& text);
QCoro::Task<bool> attemptActionTask(QPointer<QWidget> owner, QCoro::Task<> task, FailureText text);
template <typename T>
QCoro::Task<> storeActionValue(QCoro::Task<T> task, std::optional<T>& value) {
    value.emplace(co_await task);
}
QCoro::Task<> runActionTask(QPointer<QWidget> owner, std::unique_ptr<LaunchedCallable> callable,
                            FailureText text);
}  // namespace detail

// Runs `task` (already started) as one step of a longer coroutine: true when it succeeded; its
// failure is shown. A fault is shown too and handed to the launcher's reporting, named `where`.
inline QCoro::Task<bool> attemptAction(QWidget* owner, QCoro::Task<> task, FailureText text = {}) {
    return detail::attemptActionTask(QPointer<QWidget>(owner), std::move(task), std::move(text));
}

// The same for a step that gives a value: the value, or none when it failed.
template <typename T>
QCoro::Task<std::optional<T>> attemptAction(QWidget* owner, QCoro::Task<T> task, FailureText text = {}) {
    std::optional<T> value;
    auto attempt = detail::attemptActionTask(
        QPointer<QWidget>(owner), detail::storeActionValue(std::move(task), value), std::move(text));
    co_await attempt;
    co_return value;
}

// Shows a failure held since it came (`error`, caught where the action had more to do first) as
// the runner shows one, over `owner`; a fault without a log line of its own is reported as the
// runner's are.
void showFailure(QWidget* owner, const std::exception_ptr& error, const FailureText& text = {});

// Calls `callable` (returning a QCoro::Task) under the launcher, showing its failure.
template <typename F>
requires std::invocable < std::decay_t<F>
& > &&detail::IsQCoroTask<std::invoke_result_t<std::decay_t<F>&>>::value void runAction(
        QWidget* owner, F&& callable, FailureText text = {}) {
    QString where = text.where.isEmpty() ? detail::launchContext(owner) : text.where;
    launchNamed(std::move(where),
                detail::runActionTask(
                    QPointer<QWidget>(owner),
                    std::make_unique<detail::LaunchedCallableOf<std::decay_t<F>>>(std::forward<F>(callable)),
                    std::move(text)));
}

}  // namespace tavik
