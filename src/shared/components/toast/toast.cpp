/*
 * Offers one call per kind of toast and passes the resulting configuration to the toast notifier.
 * Calls made from a widget go through showFrom(), which looks up the provider scope above it;
 * show() serves callers that already hold a scope. Both log a failure to show instead of throwing
 * it, so a missing toast does not interrupt the work that wanted to report something. Warnings are
 * first compared with those already showing or waiting.
 */
#include "shared/components/toast/toast.h"

#include <algorithm>
#include <stdexcept>

#include "core/toast/toast_notifier.h"
#include "platform/async/unhandled_exception.h"
#include "shared/utils/widget_scope.h"

namespace tavik {

void Toast::success(const QWidget* context, const QString& title, std::optional<QString> description,
                    std::optional<ToastAction> action) {
    showFrom(context, ToastConfig::success(title, std::move(description), std::move(action)));
}

void Toast::error(const QWidget* context, const QString& title, std::optional<QString> description,
                  std::optional<ToastAction> action) {
    showFrom(context, ToastConfig::error(title, std::move(description), std::move(action)));
}

void Toast::warning(const QWidget* context, const QString& title, std::optional<QString> description,
                    std::optional<ToastAction> action) {
    // A refusal repeated while its warning still shows or waits (a double tap, a second press)
    // adds nothing: the one on screen says it.
    if (const std::optional<Scope> scope = scopeOf(context)) {
        // Title and description must both match, so the same title with another description is
        // shown again. A missing description differs from an empty one, and the action is not
        // compared.
        const auto same = [&](const ToastConfig& t) {
            return t.variant == ToastVariant::warning && t.title == title && t.description == description;
        };
        const QList<ToastConfig> shown = scope->read(toastNotifierProvider);
        // The waiting list is checked too, as a warning still in the queue would otherwise appear
        // twice in a row.
        const QList<ToastConfig> waiting = scope->notifier(toastNotifierProvider).waiting();
        if (std::any_of(shown.cbegin(), shown.cend(), same) ||
            std::any_of(waiting.cbegin(), waiting.cend(), same)) {
            return;
        }
    }
    // Also reached without a scope, in which case showFrom() logs the failure. The description may
    // be moved only here, because the comparison above refers to it.
    showFrom(context, ToastConfig::warning(title, std::move(description), std::move(action)));
}

void Toast::info(const QWidget* context, const QString& title, std::optional<QString> description) {
    showFrom(context, ToastConfig::info(title, std::move(description)));
}

void Toast::neutral(const QWidget* context, const QString& title, std::optional<QString> description) {
    showFrom(context, ToastConfig::neutral(title, std::move(description)));
}

void Toast::show(const Scope& scope, const ToastConfig& toast) {
    try {
        scope.notifier(toastNotifierProvider).show(toast);
    } catch (...) {
        qCWarning(lcToast).noquote() << "Toast." + variantName(toast.variant) + " failed to show"
                                     << describeException(std::current_exception());
    }
}

void Toast::showFrom(const QWidget* context, const ToastConfig& toast) {
    try {
        const std::optional<Scope> scope = scopeOf(context);
        if (!scope) {
            // Thrown only to reach the handler below, so that a missing scope and a failing
            // notifier are logged in the same way.
            throw std::logic_error("no provider scope above the widget");
        }
        scope->notifier(toastNotifierProvider).show(toast);
    } catch (...) {
        qCWarning(lcToast).noquote() << "Toast." + variantName(toast.variant) +
                                            " failed to show (no ProviderScope found in context?)"
                                     << describeException(std::current_exception());
    }
}

}  // namespace tavik
