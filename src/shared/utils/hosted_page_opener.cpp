#include "shared/utils/hosted_page_opener.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/hosted_return/hosted_page_address.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"

#include <QUrl>

namespace tavik {

bool openHostedPaymentPage(const Scope& scope, const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const std::shared_ptr<ApiClient> client = scope.read(apiClientProvider);
    const QUrl apiBase = client ? QUrl(client->config().baseUrl) : QUrl();
    const QString scheme = url.scheme().isEmpty() ? QStringLiteral("(aucun)") : url.scheme().toLower();
    if (!isHostedPageAddressAllowed(url, apiBase)) {
        ErrorReporter::log(QStringLiteral("Page de paiement refusee (schema %1)").arg(scheme),
                           log_names::kTavik);
        return false;
    }
    const OpenUrlResult opened =
        scope.read(osServicesProvider)->openUrl(url, {QStringLiteral("https"), QStringLiteral("http")});
    if (opened != OpenUrlResult::Opened) {
        ErrorReporter::log(QStringLiteral("Page de paiement non ouverte (schema %1)").arg(scheme),
                           log_names::kTavik);
        return false;
    }
    return true;
}

}  // namespace tavik
