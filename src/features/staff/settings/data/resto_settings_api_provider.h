/*
 * Offers the settings API through the provider system, with a factory that takes its client from
 * apiClientProvider.
 */
#pragma once

#include "core/api/api_providers.h"
#include "features/staff/settings/data/resto_settings_api.h"
#include "platform/state/provider.h"

#include <memory>

namespace tavik::settings {

inline const Provider<std::shared_ptr<RestoSettingsApi>> restoSettingsApiProvider{
    "restoSettingsApiProvider",
    [](Ref& ref) { return std::make_shared<RestoSettingsApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::settings
