/*
 * Loads the stations of whichever restaurant is current, and loads them again when the restaurant
 * or the API object it watches changes.
 */
#include "features/staff/etablissement/prep_stations/state/prep_stations_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/etablissement/prep_stations/data/prep_stations_api.h"

namespace tavik::etablissement {

const FutureProvider<QList<PrepStation>> prepStationsListProvider{
    "prepStationsListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<PrepStation>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        // A missing id and an empty one are treated alike: no request is sent.
        if (!restoId || restoId->isEmpty()) {
            co_return QList<PrepStation>();
        }
        auto loading = ref.watch(prepStationsApiProvider)->list(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::etablissement
