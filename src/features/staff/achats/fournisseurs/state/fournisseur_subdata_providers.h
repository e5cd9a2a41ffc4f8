#pragma once

// The short lists of the supplier detail page's cards, keyed by the supplier id.

#include "core/models/inventory_item.h"
#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/factures/models/facture.h"
#include "platform/state/state.h"

namespace tavik::achats {

// The first 10 articles associated with the supplier (all are asked for).
extern const FutureProviderFamily<QList<InventoryItem>, QString> fournisseurArticlesAssociesProvider;
// The supplier's 5 latest purchase orders.
extern const FutureProviderFamily<QList<BonCommande>, QString> fournisseurBonsCommandeProvider;
// The supplier's 5 latest invoices and credit notes in the current establishment; none without one.
extern const FutureProviderFamily<QList<Facture>, QString> fournisseurFacturesProvider;

}  // namespace tavik::achats
