#pragma once

// The bottom row of the reservation detail: the status changes the booking's status allows
// (confirm, refuse, arrival, absence, honour, cancel) and the absence flows that protect a card
// hold; or, once nothing can change, why the booking ended.

#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/widgets/reservation_detail_context.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace tavik::reservations {

class ReservationDetailFooterActions : public QWidget {
    Q_OBJECT
  public:
    ReservationDetailFooterActions(const ReservationDetailContext& context, const Reservation& reservation,
                                   std::optional<int> noShowDelayMinutes, QWidget* parent = nullptr);
};

// The flows, anchored on the detail sheet (they stop once it has closed).
QCoro::Task<> runReservationNoShowProtect(ReservationDetailContext context, Reservation reservation);

}  // namespace tavik::reservations
