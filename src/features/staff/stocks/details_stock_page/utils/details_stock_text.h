#pragma once

// The figures the article detail page writes.

#include "features/staff/stocks/models/stock_movement.h"

#include <QString>

#include <optional>

namespace tavik::stocks {

// formatNombreFr of the value, or "—" when it is missing.
QString nombreOuTiret(std::optional<double> value);
// The mean of the first series' values, rounded to two decimals; 0 without values.
double consommationMoyenne(const StockWeeklyConsumption& consumption);
// "Moyenne : 2,33kg/sem. • 7 dernières semaines".
QString consommationMoyenneText(const StockWeeklyConsumption& consumption, const QString& unite);

}  // namespace tavik::stocks
