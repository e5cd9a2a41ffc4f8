#include "core/api/api_config.h"

#include "core/observability/build_settings.h"

namespace tavik {

ApiConfig ApiConfig::fromBuildSettings() {
    ApiConfig config;
    config.baseUrl = QUrl(QString::fromUtf8(build_settings::kApiBaseUrl));
    return config;
}

}  // namespace tavik
