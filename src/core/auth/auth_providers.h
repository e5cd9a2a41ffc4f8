#pragma once

// The authentication core in the provider graph. Every provider here lives as long as the
// application.
//
//   co_await scope.notifier(authNotifierProvider).loginUser(email, password);
//   scope.listen(authNotifierProvider, this, [this](const AuthState& state) { ... });

#include "core/auth/auth_notifier.h"
#include "core/auth/session_hook_providers.h"
#include "core/auth/token_decoder.h"
#include "core/auth/token_storage.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"
#include "platform/storage/secure_store_provider.h"

#include <memory>

namespace tavik {

// The token storage over the secure store (tests override secureStoreProvider).
inline const Provider<std::shared_ptr<TokenStorage>> tokenStorageProvider{
    "tokenStorageProvider",
    [](Ref& ref) { return std::make_shared<TokenStorage>(ref.watch(secureStoreProvider)); }};

// The one token decoder.
inline const Provider<std::shared_ptr<const TokenDecoder>> tokenDecoderProvider{
    "tokenDecoderProvider", [](Ref&) { return std::make_shared<const TokenDecoder>(); }};

// The authentication notifier and its state, for the application's whole life. Tests may give
// their own notifier: authNotifierProvider.overrideWith([] { return std::make_shared<Mine>(); }).
inline const NotifierProvider<AuthNotifier> authNotifierProvider{"authNotifierProvider"};

}  // namespace tavik
