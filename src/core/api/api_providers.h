#pragma once

// The shared REST client and what it is built from. Every API class reads apiClientProvider:
//
//   inline const Provider<std::shared_ptr<CatalogueApi>> catalogueApiProvider{
//       "catalogueApiProvider",
//       [](Ref& ref) { return std::make_shared<CatalogueApi>(ref.watch(apiClientProvider)); }};
//
// Tests override apiConfigProvider with the stand-in back-end's address and clockProvider with a
// FakeClock. The two session providers are proxies that read the session notifiers at each call
// (tests may override them with in-memory sessions).

#include "core/api/api_client.h"
#include "core/api/api_config.h"
#include "core/api/in_memory_token_providers.h"
#include "core/api/token_providers.h"
#include "core/auth/auth_token_proxy.h"
#include "core/customer_auth/customer_token_proxy.h"
#include "platform/state/provider.h"
#include "platform/time/clock_provider.h"

#include <memory>

namespace tavik {

inline const Provider<ApiConfig> apiConfigProvider{"apiConfigProvider",
                                                   [](Ref&) { return ApiConfig::fromBuildSettings(); }};

// The staff session as the interceptors see it.
inline const Provider<std::shared_ptr<AuthTokenProvider>> authTokenProviderProvider{
    "authTokenProviderProvider",
    [](Ref& ref) -> std::shared_ptr<AuthTokenProvider> { return makeAuthTokenProxy(ref); }};

// The customer (loyalty) session as the interceptors see it.
inline const Provider<std::shared_ptr<CustomerTokenProvider>> customerTokenProviderProvider{
    "customerTokenProviderProvider",
    [](Ref& ref) -> std::shared_ptr<CustomerTokenProvider> { return makeCustomerTokenProxy(ref); }};

// The one REST client; it lives as long as the container.
inline const Provider<std::shared_ptr<ApiClient>> apiClientProvider{
    "apiClientProvider", [](Ref& ref) {
        return std::make_shared<ApiClient>(ref.watch(apiConfigProvider),
                                           ref.watch(customerTokenProviderProvider),
                                           ref.watch(authTokenProviderProvider), ref.watch(clockProvider));
    }};

}  // namespace tavik
