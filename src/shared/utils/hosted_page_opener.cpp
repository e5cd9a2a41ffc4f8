/*
 * Reads the API client and the system services from the scope and leaves the decision and the
 * opening to openHostedPageAt; without a client, the base address is an empty QUrl.
 */
#include "shared/utils/hosted_page_opener.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/hosted_return/hosted_page_address.h"
#include "platform/os/os_services_provider.h"

#include <QUrl>

namespace tavik {

bool openHostedPaymentPage(const Scope& scope, const QString& address) {
    const std::shared_ptr<ApiClient> client = scope.read(apiClientProvider);
    return openHostedPageAt(client ? QUrl(client->config().baseUrl) : QUrl(), *scope.read(osServicesProvider),
                            address);
}

}  // namespace tavik
