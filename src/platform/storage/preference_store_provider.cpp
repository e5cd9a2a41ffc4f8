/*
 * Builds the preference store over the INI file at its default path, handed out as a
 * PreferenceStore.
 */
#include "platform/storage/preference_store_provider.h"

namespace tavik {

const Provider<std::shared_ptr<PreferenceStore>> preferenceStoreProvider{
    "preferenceStoreProvider",
    [](Ref&) -> std::shared_ptr<PreferenceStore> { return std::make_shared<IniPreferenceStore>(); }};

}  // namespace tavik
