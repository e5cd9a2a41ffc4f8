#pragma once

// The public booking service: the restaurants that take bookings online, one restaurant's rules
// and slots, creating a booking, its status and cancellation, and the card-hold link a guest opens
// from a message. No sign-in: a booking is addressed by its id and the client token given at its
// creation, a link by its own token. Nothing is cached and nothing is caught here: failures reach
// the caller as the client's AppException, a body of the wrong shape as JsonReadError. The
// booking, the cancellation and the consent carry no idempotency key and are never sent twice.

#include "features/reservation_public/models/reservation_public_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::reservation_public {

// What the late-cancellation fields of a booking's status say now.
struct LateCancelWindow {
    std::optional<double> amountTtc;
    std::optional<QDateTime> deadlineAt;
    bool inWindow = false;
    bool operator==(const LateCancelWindow&) const = default;
};

// A booking as the wizard sends it. Name and phone come trimmed by the caller.
struct ReservationCreateRequest {
    QString restoId;
    QDateTime slotAt;
    int partySize = 0;
    QString customerName;
    QString customerPhone;
    std::optional<QString> customerEmail;
    std::optional<QString> customerNote;
    QString returnUrl;
    bool holdConsent = false;
    // The three card-hold members are sent only with an amount.
    std::optional<double> holdAmountTtc;
    QString holdConsentTextVersion;
    std::optional<QString> conditionsVersionId;
};

class ReservationPublicApi {
  public:
    static constexpr int kRestosPageSize = 50;

    explicit ReservationPublicApi(std::shared_ptr<ApiClient> client);

    // The first 50 restaurants; "q" only for a search that is not blank, sent trimmed.
    QCoro::Task<QList<RestoReservable>> listReservableRestos(std::optional<QString> search);
    QCoro::Task<ReservableRestoDetail> getRestoDetail(QString restoId);
    // The day is sent as its own calendar date, whatever its time and zone.
    QCoro::Task<ReservationSlots> getSlots(QDateTime date, int partySize, QString restoId);
    QCoro::Task<ReservationCreatePublicResponse> createReservation(ReservationCreateRequest request);
    QCoro::Task<ReservationPublicStatus> getStatus(QString clientToken, QString reservationId);
    // "late_cancel_acknowledged" is sent only when true.
    QCoro::Task<ReservationPublicStatus> cancelReservation(QString clientToken, bool lateCancelAcknowledged,
                                                           QString reservationId);
    // A new card page for a booking whose card was never registered (the guest left the first one):
    // the address of the hosted card page, which returns to `returnUrl`.
    QCoro::Task<QString> restartCardHold(QString clientToken, QString reservationId, QString returnUrl);
    // The late-cancellation fields of the status, read leniently; an empty body reads as nothing.
    QCoro::Task<LateCancelWindow> getLateCancelWindow(QString clientToken, QString reservationId);
    QCoro::Task<ReservationHoldLinkPublic> getHoldLink(QString token);
    // The consent always says yes: refusing is not sending. `returnUrl`, where the hosted card
    // page sends the browser back (the desktop's loopback address), goes only when given.
    QCoro::Task<ReservationHoldLinkConsentResult> consentHoldLink(
        std::optional<QString> conditionsVersionId, QString customerEmail, double holdAmountTtc,
        QString holdConsentTextVersion, QString token, std::optional<QString> returnUrl = std::nullopt);

    // The body of a booking, members in the order the server documents.
    static Json createBody(const ReservationCreateRequest& request);
    // The late-cancellation fields of a status body.
    static LateCancelWindow lateCancelWindowFrom(JsonView body);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::reservation_public
