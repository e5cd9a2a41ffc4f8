#pragma once

// The calls of the cancel, refuse and no-show sheet, with the actions' shared rules.

#include "features/staff/reservations/state/reservation_actions_notifier.h"

namespace tavik::reservations {

using CancelReservationState = ReservationActionsState;

class CancelReservationNotifier : public ReservationRunNotifier {
  public:
    QCoro::Task<bool> cancel(QString id, bool keepHoldForLateCancel, std::optional<QString> reason);
    QCoro::Task<bool> reject(QString id, std::optional<QString> reason);
    QCoro::Task<bool> noShow(QString id, std::optional<QString> reason, bool confirmTableServed = false);
};

extern const NotifierProvider<CancelReservationNotifier> cancelReservationProvider;

}  // namespace tavik::reservations
