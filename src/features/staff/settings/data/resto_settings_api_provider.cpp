/*
 * The factory watches apiClientProvider, so the settings API is built over the client it supplies.
 */
#include "features/staff/settings/data/resto_settings_api_provider.h"

namespace tavik::settings {

const Provider<std::shared_ptr<RestoSettingsApi>> restoSettingsApiProvider{
    "restoSettingsApiProvider",
    [](Ref& ref) { return std::make_shared<RestoSettingsApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::settings
