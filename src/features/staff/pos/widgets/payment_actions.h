#pragma once

// What the payment drawer and the phone payment sheet do the same way: the pre-bill shown,
// another means of payment chosen, a discount asked for.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace tavik::pos {

// "Ticket": the pre-bill preview, until it is closed.
QCoro::Task<> showPaymentPreTicket(QWidget* host, Scope scope);
// "Autre": cheque or transfer chosen at once; a business account needs its consumer.
QCoro::Task<> choosePaymentOtherMeans(QWidget* host, Scope scope);
// "Remise": refused without the discount permission (passes while the permissions load).
QCoro::Task<> askPaymentDiscount(QWidget* host, Scope scope);

}  // namespace tavik::pos
