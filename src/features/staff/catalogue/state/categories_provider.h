#pragma once

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/state.h"

#include <QList>

namespace tavik::catalogue {

// The current restaurant's categories (one page of 100, in the server's order); empty without a
// restaurant, without a request.
extern const FutureProvider<QList<CatalogueCategorie>> categoriesProvider;

}  // namespace tavik::catalogue
