#include "features/staff/pos/widgets/pos_catalog_rules.h"

namespace tavik::pos {

QString posCatalogRules() {
    return QStringLiteral(
        "QScrollArea#categoriesScroll { background: transparent; }\n"
        "QScrollArea#productsGrid { background: transparent; }\n");
}

}  // namespace tavik::pos
