/*
 * Builds the keyring store with the provided clock, which times its waits, and the default
 * timeout.
 */
#include "platform/storage/secure_store_provider.h"

namespace tavik {

const Provider<std::shared_ptr<SecureStore>> secureStoreProvider{
    "secureStoreProvider", [](Ref& ref) -> std::shared_ptr<SecureStore> {
        return std::make_shared<KeychainSecureStore>(ref.watch(clockProvider));
    }};

}  // namespace tavik
