#include "features/staff/pos/widgets/pos_catalog_rules.h"

#include "theme/app_colors.h"
#include "theme/app_metrics.h"

namespace tavik::pos {

int posCategoryFontSize(PosCatalogVariant variant) {
    return variant == PosCatalogVariant::desktop ? 15 : 13;
}

QString posCatalogRules(const AppColors& c, PosCatalogVariant variant) {
    return QStringLiteral(
               "QPushButton#categoryButton, QPushButton#categoriesPickerButton { background: %1;"
               " border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; color: %3; font-size: %4px;"
               " font-weight: 600; padding: 0 14px; min-height: 0px; }\n")
               .arg(sheetColor(c.surface), sheetColor(c.border), sheetColor(c.textPrimary))
               .arg(posCategoryFontSize(variant)) +
           QStringLiteral(
               "QPushButton#categoryButton[selected=\"true\"] { background: %1; border: 1px solid %2;"
               " color: %3; }\n")
               .arg(sheetColor(c.accentSoft), sheetColor(c.accent), sheetColor(c.accentStrong)) +
           QStringLiteral(
               "QScrollArea#categoriesScroll { background: transparent; }\n"
               "QScrollArea#productsGrid { background: transparent; }\n");
}

}  // namespace tavik::pos
