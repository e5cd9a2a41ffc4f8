/*
 * Gives the shared figure card an object name made from its label: "Total" is found as
 * "cc-kpi-Total".
 */
#include "features/staff/click_and_collect/widgets/cc_kpi_card.h"

namespace tavik::click_and_collect {

CcKpiCard::CcKpiCard(const QString& label, const QString& value, KitIcon icon, std::optional<QColor> color,
                     QWidget* parent)
    : KitKpiCard(label, value, icon, color, parent) {
    setObjectName(QStringLiteral("cc-kpi-") + label);
}

}  // namespace tavik::click_and_collect
