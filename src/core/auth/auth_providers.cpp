#include "core/auth/auth_providers.h"

namespace tavik {

const Provider<std::shared_ptr<TokenStorage>> tokenStorageProvider{
    "tokenStorageProvider",
    [](Ref& ref) { return std::make_shared<TokenStorage>(ref.watch(secureStoreProvider)); }};

const Provider<std::shared_ptr<const TokenDecoder>> tokenDecoderProvider{
    "tokenDecoderProvider", [](Ref&) { return std::make_shared<const TokenDecoder>(); }};

const NotifierProvider<AuthNotifier> authNotifierProvider{"authNotifierProvider"};

}  // namespace tavik
