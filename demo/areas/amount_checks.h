#pragma once

// Amounts of money a request names, read once and bounded: finite, two decimals at most, not
// negative, under the cap of what they apply to.

#include "backend/demo_reply.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

namespace tavik::demo::area {

// The bounds of an amount, in cents.
struct AmountBounds {
    qint64 least = 0;            // at least this (0: nothing below zero)
    QString leastText;           // what a smaller amount is told
    std::optional<qint64> most;  // a cap
    QString mostText;            // what an amount above the cap is told
};

// No amount the demo takes is above this (ten million euros).
inline constexpr qint64 kLargestCents = 1'000'000'000;

// The amount in cents a JSON number or a decimal text ("12.50", "12,50") holds; none for
// anything else: not finite, more than two decimals, or beyond kLargestCents either way.
std::optional<qint64> centsOf(const QJsonValue& value);

// The amount under `key` in cents, or the field's error ("Montant invalide." for what centsOf
// does not read, the bounds' texts otherwise). A value missing reads `absent` when one is given.
std::variant<qint64, FieldError> boundedAmount(const QJsonObject& body, const QString& key,
                                               const AmountBounds& bounds,
                                               std::optional<qint64> absent = std::nullopt);

// A rate in per cent under `key` within 0-100 with two decimals at most, in hundredths of a
// per cent, or the field's error.
std::variant<qint64, FieldError> boundedPercent(const QJsonObject& body, const QString& key);

}  // namespace tavik::demo::area
