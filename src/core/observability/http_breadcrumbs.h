#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace tavik {

// Records one request of the HTTP client as a crash-report breadcrumb of type "http": method,
// address without its query, the query (its values hidden by the breadcrumb hook) and the
// status or the failure. Nothing happens while crash reporting is off; never throws.
void recordHttpBreadcrumb(const QString& method, const QUrl& url, std::optional<int> statusCode,
                          const QString& failure = {}) noexcept;

}  // namespace tavik
