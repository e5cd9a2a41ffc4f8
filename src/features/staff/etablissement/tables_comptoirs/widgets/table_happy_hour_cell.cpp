#include "features/staff/etablissement/tables_comptoirs/widgets/table_happy_hour_cell.h"

#include "features/staff/etablissement/catalogue/widgets/happy_hour_table_switch.h"
#include "shared/components/toggle_switch.h"

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

QWidget* tableHappyHourCell(Scope scope, const RestoTable& table, const QString& restoId,
                            const QString& tableLabel) {
    auto* cell = new HappyHourTableSwitch(scope, table.happyHour, table.id, restoId);
    // The row's first cell says which table; the switch alone in its cell says it again.
    cell->toggle()->setAccessibleName(u"Happy hour, "_s + tableLabel);
    return cell;
}

}  // namespace tavik::etablissement
