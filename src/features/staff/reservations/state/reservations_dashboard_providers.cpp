/*
 * Feeds the reservation book by chaining providers: the filter gives a day key and a status, these
 * select the day's list from the server, and the shown rows and the figures are both derived from
 * that one list. The search is applied after the fetch, on the device. Changes and pushed events
 * do not edit the lists; they invalidate them, and the providers read again.
 */
#include "features/staff/reservations/state/reservations_dashboard_providers.h"

#include "core/auth/auth_providers.h"
#include "core/ws/page_refresh_registry.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "features/staff/reservations/config/state/reservation_config_controller.h"
#include "features/staff/reservations/data/reservations_api.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "platform/time/clock_provider.h"

#include <QCoro/QCoroTask>

namespace tavik::reservations {

namespace {

const QString kReservationChannel = QStringLiteral("RESERVATION");

// The status of the filter alone, so that a new search does not refetch the day.
const Provider<std::optional<ReservationStatus>> reservationsStatusFilterProvider{
    "reservationsStatusFilterProvider",
    [](Ref& ref) { return ref.watch(reservationsFilterProvider).statusFilter; }};

// An ISO date such as 2026-03-18, used as the family's key. Taking it out of the filter keeps the
// list and the figures from depending on the search text.
const Provider<QString> reservationsDayKeyProvider{
    "reservationsDayKeyProvider",
    [](Ref& ref) { return ref.watch(reservationsFilterProvider).selectedDay.toString(Qt::ISODate); }};

}  // namespace

const NotifierProvider<ReservationsFilterNotifier> reservationsFilterProvider{"reservationsFilterProvider"};

const FutureProviderFamily<ReservationList, QString> reservationsDayProvider{
    "reservationsDayProvider", AutoDispose,
    [](Ref& ref, const QString& dayKey) -> QCoro::Task<ReservationList> {
        // The status is watched here instead of being part of the key, so changing it reloads the
        // same family member. That member can still hold the old status's rows meanwhile, which is
        // why the readers below test isReloading.
        const auto status = ref.watch(reservationsStatusFilterProvider);
        const auto api = ref.watch(reservationsApiProvider);
        co_return co_await api->listForDay(dayKey, status);
    }};

const Provider<AsyncValue<QList<Reservation>>> filteredReservationsProvider{
    "filteredReservationsProvider", AutoDispose, [](Ref& ref) {
        const QString search = ref.watch(reservationsFilterProvider).search;
        const AsyncValue<ReservationList> day =
            ref.watch(reservationsDayProvider(ref.watch(reservationsDayKeyProvider)));
        AsyncValue<QList<Reservation>> shown;
        if (day.isReloading()) {
            return shown;  // the rows kept are those of the previous status
        }
        // The order matters: data() replaces the whole value, so the rows go in first and the
        // error and loading marks are then applied on top. Done the other way round, the rows
        // would erase the marks, and a failed refresh would look like a normal list.
        if (const auto& list = day.valueOrNull()) {
            shown = AsyncValue<QList<Reservation>>::data(applyReservationSearch(list->items, search));
        }
        if (day.hasError()) {
            shown = shown.toFailure(day.error(), day.errorMessage());
        }
        if (day.isLoading()) {
            shown = shown.toLoading();
        }
        return shown;
    }};

const Provider<std::optional<int>> reservationNoShowDelayProvider{
    "reservationNoShowDelayProvider", AutoDispose, [](Ref& ref) -> std::optional<int> {
        const auto& config = ref.watch(reservations::reservationConfigControllerProvider).valueOrNull();
        if (!config) {
            return std::nullopt;
        }
        return config->noShowDelayMinutes;
    }};

const Provider<std::optional<ReservationKpis>> reservationKpisProvider{
    "reservationKpisProvider", AutoDispose, [](Ref& ref) -> std::optional<ReservationKpis> {
        const AsyncValue<ReservationList> day =
            ref.watch(reservationsDayProvider(ref.watch(reservationsDayKeyProvider)));
        const std::optional<int> delay = ref.watch(reservationNoShowDelayProvider);
        // The same guard as for the rows: while a new status loads, the value at hand belongs to
        // the previous one and its figures would be wrong. It also protects the dereference of
        // valueOrNull below.
        if (!day.hasValue() || day.isReloading()) {
            return std::nullopt;
        }
        // The clock is read, not watched: the late count is worked out again when the list or the
        // delay changes, not as time passes.
        return computeReservationKpis(day.valueOrNull()->items, delay, ref.read(clockProvider)->now());
    }};

void invalidateReservationLists(Scope scope) {
    invalidateEveryMember(scope, reservationsDayProvider);
    // Bookings read by id go with the day lists, so that an open booking and its row do not drift
    // apart after a change.
    invalidateEveryMember(scope, reservationByIdProvider);
}

void invalidateReservationLists(Ref& ref) {
    invalidateEveryMember(ref, reservationsDayProvider);
    invalidateEveryMember(ref, reservationByIdProvider);
}

const QString ReservationsDashboardController::kRefreshKey = QStringLiteral("reservationsDashboard");

PageRefreshRegistration ReservationsDashboardController::registerDashboardRefresh() {
    const Scope scope = scope_;
    // The callback captures a copy of the scope instead of this, and builds its own controller,
    // because it may run after the present one is gone.
    PageRefreshRegistration registration(scope.read(pageRefreshRegistryProvider), kRefreshKey,
                                         {kReservationChannel}, [scope]() -> QCoro::Task<> {
                                             ReservationsDashboardController controller(scope);
                                             co_await controller.refreshReservations();
                                         });
    // Runs after the registration, so a push arriving from here on already has a callback to
    // reach. The immediate reload needs both a live socket and the channel among those of the
    // session; otherwise the lists stay as they are.
    const ChannelSet channels = PageRefreshRegistry::effectiveChannels(scope.read(authNotifierProvider));
    if (scope.read(wsConnectionStateProvider) == WsConnectionStatus::connected &&
        channels.contains(kReservationChannel)) {
        invalidateReservationLists(scope);
    }
    return registration;
}

QCoro::Task<> ReservationsDashboardController::refreshReservations() {
    invalidateReservationLists(scope_);
    co_return;
}

}  // namespace tavik::reservations
