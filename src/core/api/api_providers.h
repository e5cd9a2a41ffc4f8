#pragma once

// The shared REST client and what it is built from. Every API class reads apiClientProvider:
//
//   inline const Provider<std::shared_ptr<CatalogueApi>> catalogueApiProvider{
//       "catalogueApiProvider",
//       [](Ref& ref) { return std::make_shared<CatalogueApi>(ref.watch(apiClientProvider)); }};
//
// Tests override apiConfigProvider with the stand-in back-end's address and clockProvider with a
// FakeClock. The two session providers give empty in-memory sessions until the session notifiers
// stand behind them (their builders are replaced then, or overridden in tests).

#include "core/api/api_client.h"
#include "core/api/api_config.h"
#include "core/api/in_memory_token_providers.h"
#include "core/api/token_providers.h"
#include "platform/state/provider.h"
#include "platform/time/clock_provider.h"

#include <memory>

namespace tavik {

inline const Provider<ApiConfig> apiConfigProvider{"apiConfigProvider",
                                                   [](Ref&) { return ApiConfig::fromBuildSettings(); }};

// The staff session as the interceptors see it.
inline const Provider<std::shared_ptr<AuthTokenProvider>> authTokenProviderProvider{
    "authTokenProviderProvider",
    [](Ref&) -> std::shared_ptr<AuthTokenProvider> { return std::make_shared<InMemoryAuthTokenProvider>(); }};

// The customer (loyalty) session as the interceptors see it.
inline const Provider<std::shared_ptr<CustomerTokenProvider>> customerTokenProviderProvider{
    "customerTokenProviderProvider", [](Ref&) -> std::shared_ptr<CustomerTokenProvider> {
        return std::make_shared<InMemoryCustomerTokenProvider>();
    }};

// The one REST client; it lives as long as the container.
inline const Provider<std::shared_ptr<ApiClient>> apiClientProvider{
    "apiClientProvider", [](Ref& ref) {
        return std::make_shared<ApiClient>(ref.watch(apiConfigProvider),
                                           ref.watch(customerTokenProviderProvider),
                                           ref.watch(authTokenProviderProvider), ref.watch(clockProvider));
    }};

}  // namespace tavik
