/*
 * Builds the REST clients of the customer pages. The nine providers share one shape: the lambda
 * watches `apiClientProvider`, passes its value to the client's constructor and returns the result
 * as a `shared_ptr`. The API headers are included here because `make_shared` needs the complete
 * classes.
 */
#include "features/client_web/state/client_web_api_providers.h"

#include "core/api/api_providers.h"
#include "features/client_web/data/cancel_request_api.h"
#include "features/client_web/data/cart_api.h"
#include "features/client_web/data/client_web_public_api.h"
#include "features/client_web/data/clients_api.h"
#include "features/client_web/data/customer_invoice_api.h"
#include "features/client_web/data/customer_payment_api.h"
#include "features/client_web/data/menu_api.h"
#include "features/client_web/data/service_request_api.h"
#include "features/client_web/data/shared_cart_api.h"

namespace tavik::client_web {

// `watch`, not `read`, ties the client to the HTTP client it was built with; after a `read` it
// would go on holding the old one when `apiClientProvider` changes.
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

// `myTicketsProvider` watches this provider and `additionDetailsProvider` only reads it, so a
// rebuilt client re-runs the receipts by itself, while the bill takes the new client at its next
// run.
const Provider<std::shared_ptr<CustomerPaymentApi>> customerPaymentApiProvider{
    "customerPaymentApiProvider",
    [](Ref& ref) { return std::make_shared<CustomerPaymentApi>(ref.watch(apiClientProvider)); }};

const Provider<std::shared_ptr<CustomerInvoiceApi>> customerInvoiceApiProvider{
    "customerInvoiceApiProvider",
    [](Ref& ref) { return std::make_shared<CustomerInvoiceApi>(ref.watch(apiClientProvider)); }};

// Its readers in the payment providers keep the `shared_ptr` in a local, so a request under way
// keeps its client alive even if this provider is rebuilt meanwhile.
const Provider<std::shared_ptr<SharedCartApi>> sharedCartApiProvider{
    "sharedCartApiProvider",
    [](Ref& ref) { return std::make_shared<SharedCartApi>(ref.watch(apiClientProvider)); }};

const Provider<std::shared_ptr<ServiceRequestApi>> serviceRequestApiProvider{
    "serviceRequestApiProvider",
    [](Ref& ref) { return std::make_shared<ServiceRequestApi>(ref.watch(apiClientProvider)); }};

const Provider<std::shared_ptr<CancelRequestApi>> cancelRequestApiProvider{
    "cancelRequestApiProvider",
    [](Ref& ref) { return std::make_shared<CancelRequestApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::client_web
