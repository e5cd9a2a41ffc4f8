#pragma once

// What the HTTP client reads of the staff session. The proxy depends on nothing when it is built
// and looks the authentication notifier up at each call, which breaks the cycle notifier -> API ->
// client -> tokens. Nothing is cached: a token read through it is always the notifier's current
// one. apiClientProvider receives it through authTokenProviderProvider.

#include "core/api/token_providers.h"

#include <memory>

namespace tavik {

class Ref;

// The staff token provider over authNotifierProvider, for the builder whose Ref is given (the
// builder of a provider that is never rebuilt). Once that Ref is disposed, the proxy answers as a
// signed-out session.
std::shared_ptr<AuthTokenProvider> makeAuthTokenProxy(Ref& ref);

}  // namespace tavik
