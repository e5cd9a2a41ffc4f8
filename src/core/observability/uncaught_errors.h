#pragma once

#include <QString>

#include <exception>

class QEvent;
class QObject;

namespace tavik {

// An exception nobody caught: logged under "tavik" as "Unhandled exception in <context>" with its
// type and text (secrets hidden) and, when crash reporting is on, captured as unhandled.
void reportUncaughtException(const std::exception_ptr& error, const QString& mechanism,
                             const QString& context) noexcept;

// An exception that escaped an event handler: logged and, when crash reporting is on, captured as
// uncaught, with the receiver and the event type as its context.
void reportEventDispatchException(const std::exception_ptr& error, const QObject* receiver,
                                  const QEvent* event) noexcept;

// For the application's QApplication::notify override: delivers the event with `deliver`, and an
// exception an event handler lets escape is reported instead of crossing Qt's event loop; the
// event then counts as not handled.
//
//   bool TavikApplication::notify(QObject* receiver, QEvent* event) {
//       return deliverReportingExceptions(receiver, event, [&] { return QApplication::notify(receiver,
//       event); });
//   }
template <class Deliver>
bool deliverReportingExceptions(QObject* receiver, QEvent* event, Deliver&& deliver) noexcept {
    try {
        return deliver();
    } catch (...) {
        reportEventDispatchException(std::current_exception(), receiver, event);
        return false;
    }
}

// Routes the exceptions that escape launched coroutines and timers (the launcher's
// application-wide handler) and those that end the process (std::terminate; the report is
// written to disk and posted at the next start) to reportUncaughtException. Called by bootstrap;
// installing twice changes nothing.
void installUncaughtExceptionHandlers();
// Gives the previous handlers back (tests).
void uninstallUncaughtExceptionHandlers();

}  // namespace tavik
