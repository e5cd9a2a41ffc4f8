#pragma once

// The texts of a guest's card-hold link page that depend on the link or on a refused cancellation:
// the return of the hosted card page, the registered card, and the amount and deadline that a
// refusal asking for the late-cancellation charge carries. Pure.

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <exception>
#include <optional>

namespace tavik::reservation_public {

// "hold_status" given by the route when not empty, else read from the page's address (its
// query, then the query inside its fragment).
QString holdLinkReturnStatus(const QString& fromRoute, const QUrl& address);

// "Visa •••• 4242", "•••• 4242" without a brand.
QString holdLinkCardLabel(const std::optional<QString>& brand, const QString& last4);

// "amount_ttc" of a refusal's details: a number as is, a text read as a decimal number; none
// otherwise.
std::optional<double> holdLinkExtraAmount(const std::exception_ptr& refusal);
// "deadline_at" of a refusal's details: a date and time; none when absent or unreadable.
std::optional<QDateTime> holdLinkExtraDeadline(const std::exception_ptr& refusal);

}  // namespace tavik::reservation_public
