#pragma once

// The happy-hour cell of a location's row in the tables list.

#include "core/models/resto_table.h"
#include "platform/state/scope.h"

class QWidget;

namespace tavik::etablissement {

// The Happy-hour switch of a table's row, named "Happy hour, <tableLabel>".
QWidget* tableHappyHourCell(Scope scope, const RestoTable& table, const QString& restoId,
                            const QString& tableLabel);

}  // namespace tavik::etablissement
