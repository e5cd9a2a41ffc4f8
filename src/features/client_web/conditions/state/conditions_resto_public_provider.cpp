/*
 * Fetches a restaurant's public card by id, turning an empty id or an AppException into an empty
 * result; other exceptions leave the task as errors.
 */
#include "features/client_web/conditions/state/conditions_resto_public_provider.h"

#include "core/api/app_exception.h"
#include "features/client_web/data/client_web_public_api.h"
#include "features/client_web/state/client_web_api_providers.h"

namespace tavik::client_web {

const FutureProviderFamily<std::optional<RestoPublicResp>, QString> conditionsRestoPublicProvider{
    "conditionsRestoPublicProvider",
    [](Ref& ref, const QString& restoId) -> QCoro::Task<std::optional<RestoPublicResp>> {
        // Copied into the coroutine's frame, because the referenced id might not outlive the
        // suspension at co_await.
        const QString id = restoId;
        // An empty id is answered without reading the API provider or sending a request.
        if (id.isEmpty()) {
            co_return std::nullopt;
        }
        const std::shared_ptr<ClientWebPublicApi> api = ref.read(clientWebPublicApiProvider);
        try {
            auto asking = api->getPublicRestos(id);
            co_return co_await asking;
        } catch (const AppException&) {
            co_return std::nullopt;
        }
    }};

}  // namespace tavik::client_web
