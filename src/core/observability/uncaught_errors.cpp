/*
 * Gathers exceptions that nobody caught into one report: a log line first, then a capture when a
 * crash client exists. Launched work, event dispatch and std::terminate each come in with their
 * own mechanism name and context, and all end in reportUncaughtException. The handlers replaced at
 * installation are kept in one process-wide record, which the terminate handler and the
 * uninstallation read.
 */
#include "core/observability/uncaught_errors.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/async/unhandled_exception.h"
#include "platform/crash/crash_client.h"

#include <QEvent>
#include <QMetaEnum>
#include <QObject>

#include <cstdlib>

namespace tavik {
namespace {

struct InstalledHandlers {
    bool installed = false;
    UnhandledExceptionHandler previousLaunchHandler;
    std::terminate_handler previousTerminate = nullptr;
};

InstalledHandlers& installed() {
    static InstalledHandlers handlers;
    return handlers;
}

[[noreturn]] void onTerminate() {
    static bool entered = false;
    // A second entry, for instance when reporting itself ends in std::terminate, skips the report
    // and goes straight to the previous handler.
    if (!entered) {
        entered = true;
        if (CrashClient* client = CrashClient::current()) {
            client->prepareForTermination();
        }
        reportUncaughtException(std::current_exception(), QStringLiteral("terminate"),
                                QStringLiteral("std::terminate"));
    }
    const std::terminate_handler previous = installed().previousTerminate;
    // A terminate handler must not return, so the abort below covers both a missing previous
    // handler and one that comes back.
    if (previous != nullptr && previous != &onTerminate) {
        previous();
    }
    std::abort();
}

}  // namespace

void reportUncaughtException(const std::exception_ptr& error, const QString& mechanism,
                             const QString& context) noexcept {
    try {
        // std::terminate can be called with no exception in flight; the log line then shows
        // std::bad_exception in place of the null pointer.
        ErrorReporter::writeLine(u"Unhandled exception in " + context, log_names::kTavik,
                                 error ? error : std::make_exception_ptr(std::bad_exception()));
        if (CrashClient* client = CrashClient::current()) {
            client->captureUncaught(error, mechanism, context);
        }
    } catch (...) {
    }
}

void reportEventDispatchException(const std::exception_ptr& error, const QObject* receiver,
                                  const QEvent* event) noexcept {
    try {
        QString context = receiver != nullptr ? QString::fromLatin1(receiver->metaObject()->className())
                                              : QStringLiteral("QObject");
        if (receiver != nullptr && !receiver->objectName().isEmpty()) {
            context += u'(' + receiver->objectName() + u')';
        }
        if (event != nullptr) {
            // Gives "QPushButton(pay) / MouseButtonPress" for a named button. A type without a
            // name in the enum, such as a custom event 1005, has no key and is written as its
            // number.
            const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
            context +=
                u" / " + (type != nullptr ? QString::fromLatin1(type) : QString::number(event->type()));
        }
        reportUncaughtException(error, QStringLiteral("qt.notify"), context);
    } catch (...) {
    }
}

void installUncaughtExceptionHandlers() {
    InstalledHandlers& handlers = installed();
    // Without this check a second installation would save this file's own handlers as the previous
    // ones, and the real ones would be lost.
    if (handlers.installed) {
        return;
    }
    handlers.installed = true;
    handlers.previousLaunchHandler =
        setUnhandledExceptionHandler([](std::exception_ptr error, const QString& context) {
            reportUncaughtException(error, QStringLiteral("launch"), context);
        });
    handlers.previousTerminate = std::set_terminate(&onTerminate);
}

void uninstallUncaughtExceptionHandlers() {
    InstalledHandlers& handlers = installed();
    if (!handlers.installed) {
        return;
    }
    setUnhandledExceptionHandler(std::move(handlers.previousLaunchHandler));
    std::set_terminate(handlers.previousTerminate);
    // Clears the record so that a later installation takes effect again.
    handlers = InstalledHandlers{};
}

}  // namespace tavik
