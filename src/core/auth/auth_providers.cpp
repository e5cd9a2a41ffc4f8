#include "core/auth/auth_providers.h"

#include "core/auth/token_decoder.h"
#include "core/auth/token_storage.h"
#include "platform/storage/secure_store_provider.h"

namespace tavik {

const Provider<std::shared_ptr<TokenStorage>> tokenStorageProvider{
    "tokenStorageProvider",
    [](Ref& ref) { return std::make_shared<TokenStorage>(ref.watch(secureStoreProvider)); }};

const Provider<std::shared_ptr<const TokenDecoder>> tokenDecoderProvider{
    "tokenDecoderProvider", [](Ref&) { return std::make_shared<const TokenDecoder>(); }};

const NotifierProvider<AuthNotifier> authNotifierProvider{"authNotifierProvider"};

}  // namespace tavik
