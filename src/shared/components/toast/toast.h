#pragma once

#include <optional>

#include "core/toast/toast_config.h"

class QWidget;

namespace tavik {

class Scope;

// How screens show toasts: from any widget, through the toast queue of the provider scope found
// above it (see widget_scope.h). Never throws: without a scope nothing shows and a line is logged
// under "tavik.toast". Only success, error and warning toasts take an action. A warning the same as
// one still showing or waiting is not shown twice.
class Toast {
  public:
    static void success(const QWidget* context, const QString& title, std::optional<QString> description = {},
                        std::optional<ToastAction> action = {});
    static void error(const QWidget* context, const QString& title, std::optional<QString> description = {},
                      std::optional<ToastAction> action = {});
    static void warning(const QWidget* context, const QString& title, std::optional<QString> description = {},
                        std::optional<ToastAction> action = {});
    static void info(const QWidget* context, const QString& title, std::optional<QString> description = {});
    static void neutral(const QWidget* context, const QString& title,
                        std::optional<QString> description = {});

    // Shows a toast through a scope at hand.
    static void show(const Scope& scope, const ToastConfig& toast);

  private:
    static void showFrom(const QWidget* context, const ToastConfig& toast);
};

}  // namespace tavik
