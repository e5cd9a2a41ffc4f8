#pragma once

// The "Empreinte bancaire" section of the reservation detail: the card hold's state, amount, card,
// charge window and late-cancellation rows, its notice, and the money actions (charge, release
// without charge, record a refund) with their confirmations.

#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/widgets/reservation_detail_context.h"

#include <QCoro/QCoroTask>

class QPushButton;
class QPlainTextEdit;

namespace tavik::reservations {

class ReservationDetailSection;

// "Hold chip" label of a hold status ("Active", "Débitée"...).
QString reservationHoldStatusLabel(ReservationCardHoldStatus status);
// "Annulé : <why>. Le débit reste possible manuellement." or the sentence without a reason.
QString debitAutomatiqueDesarme(const ReservationCardHold& hold);

// The section, built only for a booking with a hold.
ReservationDetailSection* buildReservationHoldSection(const ReservationDetailContext& context,
                                                      const Reservation& reservation);

// The charge: confirmation, charge, the table-served warning when the server finds the party
// came, then the outcome's toast.
QCoro::Task<> openReservationHoldChargeFlow(ReservationDetailContext context, Reservation reservation);
QCoro::Task<> releaseReservationHold(ReservationDetailContext context, QString reservationId,
                                     bool lateCancel);
QCoro::Task<> openReservationHoldRefund(ReservationDetailContext context, QString reservationId);

// The refund reason dialog: "Enregistrer" only with a reason.
class HoldRefundSheet : public QWidget {
    Q_OBJECT
  public:
    explicit HoldRefundSheet(bool fullWidth, QWidget* parent = nullptr);
    QPlainTextEdit* reasonField() const { return reason_; }
    QPushButton* saveButton() const { return save_; }

  private:
    QPlainTextEdit* reason_;
    QPushButton* save_;
};

}  // namespace tavik::reservations
