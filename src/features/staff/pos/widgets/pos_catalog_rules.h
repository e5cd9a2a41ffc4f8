#pragma once

// The rules of the till's catalogue (its row of categories and its grid of products), for the one
// sheet of the page that shows it: the category buttons are made again with each catalogue and
// carry only object names and the "selected" property.

#include "features/staff/pos/widgets/pos_catalog_variant.h"

#include <QString>

namespace tavik {
struct AppColors;
}

namespace tavik::pos {

QString posCatalogRules(const AppColors& c, PosCatalogVariant variant);

// The face of the category buttons and of the picker's rows in `variant`.
int posCategoryFontSize(PosCatalogVariant variant);

}  // namespace tavik::pos
