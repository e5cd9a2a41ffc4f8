#pragma once

// Amounts of money a request names, read once and bounded: finite, two decimals at most, not
// negative, under the cap of what they apply to, as the route table declares them.

#include "backend/demo_call.h"
#include "backend/demo_reply.h"
#include "backend/demo_store.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace tavik::demo::area {

// No amount the demo takes is above this (ten million euros).
inline constexpr qint64 kLargestCents = 1'000'000'000;

// The amount in cents a JSON number or a decimal text ("12.50", "12,50") holds; none for
// anything else: not finite, more than two decimals, or beyond kLargestCents either way.
std::optional<qint64> centsOf(const QJsonValue& value);

// The one amount reader, run before the handler of every route from the route table's
// declaration of the amounts its body carries: each finite, two decimals at most, within its
// bounds and no more than what is due on the row the call names; the amounts read in cents, or
// the 422 of the fields refused (the handler has not run, so nothing is written or numbered).
struct AmountsRead {
    QHash<QString, qint64> amounts;
    QList<FieldError> joinedErrors;  // the refusals the handler answers (AmountRule::joined)
    std::optional<local_http::HttpAnswer> refused;
};
AmountsRead readDeclaredAmounts(const DemoStore& store, const DemoCall& call, const QList<AmountRule>& rules);

}  // namespace tavik::demo::area
