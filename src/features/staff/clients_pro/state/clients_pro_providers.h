#pragma once

// The accounts of the current establishment and the consumers of one account, read from the server
// and dropped when no screen shows them.

#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "platform/state/state.h"

namespace tavik::clients_pro {

// At most 200 accounts; empty without a current establishment (no request).
extern const FutureProvider<QList<ClientPro>> clientsProListProvider;
// The portfolio figures of the current establishment; fails without one. Reloaded with the list
// after an account is created.
extern const FutureProvider<ClientProStats> clientsProStatsProvider;
// One account's overview, shared by the account page's header and its tabs.
extern const FutureProviderFamily<ClientProOverview, QString> clientProOverviewProvider;
// One account's uninvoiced consumption lines, in the server's order.
extern const FutureProviderFamily<QList<LigneEncoursClientPro>, QString> clientProLignesEncoursProvider;
// The consumers of an account, in the server's order; empty for an empty id (no request).
extern const FutureProviderFamily<QList<ClientProConsommateur>, QString> consommateursProvider;

}  // namespace tavik::clients_pro
