#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace tavik {

// Receives every exception that escaped a launched coroutine or a timer callback, so that none
// crosses Qt's event loop. `context` names where it escaped (usually the owner's class).
using UnhandledExceptionHandler = std::function<void(std::exception_ptr error, const QString& context)>;

// Installs the application-wide handler and returns the previous one. An empty handler restores
// the default, which logs the exception under "tavik".
UnhandledExceptionHandler setUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// Hands `error` to the current handler. Never throws: a handler that throws is logged.
void reportUnhandledException(std::exception_ptr error, const QString& context) noexcept;

// The exception's what(), or a fixed text for exceptions that are not std::exception.
QString describeException(const std::exception_ptr& error);

}  // namespace tavik
