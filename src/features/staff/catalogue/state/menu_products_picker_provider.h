#pragma once

#include "core/models/catalogue_picker_records.h"
#include "platform/state/state.h"

#include <QList>

namespace tavik::catalogue {

// The current restaurant's products grouped by category, without menus; empty without a
// restaurant. Fetched again each time a sheet that reads it opens.
extern const FutureProvider<QList<CategorieWithProducts>> menuProductsPickerProvider;

}  // namespace tavik::catalogue
