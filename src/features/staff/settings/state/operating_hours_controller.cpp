/*
 * Loads the week of opening hours for the current establishment and replaces it on save. Both
 * paths take the id from currentRestoIdProvider and refuse a missing or empty one before any
 * request.
 */
#include "features/staff/settings/state/operating_hours_controller.h"

#include "core/state/current_context_providers.h"
#include "features/staff/settings/data/resto_settings_api_provider.h"

namespace tavik::settings {

QCoro::Task<QList<OperatingHour>> OperatingHoursController::build(Ref& ref) {
    // Watched, not read, so a change of establishment runs the load again.
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedError();
    }
    const auto api = ref.read(restoSettingsApiProvider);
    auto load = api->getHoraires(*restoId);
    co_return co_await load;
}

QCoro::Task<> OperatingHoursController::save(Json rows) {
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedError();
    }
    const auto api = ref().read(restoSettingsApiProvider);
    auto request = api->setHoraires(*restoId, std::move(rows));
    const QList<OperatingHour> stored = co_await request;
    // The id may change during the await. mounted() comes first so that ref() is not used once it
    // is false.
    if (mounted() && ref().read(currentRestoIdProvider) == restoId) {
        setData(stored);
    }
}

const AsyncNotifierProvider<OperatingHoursController> operatingHoursControllerProvider{
    "operatingHoursControllerProvider"};

}  // namespace tavik::settings
