#pragma once

// What the bill page's invisible host publishes, given what it watches: a table's bill and the bill
// page's settlement. (The till's cart host publishes the cart: pos/state/cfd_cart_publication.h.)

#include "core/models/bill_overview.h"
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

// Nothing while a cash-in is sent or before the bill first loads (an earlier value counts while it
// reloads); idle when nothing is left to pay; otherwise the bill with the selection and its total.
void publishBillIfIdle(CfdPublisher& publisher, const AsyncValue<BillOverviewResp>& bill,
                       const CfdBillSelection& selection, const std::optional<QString>& tableLabel);

}  // namespace tavik::cfd
