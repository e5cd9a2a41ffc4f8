#include "features/staff/pos/widgets/pos_cart_rules.h"

#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"

namespace tavik::pos {

QString posCartLineRules(const AppColors& c) {
    return QStringLiteral(
               "QFrame#cartLineTile { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n")
               .arg(sheetColor(c.card), sheetColor(c.border)) +
           QStringLiteral("QFrame#cartLinePill { background: %1; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }\n")
               .arg(sheetColor(c.surfaceMuted)) +
           QStringLiteral(
               "QPushButton#cartLineRemark { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(chip) ";"
               " color: %3; padding: 0 10px; font-size: 12px; font-weight: 600; }\n")
               .arg(sheetColor(c.surface), sheetColor(c.border), sheetColor(c.textSecondary)) +
           QStringLiteral(
               "QPushButton#cartLineRemark[highlighted=\"true\"] { background: %1; border: 1px solid %2;"
               " color: %3; }\n")
               .arg(sheetColor(c.accentSoft), sheetColor(c.accent), sheetColor(c.accentStrong));
}

QString posCartZoneRules(const AppColors& c) {
    return QStringLiteral(
               "QPushButton#cartLocationChip { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) ";"
               " color: %3; font-weight: 700; padding: 0 12px; }\n")
               .arg(sheetColor(c.surface), sheetColor(c.border), sheetColor(c.textPrimary)) +
           posCartLineRules(c);
}

}  // namespace tavik::pos
