/*
 * Declares the API providers against forward-declared classes, which is enough for `shared_ptr`;
 * code that calls a client's methods also includes that client's own header, as the payment
 * providers do.
 */
#pragma once

// The customer pages' REST clients, each rebuilt when the shared HTTP client changes.

#include "platform/state/provider.h"

#include <memory>

namespace tavik::client_web {

class CancelRequestApi;
class CartApi;
class ClientWebPublicApi;
class ClientsApi;
class CustomerInvoiceApi;
class CustomerPaymentApi;
class MenuApi;
class ServiceRequestApi;
class SharedCartApi;

// `extern` is needed because a `const` at namespace scope is otherwise local to its translation
// unit, and the definitions in the .cpp would not link.
extern const Provider<std::shared_ptr<CartApi>> cartApiProvider;
extern const Provider<std::shared_ptr<ClientWebPublicApi>> clientWebPublicApiProvider;
extern const Provider<std::shared_ptr<ClientsApi>> clientsApiProvider;
extern const Provider<std::shared_ptr<MenuApi>> menuApiProvider;
extern const Provider<std::shared_ptr<CustomerPaymentApi>> customerPaymentApiProvider;
extern const Provider<std::shared_ptr<CustomerInvoiceApi>> customerInvoiceApiProvider;
extern const Provider<std::shared_ptr<SharedCartApi>> sharedCartApiProvider;
extern const Provider<std::shared_ptr<ServiceRequestApi>> serviceRequestApiProvider;
extern const Provider<std::shared_ptr<CancelRequestApi>> cancelRequestApiProvider;

}  // namespace tavik::client_web
