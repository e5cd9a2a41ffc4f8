#include "core/api/api_config.h"

#include "platform/os/browser_page.h"

namespace tavik {

// The web program is served by the back-end it talks to: its REST API is on the page's own
// origin, so no cross-origin rule is needed.
ApiConfig ApiConfig::fromBuildSettings() {
    ApiConfig config;
    config.baseUrl = QUrl(browser::pageOrigin() + QStringLiteral("/api"));
    return config;
}

}  // namespace tavik
