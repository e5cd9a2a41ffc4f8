#pragma once

#include "core/api/services/session_caisse_notifier.h"
#include "platform/state/notifier.h"

namespace tavik {

// The open cash session of this device, or none (none at creation). Set by the cash-session hook
// after a PIN login and by the till's opening; cleared by the closing and by an establishment
// switch.
extern const NotifierProvider<SessionCaisseNotifier> sessionCaisseProvider;

}  // namespace tavik
