/*
 * Defines the provider that builds a shared ConditionsClientApi on the client it watches through
 * apiClientProvider.
 */
#include "features/staff/settings/data/conditions_client_api_provider.h"

namespace tavik::settings {

const Provider<std::shared_ptr<ConditionsClientApi>> conditionsClientApiProvider{
    "conditionsClientApiProvider",
    [](Ref& ref) { return std::make_shared<ConditionsClientApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::settings
