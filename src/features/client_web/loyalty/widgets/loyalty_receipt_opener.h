#pragma once

// Shows one receipt of the loyalty account and ends when it is closed. The one place the account
// page opens a receipt from, so that the customer pages' receipt viewer takes over here alone.

#include "features/client_web/models/payment_records.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace tavik::client_web {

QCoro::Task<> showLoyaltyReceipt(QWidget* context, Scope scope, TicketAdditionPreview receipt);

}  // namespace tavik::client_web
