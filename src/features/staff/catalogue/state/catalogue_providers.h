#pragma once

// The catalogue's shared lists, each disposed when no screen listens:
//
//   catalogueProvider               the current restaurant's card (menus included); empty without
//                                   a restaurant. Screens invalidate it after every change.
//   catalogueInventaireProvider     the restaurant's inventory articles offered as components.
//   tvaListProvider                 the VAT rates (not tied to the restaurant).
//   lignesComptesByNumberProvider   the account lines of one class number; empty without one.

#include "features/staff/catalogue/data/accounting_api.h"
#include "features/staff/catalogue/data/catalogue_api.h"
#include "features/staff/catalogue/data/produit_pickers_api.h"
#include "features/staff/catalogue/data/produits_api.h"
#include "platform/state/state.h"

#include <QList>

#include <optional>

namespace tavik::catalogue {

extern const FutureProvider<QList<CatalogueCategorie>> catalogueProvider;
extern const FutureProvider<QList<CatalogueInventoryItem>> catalogueInventaireProvider;
extern const FutureProvider<QList<Tva>> tvaListProvider;
extern const FutureProviderFamily<QList<LigneCompte>, std::optional<int>> lignesComptesByNumberProvider;

}  // namespace tavik::catalogue
