#pragma once

// The one way staff screens change an existing booking: arrival, confirmation, honouring, tables
// freed, card hold charged, released or refunded, absence, hold link resent or waived, deposit
// refunded. Each action reloads the day's lists on success and leaves a French message (and the
// failure, for a follow-up dialog) on failure; none raises. One action at a time: while one runs,
// another is refused with no call made, so that a second tap cannot charge a card twice.

#include "core/state/form_notifier.h"
#include "features/staff/reservations/models/reservation.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>

namespace tavik {
class AppException;
}

namespace tavik::reservations {

class ReservationsApi;

// Busy while an action runs; the global message is the French text of the last failure.
struct ReservationActionsState : FormState<> {
    // The last failure when it was an AppException.
    std::exception_ptr lastError;

    // The failure as an AppException, or null.
    const AppException* lastAppError() const;
    QString toString() const;
    bool operator==(const ReservationActionsState&) const = default;
};

// Runs one call of the reservations client with the shared rules above.
class ReservationRunNotifier : public FormNotifier<ReservationActionsState> {
  protected:
    using Call = std::function<QCoro::Task<Reservation>(ReservationsApi&)>;
    // The updated booking, or none on failure (or when refused because another action runs).
    QCoro::Task<std::optional<Reservation>> runValue(QString context, Call call);
    // True on success.
    QCoro::Task<bool> run(QString context, Call call);

  private:
    // The call, its booking kept in `result` and the day's lists reloaded once it went through; a
    // failure other than the server's or the network's is logged under `context` before it goes on.
    QCoro::Task<> runLogged(QString context, Call call, std::optional<Reservation>& result);
};

class ReservationActionsNotifier : public ReservationRunNotifier {
  public:
    QCoro::Task<bool> arrived(QString id);
    QCoro::Task<bool> confirm(QString id);
    QCoro::Task<bool> honor(QString id);
    QCoro::Task<bool> unassign(QString id);
    QCoro::Task<bool> releaseHold(QString id);
    QCoro::Task<bool> markNoShow(QString id, std::optional<QString> reason, bool confirmTableServed = false);
    QCoro::Task<bool> markHoldRefunded(QString id, QString refundNote);
    QCoro::Task<bool> markDepositRefunded(QString id);
    // The hold as the server now has it (a bank refusal is a hold in CHARGE_FAILED), none on failure.
    QCoro::Task<std::optional<ReservationCardHold>> chargeHold(QString id, std::optional<QString> reason,
                                                               double amount,
                                                               bool confirmTableServed = false);
    QCoro::Task<std::optional<Reservation>> resendHoldLink(QString id);
    QCoro::Task<std::optional<Reservation>> waiveHoldLink(QString id);
};

extern const NotifierProvider<ReservationActionsNotifier> reservationActionsProvider;

}  // namespace tavik::reservations
