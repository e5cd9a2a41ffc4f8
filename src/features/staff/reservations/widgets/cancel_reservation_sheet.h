#pragma once

// Cancelling a booking, refusing a request or recording an absence: an internal reason, what
// happens to a paid deposit and to the card hold, the choice to keep the hold after a late
// cancellation, and, when the server finds the party seated, the choice between their arrival and
// the absence.

#include "features/staff/reservations/models/reservation_parts.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QPlainTextEdit;

namespace tavik::reservations {

enum class CancelMode { cancel, reject, noShow };

class CancelReservationSheet : public QWidget {
    Q_OBJECT
  public:
    CancelReservationSheet(Scope scope, QString reservationId, CancelMode mode,
                           std::optional<ReservationDeposit> deposit, std::optional<ReservationCardHold> hold,
                           QWidget* parent = nullptr);

    QPlainTextEdit* reasonField() const { return reason_; }
    QCheckBox* keepHoldBox() const { return keepHold_; }

  private:
    void refreshHoldBox();
    void refreshBusy();
    QCoro::Task<> confirm();
    // Closes this sheet and the detail beneath it.
    void closeWithDetail();

    Scope scope_;
    QString id_;
    CancelMode mode_;
    std::optional<ReservationCardHold> hold_;
    QPlainTextEdit* reason_;
    QCheckBox* keepHold_ = nullptr;
    QLabel* holdText_ = nullptr;
    QPushButton* back_;
    QPushButton* confirm_;
};

// Opens the sheet as a centred dialog that neither a tap outside nor a drag closes.
QCoro::Task<> showCancelReservationSheet(QWidget* context, Scope scope, QString reservationId,
                                         CancelMode mode, std::optional<ReservationDeposit> deposit,
                                         std::optional<ReservationCardHold> hold);

}  // namespace tavik::reservations
