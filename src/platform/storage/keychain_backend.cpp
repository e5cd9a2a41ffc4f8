/*
 * Fetches the keyring backend from the module tavik_keychain by the name tavikKeychainBackend,
 * passing `error` along.
 */
#include "platform/storage/keychain_backend.h"

#include "platform/modules/program_module.h"

namespace tavik {

KeychainBackend* keychainBackend(QString* error) {
    return programModuleEngine<KeychainBackend>("tavik_keychain", "tavikKeychainBackend", error);
}

}  // namespace tavik
