#pragma once

// The authentication core in the provider graph. Every provider here lives as long as the
// application.
//
//   co_await scope.notifier(authNotifierProvider).loginUser(email, password);
//   scope.listen(authNotifierProvider, this, [this](const AuthState& state) { ... });

#include "core/auth/auth_notifier.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <memory>

namespace tavik {

class TokenDecoder;
class TokenStorage;

// The token storage over the secure store (tests override secureStoreProvider).
extern const Provider<std::shared_ptr<TokenStorage>> tokenStorageProvider;

// The one token decoder.
extern const Provider<std::shared_ptr<const TokenDecoder>> tokenDecoderProvider;

// The authentication notifier and its state, for the application's whole life. Tests may give
// their own notifier: authNotifierProvider.overrideWith([] { return std::make_shared<Mine>(); }).
extern const NotifierProvider<AuthNotifier> authNotifierProvider;

}  // namespace tavik
