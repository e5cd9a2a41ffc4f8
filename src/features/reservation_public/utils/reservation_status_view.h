#pragma once

// What the booking status page shows of a booking: the return parameters the hosted payment page
// added to the address, how the status looks (icon, colour, title, message), the deposit and
// card-hold rows, whether the guest may still cancel or should refresh, and the details of a
// server refusal that asks for the late-cancellation charge to be accepted. Pure.

#include "core/utils/reservation_enums.h"
#include "features/reservation_public/models/reservation_public_records.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <exception>
#include <optional>

namespace tavik::reservation_public {

// The value of `name` in the address's query, else in the query of its fragment (a route kept
// after "#"); empty when absent, empty or unreadable.
QString readReturnParam(const QUrl& address, const QString& name);

enum class StatusVisualTone { warning, info, primary, error, muted };
enum class StatusVisualIcon {
    cancelled,
    clock,
    hourglass,
    checkCircle,
    personOff,
    blocked,
    creditCard,
    timerOff,
    question
};

struct StatusVisual {
    StatusVisualIcon icon = StatusVisualIcon::question;
    StatusVisualTone tone = StatusVisualTone::muted;
    QString title;
    QString message;
    bool operator==(const StatusVisual&) const = default;

    // The return parameters change only a booking the server still reports as awaiting a
    // payment or a card.
    static StatusVisual from(ReservationStatus status, const QString& paymentStatus,
                             const QString& holdStatus);
};

// The "Acompte" and "Empreinte" rows; none for an unknown or absent state.
std::optional<QString> statusDepositLabel(std::optional<ReservationDepositStatus> status);
std::optional<QString> statusHoldLabel(std::optional<ReservationCardHoldStatus> status,
                                       std::optional<double> amount);

// The card was registered on the hosted page but the server has not heard of it yet.
bool statusAwaitsWebhook(ReservationStatus status, const QString& holdStatus);
bool statusCanCancel(ReservationStatus status);
// A card hold that still holds the card (being set up or active).
bool statusHasLiveHold(std::optional<ReservationCardHoldStatus> status);

// "couvert" for 1 (or less), else "couverts", after the number.
QString statusCouverts(int partySize);

// A refusal asking for the late-cancellation charge to be accepted
// ("RESERVATION_LATE_CANCEL_ACK_REQUIRED"): its deadline ("deadline_at", none when absent or not a
// date) and amount ("amount_ttc", 0 when not a number). None for any other failure.
struct LateCancelAckRequest {
    std::optional<QDateTime> deadline;
    double amount = 0;
    bool operator==(const LateCancelAckRequest&) const = default;
};
std::optional<LateCancelAckRequest> lateCancelAckRequestOf(const std::exception_ptr& error);

}  // namespace tavik::reservation_public
