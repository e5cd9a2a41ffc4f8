#include "features/staff/pos/widgets/pos_cart_rules.h"

#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"

namespace tavik::pos {

QString posCartLineRules(const AppColors& c) {
    return QStringLiteral(
               "QFrame#cartLineTile { background: %1; border: 1px solid %2; "
               "border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n")
               .arg(sheetColor(c.card), sheetColor(c.border)) +
           QStringLiteral(
               "QFrame#cartLinePill { background: %1; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }\n")
               .arg(sheetColor(c.surfaceMuted));
}

QString posCartZoneRules(const AppColors& c) {
    return posCartLineRules(c);
}

}  // namespace tavik::pos
