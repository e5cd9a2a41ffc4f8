#pragma once

// The happy-hour cell of a location's row in the tables list.

#include "core/models/resto_table.h"
#include "platform/state/scope.h"

class QWidget;

namespace tavik::etablissement {

QWidget* tableHappyHourCell(Scope scope, const RestoTable& table, const QString& restoId);

}  // namespace tavik::etablissement
