#include "features/staff/etablissement/tables_comptoirs/widgets/table_happy_hour_cell.h"

#include <QWidget>

namespace tavik::etablissement {

QWidget* tableHappyHourCell(Scope, const RestoTable&, const QString&) {
    auto* cell = new QWidget;
    cell->setFixedSize(1, 1);
    return cell;
}

}  // namespace tavik::etablissement
