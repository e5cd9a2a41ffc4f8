#pragma once

// The customer pages' REST clients, each rebuilt when the shared HTTP client changes.

#include "platform/state/provider.h"

#include <memory>

namespace tavik::client_web {

class CartApi;
class ClientWebPublicApi;
class ClientsApi;
class MenuApi;

extern const Provider<std::shared_ptr<CartApi>> cartApiProvider;
extern const Provider<std::shared_ptr<ClientWebPublicApi>> clientWebPublicApiProvider;
extern const Provider<std::shared_ptr<ClientsApi>> clientsApiProvider;
extern const Provider<std::shared_ptr<MenuApi>> menuApiProvider;

}  // namespace tavik::client_web
