#include "features/staff/etablissement/tables_comptoirs/widgets/table_happy_hour_cell.h"

#include "features/staff/etablissement/catalogue/widgets/happy_hour_table_switch.h"

namespace tavik::etablissement {

QWidget* tableHappyHourCell(Scope scope, const RestoTable& table, const QString& restoId) {
    return new HappyHourTableSwitch(scope, table.happyHour, table.id, restoId);
}

}  // namespace tavik::etablissement
