#pragma once

#include "platform/state/provider.h"
#include "platform/storage/ini_preference_store.h"

#include <memory>

namespace tavik {

// Preferences in the config folder's INI file. Tests override it with an InMemoryPreferenceStore.
extern const Provider<std::shared_ptr<PreferenceStore>> preferenceStoreProvider;

}  // namespace tavik
