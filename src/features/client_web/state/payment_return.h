#pragma once

// The end of an online payment, run once by the page the guest comes back to (the bill or the
// cart): reads "payment_status" from the page's address; on "cancelled" cancels the stored
// payment session on the server (a failure is only logged) and forgets it; on "success" forgets it
// and runs the page's step, which records the order and the customer it paid for. Answers the
// status read, empty when the address carries none (then nothing is asked or changed).
//
//   const QString status = co_await checkPaymentReturn(scope, address, [&]() -> QCoro::Task<> {...});

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

namespace tavik::client_web {

QCoro::Task<QString> checkPaymentReturn(Scope scope, QUrl address, std::function<QCoro::Task<>()> onSuccess);

// Keeps the status `checkPaymentReturn` read as the payment's state ("SUCCEED" or "CANCELLED"):
// true then, when the page is to show the payment's result; false for any other status.
bool keepPaymentReturnStatus(const Scope& scope, const QString& status);

}  // namespace tavik::client_web
