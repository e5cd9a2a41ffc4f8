/*
 * Runs an action's task, catches what it throws and turns it into a message shown in the chosen
 * place or as a toast. showActionFailure does the showing and tells by its result whether a fault
 * still has to be reported; attemptActionTask and showFailure then report it themselves, while
 * runActionTask rethrows it to the launcher.
 */
#include "shared/actions/run_action.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "shared/actions/failure_places.h"
#include "shared/components/toast/toast.h"

namespace tavik {
namespace detail {

bool showActionFailure(const QPointer<QWidget>& owner, const std::exception_ptr& error,
                       const FailureText& text) {
    const FailureWords words = failureWordsAt(owner.data());
    // Shown from inside the handler, while the AppException it hands the place lives.
    const auto show = [&owner, &text](const QString& title, const QString& message,
                                      const AppException* failure) {
        // Without an owner afterFailure is skipped too, but the result below is still worked out,
        // so a fault is reported all the same.
        if (!owner) {
            return;
        }
        if (!text.place.show || !text.place.show(title, message, failure)) {
            Toast::error(owner, title, message);
        }
        if (text.afterFailure) {
            text.afterFailure();
        }
    };
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        QString title = text.title.isEmpty() ? words.title : text.title;
        const FailureKind kind = failureKindOf(e);
        // The first entry for this failure's kind beats text.title, which beats the table's title.
        for (const auto& [titled, own] : text.titles) {
            if (titled == kind) {
                title = own;
                break;
            }
        }
        show(title, failureMessage(e, text, words), &e);
        return true;
    } catch (...) {  // a fault: the generic text, reported unless the action logs its own line
    }
    // text.title plays no part for a fault: only faultTitle replaces the table's title.
    show(text.faultTitle.value_or(words.title), text.fault.value_or(words.fault), nullptr);
    if (text.faultLine) {
        ErrorReporter::log(*text.faultLine, text.faultLogger ? text.faultLogger : log_names::kTavik, error);
        return true;
    }
    return false;
}

QCoro::Task<bool> attemptActionTask(QPointer<QWidget> owner, QCoro::Task<> task, FailureText text) {
    // Named now: the owner may be gone when the failure comes.
    const QString where = !text.where.isEmpty() ? text.where : launchContext(owner.data());
    // Removes the message of an earlier run before waiting, so it does not stand beside work in
    // progress.
    if (text.place.clear) {
        text.place.clear();
    }
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {  // shown below, owner or not
        error = std::current_exception();
    }
    if (!error) {
        co_return true;
    }
    if (!showActionFailure(owner, error, text)) {
        reportUnhandledException(error, where);
    }
    co_return false;
}

QCoro::Task<> runActionTask(QPointer<QWidget> owner, std::unique_ptr<LaunchedCallable> callable,
                            FailureText text) {
    if (text.place.clear) {
        text.place.clear();
    }
    std::exception_ptr error;
    try {
        // The coroutine's frame owns callable, so a lambda's captures stay alive until its task
        // has finished.
        co_await callable->start();
    } catch (...) {  // shown below, or handed on to the launcher
        error = std::current_exception();
    }
    if (error && !showActionFailure(owner, error, text)) {
        std::rethrow_exception(error);
    }
}

}  // namespace detail

void showFailure(QWidget* owner, const std::exception_ptr& error, const FailureText& text) {
    // Nothing failed, and rethrowing a null exception_ptr is undefined.
    if (!error) {
        return;
    }
    const QString where = !text.where.isEmpty() ? text.where : detail::launchContext(owner);
    if (!detail::showActionFailure(QPointer<QWidget>(owner), error, text)) {
        reportUnhandledException(error, where);
    }
}

}  // namespace tavik
