/*
 * Holds one on/off flag in memory and mirrors it to the device's preference store. The store is
 * consulted when the flag is built and written on each toggle, and a standard exception from it is
 * logged rather than passed on, so the screen keeps working without storage.
 */
#include "features/staff/reservations/state/reservation_kpis_visibility_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

namespace tavik::reservations {

const QString ReservationKpisVisibilityNotifier::kKey = QStringLiteral("reservation_kpis_visible");

bool ReservationKpisVisibilityNotifier::build(Ref& ref) {
    try {
        // An absent key is not an error: it reads as true, the same answer as after a failed read.
        return ref.read(preferenceStoreProvider)->getBool(kKey).value_or(true);
    } catch (const std::exception&) {
        ErrorReporter::log(
            QStringLiteral("ReservationKpisVisibilityNotifier: hydratation echouee (preference store)"),
            log_names::kTavik, std::current_exception());
        return true;
    }
}

QCoro::Task<> ReservationKpisVisibilityNotifier::toggle() {
    const bool next = !state();
    setState(next);
    try {
        ref().read(preferenceStoreProvider)->setBool(kKey, next);
    } catch (const std::exception&) {
        ErrorReporter::log(
            QStringLiteral("ReservationKpisVisibilityNotifier: persistance echouee (preference store)"),
            log_names::kTavik, std::current_exception());
    }
    // Nothing is awaited above, so the flag and the write are both done when the caller receives
    // the task.
    co_return;
}

const NotifierProvider<ReservationKpisVisibilityNotifier> reservationKpisVisibleProvider{
    "reservationKpisVisibleProvider"};

}  // namespace tavik::reservations
