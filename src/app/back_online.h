#pragma once

#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik {

// What the root view does when the network comes back after an offline period: renews the access
// token (a failure is logged and the drain still runs), replays the offline outbox, and tells how
// it went in a toast: "n encaissement(s) synchronisé(s)." when everything went through, a warning
// with the count to check and a "Voir" action opening the offline sync page otherwise; nothing
// when there was nothing to send or another pass was running. Never raises.
QCoro::Task<> onBackOnline(Scope scope);

// What the root view does when a person or an operator is signed in again (a session the server
// refused, then renewed by a new sign-in): replays the offline outbox as when the network comes
// back, so that a sale taken meanwhile does not wait for another outage. Never raises.
QCoro::Task<> onSessionBack(Scope scope);

}  // namespace tavik
