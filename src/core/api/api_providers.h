#pragma once

// The shared REST client and what it is built from. Every API class reads apiClientProvider:
//
//   extern const Provider<std::shared_ptr<CatalogueApi>> catalogueApiProvider;   // header
//   const Provider<std::shared_ptr<CatalogueApi>> catalogueApiProvider{          // .cpp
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

extern const Provider<ApiConfig> apiConfigProvider;

// The staff session as the interceptors see it.
extern const Provider<std::shared_ptr<AuthTokenProvider>> authTokenProviderProvider;

// The customer (loyalty) session as the interceptors see it.
extern const Provider<std::shared_ptr<CustomerTokenProvider>> customerTokenProviderProvider;

// The one REST client; it lives as long as the container.
extern const Provider<std::shared_ptr<ApiClient>> apiClientProvider;

}  // namespace tavik
