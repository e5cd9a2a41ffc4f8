#pragma once

// When the browser comes back from the hosted card or payment page to the application's loopback
// address, the application's window comes to the front and the route it names opens, with the
// query the provider added ("hold_status", "payment_status").

#include "platform/state/scope.h"

class QWidget;

namespace tavik::reservation_public {

void followHostedPageReturn(const Scope& scope, QWidget* page);

}  // namespace tavik::reservation_public
