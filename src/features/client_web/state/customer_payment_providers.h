#pragma once

// What the bill, receipts and tracking views read: each rebuilt when the session or the device's
// customers change, and dropped when nothing watches it.
//
//   scope.listen(additionDetailsProvider, this, [this](const auto& v) { show(v); }, FireImmediately);

#include "core/models/shared_cart.h"
#include "features/client_web/models/payment_records.h"
#include "platform/state/future_provider.h"

#include <QList>

namespace tavik::client_web {

// The bill with nothing in it: what a session without an order or a customer shows.
SharedCartResp emptyAddition();

// The table's shared bill; the empty bill without an order id or a client id.
extern const FutureProvider<SharedCartResp> additionDetailsProvider;
// The receipts of every customer this device has had.
extern const FutureProvider<QList<TicketAdditionPreview>> myTicketsProvider;
// What waits at the counter; the empty bill when nothing identifies the guest or when not found.
extern const FutureProvider<SharedCartResp> counterPickupProvider;
// The lines in preparation; the empty bill when not found.
extern const FutureProvider<SharedCartResp> prepDetailsProvider;

}  // namespace tavik::client_web
