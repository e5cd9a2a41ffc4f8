#pragma once

#include "core/models/catalogue_picker_records.h"

#include <QList>
#include <QString>

namespace tavik {

// The categories whose products' names contain the search text (trimmed, case ignored, accents
// not): a category keeps only its matching products and is dropped when none match. A blank
// search gives the list as it is, empty categories included.
QList<CategorieWithProducts> filterPickerCategories(const QList<CategorieWithProducts>& categories,
                                                    const QString& search);

}  // namespace tavik
