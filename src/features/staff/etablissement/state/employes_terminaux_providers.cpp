/*
 * Loads the staff and terminal lists and their summaries for the current restaurant, one terminal
 * by its id, and supplies the printer search. The four restaurant loads share one helper that
 * watches the current restaurant id, and they answer an empty result themselves when it gives
 * none, before the API is reached.
 */
#include "features/staff/etablissement/state/employes_terminaux_providers.h"

#include "core/printing/transport/printer_transport_factory.h"
#include "core/state/current_context_providers.h"

namespace tavik::etablissement {

namespace {

// None and an empty id are folded into one answer, so callers test a single case. The id is
// watched, not just read: a change of restaurant makes the calling provider load again.
std::optional<QString> currentRestoOf(Ref& ref) {
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        return std::nullopt;
    }
    return restoId;
}

}  // namespace

const FutureProvider<QList<UserModel>> etablissementUsersProvider{
    "etablissementUsersProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<UserModel>> {
        const std::optional<QString> restoId = currentRestoOf(ref);
        if (!restoId) {
            co_return QList<UserModel>();
        }
        auto loading = ref.read(employesTerminauxApiProvider)->listUsers(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<QList<DeviceModel>> etablissementDevicesProvider{
    "etablissementDevicesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<DeviceModel>> {
        const std::optional<QString> restoId = currentRestoOf(ref);
        if (!restoId) {
            co_return QList<DeviceModel>();
        }
        auto loading = ref.read(employesTerminauxApiProvider)->listDevices(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<UserStats> etablissementUsersStatsProvider{
    "etablissementUsersStatsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<UserStats> {
        // The helper runs before the first wait, so the dependency on the restaurant is recorded
        // even when the load ends early with zero counts.
        const std::optional<QString> restoId = currentRestoOf(ref);
        if (!restoId) {
            co_return UserStats();
        }
        auto loading = ref.read(employesTerminauxApiProvider)->usersStats(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<DeviceStats> etablissementDevicesStatsProvider{
    "etablissementDevicesStatsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<DeviceStats> {
        const std::optional<QString> restoId = currentRestoOf(ref);
        if (!restoId) {
            co_return DeviceStats();
        }
        auto loading = ref.read(employesTerminauxApiProvider)->devicesStats(*restoId);
        co_return co_await loading;
    }};

// Keyed by the terminal's own id; the current restaurant plays no part, so a change of restaurant
// does not reload it.
const FutureProviderFamily<DeviceModel, QString> deviceDetailProvider{
    "deviceDetailProvider", AutoDispose, [](Ref& ref, const QString& id) -> QCoro::Task<DeviceModel> {
        auto loading = ref.read(employesTerminauxApiProvider)->getDevice(id);
        co_return co_await loading;
    }};

// The value is a function, not a result: reading the provider searches for nothing, and each call
// of the function starts a new search.
const Provider<PrinterDiscovery> installedPrintersDiscoveryProvider{
    "installedPrintersDiscoveryProvider",
    [](Ref&) -> PrinterDiscovery { return [] { return discoverPrinters(false); }; }};

}  // namespace tavik::etablissement
