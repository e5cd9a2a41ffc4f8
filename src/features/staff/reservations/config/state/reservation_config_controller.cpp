/*
 * Loads the booking rules through an API object built on the shared client and makes the server's
 * answer to a save the new state; the load watches that object and the restaurant, so a change of
 * either runs it again, while a save only reads it.
 */
#include "features/staff/reservations/config/state/reservation_config_controller.h"

#include "core/api/api_providers.h"
#include "core/state/current_context_providers.h"
#include "features/staff/reservations/config/data/reservation_config_api.h"

namespace tavik::reservations {

const Provider<std::shared_ptr<ReservationConfigApi>> reservationConfigApiProvider{
    "reservationConfigApiProvider",
    [](Ref& ref) { return std::make_shared<ReservationConfigApi>(ref.watch(apiClientProvider)); }};

const AsyncNotifierProvider<ReservationConfigController> reservationConfigControllerProvider{
    "reservationConfigControllerProvider", AutoDispose};

QCoro::Task<ReservationConfig> ReservationConfigController::build(Ref& ref) {
    ref.watch(currentRestoIdProvider);
    auto loading = ref.watch(reservationConfigApiProvider)->getConfig();
    co_return co_await loading;
}

QCoro::Task<> ReservationConfigController::savePartial(Json changes) {
    // Held across the await: the provider is AutoDispose, and its last watcher may leave while the
    // request runs.
    auto keep = retain();
    auto saving = ref().read(reservationConfigApiProvider)->updateConfig(std::move(changes));
    ReservationConfig saved = co_await saving;
    // Reached only on success, as a refusal throws out of the await.
    if (mounted()) {
        setData(std::move(saved));
    }
}

}  // namespace tavik::reservations
