/*
 * Sends a booking's cancellation, refusal or no-show to the server. The methods hand a lambda to
 * the inherited run, which turns away a call made while another is in flight, records failures in
 * the state and answers true only when the server returned a booking.
 */
#include "features/staff/reservations/state/cancel_reservation_notifier.h"

#include "features/staff/reservations/data/reservations_api.h"

namespace tavik::reservations {

namespace {
// Used only as the label in the log entry for an unexpected failure; the three methods share it.
const QString kCancelRun = QStringLiteral("CancelReservationNotifier._run");
}

QCoro::Task<bool> CancelReservationNotifier::cancel(QString id, bool keepHoldForLateCancel,
                                                    std::optional<QString> reason) {
    return run(kCancelRun, [id, keepHoldForLateCancel, reason](ReservationsApi& api) {
        // The API takes the reason before the hold flag, the reverse of this method's own
        // parameters.
        return api.cancel(id, reason, keepHoldForLateCancel);
    });
}

QCoro::Task<bool> CancelReservationNotifier::reject(QString id, std::optional<QString> reason) {
    return run(kCancelRun, [id, reason](ReservationsApi& api) { return api.reject(id, reason); });
}

QCoro::Task<bool> CancelReservationNotifier::noShow(QString id, std::optional<QString> reason,
                                                    bool confirmTableServed) {
    return run(kCancelRun, [id, reason, confirmTableServed](ReservationsApi& api) {
        return api.noShow(id, reason, confirmTableServed);
    });
}

const NotifierProvider<CancelReservationNotifier> cancelReservationProvider{"cancelReservationProvider",
                                                                            AutoDispose};

}  // namespace tavik::reservations
