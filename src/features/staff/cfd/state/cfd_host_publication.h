#pragma once

// What the till's two invisible hosts publish, given what they watch: the cart host the till's
// cart, the bill host a table's bill and the bill page's settlement.

#include "core/models/bill_overview.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "platform/state/async_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::cfd {

class CfdPublisher;

// What the bill host reads of the bill page's settlement state.
struct CfdBillSelection {
    // A cash-in is being sent: nothing is published meanwhile.
    bool isSubmitting = false;
    std::optional<QString> paiementType{};
    QStringList idsSelected{};

    bool operator==(const CfdBillSelection&) const = default;
};

// Idle when the draft has no line (whatever the preview still holds), else the priced preview.
void publishCartState(CfdPublisher& publisher, const pos::PosCartEngineState& cart,
                      const std::optional<QString>& tableLabel);

// Nothing while a cash-in is sent or before the bill first loads (an earlier value counts while it
// reloads); idle when nothing is left to pay; otherwise the bill with the selection and its total.
void publishBillIfIdle(CfdPublisher& publisher, const AsyncValue<BillOverviewResp>& bill,
                       const CfdBillSelection& selection, const std::optional<QString>& tableLabel);

}  // namespace tavik::cfd
