#include "shared/actions/run_action.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "shared/components/toast/toast.h"

namespace tavik {
namespace detail {

bool showActionFailure(const QPointer<QWidget>& owner, const std::exception_ptr& error,
                       const FailureText& text) {
    bool handled = false;
    QString title = text.title;
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        handled = true;
        message = failureMessage(e, text);
        const FailureKind kind = failureKindOf(e);
        for (const auto& [titled, own] : text.titles) {
            if (titled == kind) {
                title = own;
                break;
            }
        }
    } catch (...) {
        title = text.faultTitle.value_or(QStringLiteral("Erreur"));
        message = text.fault.value_or(unexpectedFailureMessage());
        if (text.faultLine) {
            ErrorReporter::log(*text.faultLine, text.faultLogger ? text.faultLogger : log_names::kTavik,
                               error);
            handled = true;
        }
    }
    if (owner) {
        Toast::error(owner, title, message);
        if (text.afterFailure) {
            text.afterFailure();
        }
    }
    return handled;
}

QCoro::Task<bool> attemptActionTask(QPointer<QWidget> owner, QCoro::Task<> task, FailureText text) {
    // Named now: the owner may be gone when the failure comes.
    const QString where = !text.where.isEmpty() ? text.where : launchContext(owner.data());
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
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
    std::exception_ptr error;
    try {
        co_await callable->start();
    } catch (...) {
        error = std::current_exception();
    }
    if (error && !showActionFailure(owner, error, text)) {
        std::rethrow_exception(error);
    }
}

}  // namespace detail
}  // namespace tavik
