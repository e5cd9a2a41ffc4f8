#include "core/api/api_config.h"

#include "core/observability/build_settings.h"

#include <QByteArray>
#include <QtGlobal>

namespace tavik {

ApiConfig ApiConfig::fromBuildSettings() {
    ApiConfig config;
    // The environment variable wins over the build setting, so that one build can be pointed at
    // the demo back-end or another server without rebuilding.
    const QByteArray fromEnvironment = qgetenv("TAVIK_API_BASE_URL").trimmed();
    config.baseUrl = QUrl(QString::fromUtf8(
        fromEnvironment.isEmpty() ? QByteArray(build_settings::kApiBaseUrl) : fromEnvironment));
    return config;
}

}  // namespace tavik
