#include "core/api/api_providers.h"

namespace tavik {

const Provider<ApiConfig> apiConfigProvider{"apiConfigProvider",
                                            [](Ref&) { return ApiConfig::fromBuildSettings(); }};

const Provider<std::shared_ptr<AuthTokenProvider>> authTokenProviderProvider{
    "authTokenProviderProvider",
    [](Ref& ref) -> std::shared_ptr<AuthTokenProvider> { return makeAuthTokenProxy(ref); }};

const Provider<std::shared_ptr<CustomerTokenProvider>> customerTokenProviderProvider{
    "customerTokenProviderProvider",
    [](Ref& ref) -> std::shared_ptr<CustomerTokenProvider> { return makeCustomerTokenProxy(ref); }};

// The requests a screen or a build left under way hold the client: they end as the container
// goes, before anything they return to is disposed.
const Provider<std::shared_ptr<ApiClient>> apiClientProvider{
    "apiClientProvider", [](Ref& ref) {
        auto client = std::make_shared<ApiClient>(
            ref.watch(apiConfigProvider), ref.watch(customerTokenProviderProvider),
            ref.watch(authTokenProviderProvider), ref.watch(clockProvider));
        ref.onContainerTeardown([weak = std::weak_ptr<ApiClient>(client)] {
            if (const std::shared_ptr<ApiClient> live = weak.lock()) {
                live->abandonRequests();
            }
        });
        return client;
    }};

}  // namespace tavik
