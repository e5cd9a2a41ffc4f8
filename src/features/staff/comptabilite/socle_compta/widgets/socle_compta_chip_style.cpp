#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_chip_style.h"

#include "theme/context_extensions.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QString socleComptaChipRules(const QWidget* context, const QString& objectName) {
    const AppColors& c = colors(context);
    return u"QPushButton#%1 { border: 1px solid %2; border-radius: 16px; padding: 6px 12px; background: %3;"
           " color: %4; }"
           "QPushButton#%1:checked { background: %5; border-color: %5; color: %6; }"_s.arg(
               objectName, c.border.name(QColor::HexArgb), c.surface.name(QColor::HexArgb),
               c.textPrimary.name(QColor::HexArgb), c.primary.name(QColor::HexArgb),
               c.white.name(QColor::HexArgb));
}

}  // namespace tavik::comptabilite
