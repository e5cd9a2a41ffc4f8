#pragma once

// The figures of the stock flow chart: the entries and exits badges and the bar chart's map.

#include "core/utils/json.h"
#include "features/staff/stocks/models/stock_movement.h"

#include <QString>

namespace tavik::stocks {

// The sum of the exits series (the first named exactly "Sorties") or of the entries series (the
// first with another name), rounded half away from zero to a whole number and written with a
// blank between groups of three digits: 1234567.5 -> "1 234 568", -1234 -> "-1 234". No such
// series gives "0".
QString sumSeries(const StockWeeklyConsumption& chart, bool sorties);

// The bar chart's map: "labels", then per series "name", "color" (exits in `sortiesHex`, the
// others in `entreesHex`, both "#RRGGBB") and "values".
Json fluxChartData(const StockWeeklyConsumption& chart, const QString& entreesHex, const QString& sortiesHex);

}  // namespace tavik::stocks
