#pragma once

#include "platform/crash/crash_event.h"

#include <QAnyStringView>
#include <QString>

#include <exception>
#include <optional>

namespace tavik {

// The one logging function and the one reporter of caught errors.
//
//   ErrorReporter::log(QStringLiteral("Impression du ticket impossible"), log_names::kPrinting,
//                      std::current_exception());
//   ErrorReporter::reportCaughtError(std::current_exception(), log_names::kPos,
//                                    QStringLiteral("Envoi en cuisine"));
//
// Only faults of the program (classifyError: unexpected) are reported, each thrown object once,
// within the sending budget, and scrubbed. Neither function ever throws.
class ErrorReporter {
  public:
    // Writes `message` under `loggerName` (log_names.h), with the error's type and text when given,
    // secrets hidden; an error is then reported with the source "dev.log" and `message`.
    static void log(const QString& message, QAnyStringView loggerName,
                    const std::exception_ptr& error = nullptr,
                    const std::optional<CrashStackTrace>& stackTrace = std::nullopt) noexcept;

    // Only writes the line of `log`, reporting nothing: for the crash-reporting plumbing, whose own
    // failures must not feed back into it.
    static void writeLine(const QString& message, QAnyStringView loggerName,
                          const std::exception_ptr& error = nullptr) noexcept;

    // Writes the log line of `log` (under `logName`, `logMessage` or "Caught error" with the
    // error), then reports the error when crash reporting is on and the error is a fault.
    // `logName` is the caller's logger name, `logMessage` a short description of what failed.
    static void reportCaughtError(const std::exception_ptr& error,
                                  const std::optional<CrashStackTrace>& stackTrace, QAnyStringView logName,
                                  const QString& logMessage = {},
                                  const QString& source = QStringLiteral("explicite")) noexcept;
    static void reportCaughtError(const std::exception_ptr& error, QAnyStringView logName,
                                  const QString& logMessage = {},
                                  const QString& source = QStringLiteral("explicite")) noexcept {
        reportCaughtError(error, std::nullopt, logName, logMessage, source);
    }

    // "kind|source|logName|message" with the message's UUIDs and numbers turned to "#", so that
    // repeats of one fault share one key.
    static QString budgetKeyFor(const QString& kind, const std::optional<QString>& message,
                                const QString& source, const QString& logName = {});

    // White space folded, trimmed, at most 100 characters.
    static QString shorten(const QString& text);

    // The thrown object's type and text for a log line, secrets hidden.
    static QString describe(const std::exception_ptr& error);

    // Forgets the errors already reported (tests).
    static void forgetReportedErrors();

  private:
    // The report of reportCaughtError, without its log line.
    static void reportFault(const std::exception_ptr& error, const std::optional<CrashStackTrace>& stackTrace,
                            QAnyStringView logName, const QString& logMessage,
                            const QString& source) noexcept;
};

}  // namespace tavik
