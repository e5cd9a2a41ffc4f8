#pragma once

// The accounts of the current establishment and the consumers of one account, read from the server
// and dropped when no screen shows them.

#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "platform/state/state.h"

namespace tavik::clients_pro {

// At most 200 accounts; empty without a current establishment (no request).
extern const FutureProvider<QList<ClientPro>> clientsProListProvider;
// The consumers of an account, in the server's order; empty for an empty id (no request).
extern const FutureProviderFamily<QList<ClientProConsommateur>, QString> consommateursProvider;

}  // namespace tavik::clients_pro
