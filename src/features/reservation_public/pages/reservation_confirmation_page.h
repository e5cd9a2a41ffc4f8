#pragma once

// A booking's status for the guest who made it ("/client/reservation/confirmation/:reservationId",
// the id "pending" standing for the last booking of this device): how it stands, adjusted by what
// the hosted payment page said on the way back ("payment_status", "hold_status"), its reference,
// date, party, deposit and card hold, and its cancellation, free or, inside a card hold's
// late-cancellation window, against the charge once accepted. The guest is known by the token
// kept with the last booking on this device: without it the booking cannot be found. With
// "already_booked=1" (the wizard's booking gave back one the guest already held) the page says so
// above the booking.

#include "features/reservation_public/models/reservation_public_records.h"
#include "features/reservation_public/state/reservation_public_providers.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace tavik {
struct RouteState;
}

namespace tavik::reservation_public {

class ReservationConfirmationPage : public QWidget {
    Q_OBJECT
  public:
    // `address` is the page's own address, which carries the return parameters.
    ReservationConfirmationPage(Scope scope, QString reservationId, QUrl address, QWidget* parent = nullptr);

    // "notFound", "loading", "error" or "status".
    const QString& shownBody() const { return shownBody_; }
    const std::optional<ReservationPublicStatusKey>& key() const { return key_; }

    QCoro::Task<> cancelReservation();
    QCoro::Task<> backToRestos();

  private:
    void chooseBody();
    void showStatus(const AsyncValue<ReservationPublicStatus>& value);
    void setBody(QWidget* body, const QString& name);
    QWidget* buildNotFound();
    QWidget* buildError();
    QWidget* buildStatusCard(const ReservationPublicStatus& status);
    QCoro::Task<> registerCard();
    QCoro::Task<> cancelConfirmed(ReservationPublicStatusKey key, bool acknowledged);
    QCoro::Task<> retryWithAcknowledgement(ReservationPublicStatusKey key, std::exception_ptr refusal);
    void cancelled();

    Scope scope_;
    QString routeId_;
    QUrl address_;
    QString paymentStatus_;
    QString holdStatus_;
    bool alreadyBooked_ = false;
    std::optional<ReservationPublicStatusKey> key_;
    std::optional<ReservationPublicStatus> shownStatus_;
    ProviderSubscription statusSubscription_;
    QScrollArea* scroll_;
    QWidget* column_;
    QVBoxLayout* columnLayout_;
    QWidget* body_ = nullptr;
    QString shownBody_;
    bool cancelling_ = false;
    bool registering_ = false;
};

}  // namespace tavik::reservation_public
