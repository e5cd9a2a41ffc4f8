#include "features/client_web/state/client_web_api_providers.h"

#include "core/api/api_providers.h"
#include "features/client_web/data/cart_api.h"
#include "features/client_web/data/client_web_public_api.h"
#include "features/client_web/data/clients_api.h"
#include "features/client_web/data/menu_api.h"

namespace tavik::client_web {

const Provider<std::shared_ptr<CartApi>> cartApiProvider{
    "cartApiProvider", [](Ref& ref) { return std::make_shared<CartApi>(ref.watch(apiClientProvider)); }};

const Provider<std::shared_ptr<ClientWebPublicApi>> clientWebPublicApiProvider{
    "clientWebPublicApiProvider",
    [](Ref& ref) { return std::make_shared<ClientWebPublicApi>(ref.watch(apiClientProvider)); }};

const Provider<std::shared_ptr<ClientsApi>> clientsApiProvider{
    "clientsApiProvider",
    [](Ref& ref) { return std::make_shared<ClientsApi>(ref.watch(apiClientProvider)); }};

const Provider<std::shared_ptr<MenuApi>> menuApiProvider{
    "menuApiProvider", [](Ref& ref) { return std::make_shared<MenuApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::client_web
