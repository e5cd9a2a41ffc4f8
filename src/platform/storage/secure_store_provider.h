#pragma once

#include "platform/state/provider.h"
#include "platform/storage/keychain_secure_store.h"
#include "platform/time/clock_provider.h"

#include <memory>

namespace tavik {

// The system keyring (memory when there is none). Tests override it with an InMemorySecureStore.
extern const Provider<std::shared_ptr<SecureStore>> secureStoreProvider;

}  // namespace tavik
