/*
 * Defines the provider whose factory watches apiClientProvider and wraps the supplied client in a
 * closures API object.
 */
#include "features/staff/settings/data/resto_closures_api_provider.h"

namespace tavik::settings {

const Provider<std::shared_ptr<RestoClosuresApi>> restoClosuresApiProvider{
    "restoClosuresApiProvider",
    [](Ref& ref) { return std::make_shared<RestoClosuresApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::settings
