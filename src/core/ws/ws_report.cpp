/*
 * Forwards failures to the error reporter, both kinds under the same log name.
 */
#include "core/ws/ws_report.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

namespace tavik {

void reportWsError(const QString& message, const std::exception_ptr& error) noexcept {
    ErrorReporter::log(message, log_names::kWs, error);
}

void reportWsFailure(const QString& message, const QString& detail) noexcept {
    // Joining the texts can throw, which would end the program in a noexcept function.
    try {
        ErrorReporter::writeLine(detail.isEmpty() ? message : message + QStringLiteral(" : ") + detail,
                                 log_names::kWs);
    } catch (...) {
    }
}

}  // namespace tavik
