#pragma once

// Starting an online payment from the tip sheet: creates the hosted payment session for the
// chosen lines and tip, remembers its id, and opens the provider's page in the system browser,
// which comes back to the application's loopback address for `returnRoute`. Every failure is an
// outcome the sheet shows, never an exception; a session created but not opened is cancelled on
// the server (best effort) and the loopback wait stopped.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::client_web {

struct PaymentStartOutcome {
    bool success = false;
    // "INVALID_INPUT", "NETWORK_ERROR", "STRIPE_NOT_READY", "BAD_REQUEST", "NOT_FOUND", "LINES_LOCKED",
    // "API_ERROR", "PARSE_ERROR" or "REDIRECT_ERROR"; empty on success.
    QString errorCode{};
    // The localisation key of the message the guest reads; empty on success.
    QString messageKey{};
    // The argument of the message that quotes the checkout link.
    QString link{};

    bool operator==(const PaymentStartOutcome&) const = default;
};

QCoro::Task<PaymentStartOutcome> initStripePayment(Scope scope, QString clientId, QString commandeId,
                                                   std::optional<QString> conditionsVersionId, double tip,
                                                   QStringList lineIds, QString returnRoute);

}  // namespace tavik::client_web
