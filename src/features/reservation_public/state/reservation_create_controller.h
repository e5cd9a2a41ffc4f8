#pragma once

// Sends the booking the wizard holds and keeps its outcome for the recap: data without response
// at first, loading while it runs, then the response or the failure. It never throws: a failure
// gives none and stays in the outcome. The draft of the last booking is cleared before sending
// and stored before success is reported, so the confirmation page never sees an older booking.

#include "features/reservation_public/models/reservation_public_records.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik::reservation_public {

// The page the hosted payment page sends the guest back to.
inline const QString kReservationPendingRoute = QStringLiteral("/client/reservation/confirmation/pending");
// The confirmation page's parameter ("already_booked=1") saying that the booking it shows is one the
// guest already held when booking that slot again.
inline const QString kAlreadyBookedParam = QStringLiteral("already_booked");

class ReservationCreateController : public AsyncNotifier<std::optional<ReservationCreatePublicResponse>> {
  public:
    QCoro::Task<std::optional<ReservationCreatePublicResponse>> build(Ref& ref) override;

    // `holdAmount` only when the booking needs a card hold; `consentTextVersion` is the version of
    // the sentence the guest saw.
    QCoro::Task<std::optional<ReservationCreatePublicResponse>> submit(
        std::optional<QString> conditionsVersionId, std::optional<double> holdAmount,
        QString consentTextVersion, QString restoId);
};

extern const AsyncNotifierProvider<ReservationCreateController> reservationCreateControllerProvider;

}  // namespace tavik::reservation_public
