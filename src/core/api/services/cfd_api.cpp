#include "core/api/services/cfd_api.h"

#include <QLoggingCategory>

namespace tavik {

namespace {

Q_LOGGING_CATEGORY(lcCfd, "tavik.cfd")

void logCaughtError(const std::exception_ptr& error, const QString& logName, const QString& message) {
    QString what = QStringLiteral("?");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
    }
    qCWarning(lcCfd).noquote() << logName << message << what;
}

}  // namespace

CfdApi::CfdApi(std::shared_ptr<ApiClient> client, CaughtErrorReporter reporter)
    : client_(std::move(client)),
      reporter_(reporter ? std::move(reporter) : CaughtErrorReporter(logCaughtError)) {}

QCoro::Task<> CfdApi::postSnapshot(const Json& snapshot) {
    const Json body = snapshot;
    try {
        co_await client_->post(QStringLiteral("/cfd/snapshot"), body);
    } catch (...) {
        // Reported, never raised: the display is best effort.
        reporter_(std::current_exception(), QStringLiteral("tavik.cfd"),
                  QStringLiteral("CfdApi.postSnapshot: publication CFD échouée (avalée)"));
    }
}

}  // namespace tavik
