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

// For the application's QApplication::notify override, so that an exception thrown by an event
// handler is reported instead of crossing Qt's event loop:
//
//   bool TavikApplication::notify(QObject* receiver, QEvent* event) {
//       try {
//           return QApplication::notify(receiver, event);
//       } catch (...) {
//           reportEventDispatchException(std::current_exception(), receiver, event);
//           return false;
//       }
//   }
void reportEventDispatchException(const std::exception_ptr& error, const QObject* receiver,
                                  const QEvent* event) noexcept;

// Routes the exceptions that escape launched coroutines and timers (the launcher's
// application-wide handler) and those that end the process (std::terminate; the report is
// written to disk and posted at the next start) to reportUncaughtException. Called by bootstrap;
// installing twice changes nothing.
void installUncaughtExceptionHandlers();
// Gives the previous handlers back (tests).
void uninstallUncaughtExceptionHandlers();

}  // namespace tavik
