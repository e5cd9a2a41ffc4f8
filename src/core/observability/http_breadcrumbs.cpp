/*
 * Turns one request's outcome into a key-value map, wraps it in a breadcrumb and passes that to
 * the current crash client.
 */
#include "core/observability/http_breadcrumbs.h"

#include "core/api/interceptors/log_redaction.h"
#include "platform/crash/crash_client.h"

namespace tavik {

void recordHttpBreadcrumb(const QString& method, const QUrl& url, std::optional<int> statusCode,
                          const QString& failure) noexcept {
    CrashClient* client = CrashClient::current();
    if (client == nullptr) {
        return;
    }
    // The function is noexcept, so an exception leaving this block, such as a failed allocation,
    // would end the process.
    try {
        QVariantMap data{
            {QStringLiteral("method"), method},
            {QStringLiteral("url"), log_redaction::redactedPath(url.toString(
                                        QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo))}};
        // Kept apart from the address, under the key that scrubBreadcrumb looks for when it hides
        // the values.
        if (url.hasQuery()) {
            data.insert(QStringLiteral("http.query"), url.query(QUrl::FullyEncoded));
        }
        if (statusCode) {
            data.insert(QStringLiteral("status_code"), *statusCode);
        }
        if (!failure.isEmpty()) {
            data.insert(QStringLiteral("reason"), failure);
        }
        Breadcrumb breadcrumb;
        breadcrumb.type = QStringLiteral("http");
        breadcrumb.category = QStringLiteral("http");
        // Without a status the level is error; 399 still gives info, 400 gives error.
        breadcrumb.level = statusCode && *statusCode < 400 ? CrashLevel::info : CrashLevel::error;
        breadcrumb.data = std::move(data);
        client->addBreadcrumb(std::move(breadcrumb));
    } catch (...) {
    }
}

}  // namespace tavik
