#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_chip_style.h"

#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QString socleComptaChipRules(const QWidget* context, const QString& objectName) {
    const AppColors& c = colors(context);
    return u"QPushButton#%1 { border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; padding: 6px 12px; background: %3;"
           " color: %4; }"
           "QPushButton#%1:checked { background: %5; border-color: %5; color: %6; }"_s.arg(
               objectName, sheetColor(c.border), sheetColor(c.surface), sheetColor(c.textPrimary),
               sheetColor(c.primary), sheetColor(c.white));
}

}  // namespace tavik::comptabilite
