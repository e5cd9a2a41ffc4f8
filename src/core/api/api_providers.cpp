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

const Provider<std::shared_ptr<ApiClient>> apiClientProvider{
    "apiClientProvider", [](Ref& ref) {
        return std::make_shared<ApiClient>(ref.watch(apiConfigProvider),
                                           ref.watch(customerTokenProviderProvider),
                                           ref.watch(authTokenProviderProvider), ref.watch(clockProvider));
    }};

}  // namespace tavik
