#pragma once

// What the till sends for each screen of the customer display: the envelope and the "data" of the
// cart and bill screens, keys in the order the display's contract gives them, every amount as a
// text with two decimals.

#include "core/auth/auth_state.h"
#include "core/models/bill_overview.h"
#include "core/models/order_preview.h"
#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::cfd {

// Who publishes: a terminal's id and name (its operator's first name when the name is blank), a
// personal account's id and first name, or two empty texts without a session.
struct CfdSource {
    QString id{};
    QString label{};
};
CfdSource cfdResolveSource(const AuthState& state);

// {"source_id", "source_label", "screen", "table_label" (trimmed, null when blank), "data"}.
Json cfdEnvelope(const CfdSource& source, const QString& screen, const std::optional<QString>& tableLabel,
                 Json data);

// One line of the priced preview; none for a line of a kind the till does not price.
std::optional<Json> cfdCartLine(const OrderPreviewItem& item);
// {"items", "total"}.
Json cfdCartPayload(const OrderPreview& preview);
// {"sections", "selected_total", "remaining_total", "already_paid_total", "paiement_type"}: the
// sections still to pay, each line marked selected when its id is among `selectedLineIds`.
Json cfdBillPayload(const BillOverviewResp& bill, const std::optional<QString>& paiementType,
                    const QStringList& selectedLineIds, double selectedTotal);

}  // namespace tavik::cfd
