/*
 * Posts a display snapshot and turns a failed request into a report instead of an exception.
 */
#include "core/api/services/cfd_api.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

namespace tavik {

namespace {

void reportToCrashReporting(const std::exception_ptr& error, const QString& logName, const QString& message) {
    ErrorReporter::reportCaughtError(error, logName, message);
}

}  // namespace

// Calling an empty std::function throws, which would break the catch block of postSnapshot, so an
// empty reporter is replaced here.
CfdApi::CfdApi(std::shared_ptr<ApiClient> client, CaughtErrorReporter reporter)
    : client_(std::move(client)),
      reporter_(reporter ? std::move(reporter) : CaughtErrorReporter(reportToCrashReporting)) {}

QCoro::Task<> CfdApi::postSnapshot(const Json& snapshot) {
    // Copied into the coroutine frame, so the caller's object need not outlive the suspension.
    const Json body = snapshot;
    try {
        co_await client_->post(QStringLiteral("/cfd/snapshot"), body);
    } catch (...) {
        // Reported, never raised: the display is best effort.
        reporter_(std::current_exception(), QString::fromLatin1(log_names::kCfd),
                  QStringLiteral("CfdApi.postSnapshot: publication CFD échouée (avalée)"));
    }
}

}  // namespace tavik
