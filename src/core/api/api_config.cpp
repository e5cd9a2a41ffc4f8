#include "core/api/api_config.h"

namespace tavik {

ApiConfig ApiConfig::fromBuildSettings() {
    ApiConfig config;
    config.baseUrl = QUrl(QStringLiteral(TAVIK_API_BASE_URL));
    return config;
}

}  // namespace tavik
