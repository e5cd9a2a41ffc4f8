#pragma once

// The purchase orders of the current restaurant, one order by id and the receptions of an order:
// what a recorded stock entry invalidates so that the order screens load again.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/receptions_core/models/reception.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

namespace tavik::achats {

// Empty, without a request, when no restaurant is current.
extern const FutureProvider<QList<BonCommande>> bonsCommandeListProvider;
extern const FutureProviderFamily<BonCommande, QString> bonCommandeDetailProvider;
extern const FutureProviderFamily<QList<Reception>, QString> receptionsByBonCommandeProvider;

}  // namespace tavik::achats
