#include "features/staff/settings/state/resto_settings_controller.h"

#include "core/api/api_providers.h"
#include "core/api/path_segment.h"
#include "core/api/services/resto_api.h"
#include "core/api/services/service_providers.h"
#include "core/state/current_context_providers.h"

#include <stdexcept>

namespace tavik::settings {

QCoro::Task<RestoModel> RestoSettingsController::build(Ref& ref) {
    restoId_ = ref.watch(currentRestoIdProvider);
    if (!restoId_) {
        throw std::runtime_error("Aucun établissement actif.");
    }
    const auto api = ref.read(restoApiProvider);
    auto load = api->getById(*restoId_);
    co_return co_await load;
}

QCoro::Task<> RestoSettingsController::saveIdentite(Json fields) {
    auto keep = retain();
    if (!restoId_) {
        throw std::runtime_error("Aucun établissement actif.");
    }
    const auto client = ref().read(apiClientProvider);
    const QString path =
        QStringLiteral("/restos/") + encodePathSegment(*restoId_) + QStringLiteral("/identite");
    auto request = client->patch(path, fields);
    const ApiResponse answer = co_await request;
    const RestoModel resto = RestoModel::fromJson(answer.data);
    if (mounted()) {
        setData(resto);
    }
}

const AsyncNotifierProvider<RestoSettingsController> restoSettingsControllerProvider{
    "restoSettingsControllerProvider"};

}  // namespace tavik::settings
