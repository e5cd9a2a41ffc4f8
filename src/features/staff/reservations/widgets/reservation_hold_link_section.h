#pragma once

// The "Lien d'empreinte" and "Acompte" sections of the reservation detail: the SMS link that asks
// the guest for a card (its state, sending, SMS delivery, a live countdown, and resend, copy or
// waive) and the deposit with its manual refund.

#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/widgets/reservation_detail_context.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavik {
class Clock;
class Timer;
}  // namespace tavik

namespace tavik::reservations {

class ReservationDetailSection;

// Rebuilds its content every second until the expiry, from the clock's time; an expiry already
// past starts no timer.
class HoldLinkCountdown : public QWidget {
    Q_OBJECT
  public:
    using Builder = std::function<QWidget*(const QDateTime& now)>;

    HoldLinkCountdown(std::shared_ptr<Clock> clock, QDateTime expiresAt, Builder builder,
                      QWidget* parent = nullptr);
    const QDateTime& shownNow() const { return now_; }
    bool isTicking() const;

  private:
    void startTimer();
    void tick();
    void rebuild();

    std::shared_ptr<Clock> clock_;
    QDateTime expiresAt_;
    Builder builder_;
    QDateTime now_;
    Timer* timer_ = nullptr;
    QWidget* content_ = nullptr;
};

ReservationDetailSection* buildReservationHoldLinkSection(const ReservationDetailContext& context,
                                                          const Reservation& reservation);
ReservationDetailSection* buildReservationDepositSection(const ReservationDetailContext& context,
                                                         const Reservation& reservation);

QCoro::Task<> resendReservationHoldLink(ReservationDetailContext context, QString reservationId);
QCoro::Task<> waiveReservationHoldLink(ReservationDetailContext context, QString reservationId);
QCoro::Task<> markReservationDepositRefunded(ReservationDetailContext context, QString reservationId);

}  // namespace tavik::reservations
