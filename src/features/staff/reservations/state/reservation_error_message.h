#pragma once

// The one French sentence of any failed reservation request, and the details some refusals carry
// in their body (a table conflict's alternatives, the orders found on a table, when a retry is
// possible). Never fails: what cannot be read is left out.

#include "core/api/error_texts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace tavik {
class AppException;
}

namespace tavik::reservations {

QString reservationErrorMessage(const std::exception_ptr& error);
QString reservationErrorMessage(const std::exception& error);
// A booking action's failure toast: `title` with the message above; a fault reported as `where`.
FailureText reservationFailureText(QString title, QString where);

struct ReservationConflictDetails {
    QStringList alternatives;
    QList<int> conflictingTableNumeros;
    bool operator==(const ReservationConflictDetails&) const = default;
};

struct ReservationTableServedDetails {
    bool arrivedBeforeNoShow = false;
    bool commandeClosed = false;
    std::optional<QDateTime> commandeOpenedAt;
    std::optional<QDateTime> openCommandeOpenedAt;
    QList<QDateTime> paidCommandesArrivedAt;
    QStringList tableNumeros;
    bool operator==(const ReservationTableServedDetails&) const = default;
};

// Only for "RESERVATION_TABLE_CONFLICT" with an object body.
std::optional<ReservationConflictDetails> reservationConflictDetails(const AppException& error);
// For "RESERVATION_NO_SHOW_TABLE_SERVED", even without a readable body.
std::optional<ReservationTableServedDetails> reservationTableServedDetails(const std::exception& error);
// For "RESERVATION_HOLD_TABLE_SERVED_AFTER_NO_SHOW", even without a readable body.
std::optional<ReservationTableServedDetails> reservationTableServedAfterNoShowDetails(
    const std::exception& error);
// The body's "retry_at" of "RESERVATION_HOLD_LINK_COOLDOWN".
std::optional<QDateTime> reservationHoldLinkRetryAt(const AppException& error);
// The body's "available_at" of "RESERVATION_NO_SHOW_TOO_EARLY".
std::optional<QDateTime> reservationNoShowAvailableAt(const AppException& error);

}  // namespace tavik::reservations
