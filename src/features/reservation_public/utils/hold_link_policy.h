#pragma once

// What a guest's card-hold link page shows, decided from the link as the server gives it and the
// return of the hosted card page ("hold_status"): the screen, its texts, the messages of a refused
// consent, the e-mail checks, the deadline sentence and whether a cancellation is past the free
// deadline. Pure.

#include "features/reservation_public/models/reservation_public_records.h"

#include <QDateTime>
#include <QString>

#include <exception>
#include <optional>

namespace tavik::reservation_public {

// The polls of a series while the card's confirmation is awaited, 3 s apart.
inline constexpr int kHoldLinkPollMaxAttempts = 40;

enum class HoldLinkScreen {
    consent,
    awaitingWebhook,
    confirmed,
    pendingApproval,
    linkExpired,
    linkRevoked,
    reservationCancelled,
    reservationRejected,
    reservationExpired,
    reservationNoShow,
    notFound,
    unavailable
};

// "HoldLinkScreen.consent".
QString toString(HoldLinkScreen screen);

HoldLinkScreen holdLinkScreenFor(std::optional<ReservationCardHoldStatus> holdStatus,
                                 ReservationHoldLinkStatus linkStatus, ReservationStatus reservationStatus,
                                 const QString& returnStatus);
// As above for the link; a consent without a reserved moment cannot be shown.
HoldLinkScreen holdLinkScreenOf(const ReservationHoldLinkPublic& link, const QString& returnStatus);

struct HoldLinkScreenCopy {
    QString title;
    QString description;
    bool operator==(const HoldLinkScreenCopy&) const = default;
};
// None for the consent screen.
std::optional<HoldLinkScreenCopy> holdLinkScreenCopy(HoldLinkScreen screen, bool cardRegistered);
bool holdLinkShowsRestoContact(HoldLinkScreen screen);

// What a refused consent tells the guest; `refetch` reloads the link first, `clearConsent`
// unticks the box.
struct HoldLinkErrorMessage {
    bool clearConsent = false;
    QString description;
    bool refetch = false;
    QString title;
    bool operator==(const HoldLinkErrorMessage&) const = default;
};
HoldLinkErrorMessage holdLinkErrorMessage(const std::exception_ptr& error);
bool holdLinkIsNotFound(const std::exception_ptr& error);

bool holdLinkEmailValid(const QString& email);
// None until the field was touched.
std::optional<QString> holdLinkEmailError(const QString& email, bool touched);
bool holdLinkCanSubmit(bool consent, const QString& email, bool submitting);

// "À faire avant 09 h 05".
QString holdLinkDeadlineSentence(const QDateTime& moment);

// Past the free-cancellation deadline of a link that charges late cancellations (a deadline equal
// to now has not passed); only with a registered card does the cancellation then cost the fee.
bool holdLinkLateCancelDeadlinePassed(const ReservationHoldLinkPublic& link, const QDateTime& now);
bool holdLinkLateCancelInWindow(const ReservationHoldLinkPublic& link, const QDateTime& now);

}  // namespace tavik::reservation_public
