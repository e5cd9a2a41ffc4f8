#pragma once

// Opens a card-payment provider's hosted page in the system browser, only at an address
// isHostedPageAddressAllowed accepts against the REST server's address. A refusal or a failure
// to open is logged by the address's scheme only (the address carries a session) and returns false.

#include "platform/state/scope.h"

#include <QString>

namespace tavik {

bool openHostedPaymentPage(const Scope& scope, const QString& address);

}  // namespace tavik
