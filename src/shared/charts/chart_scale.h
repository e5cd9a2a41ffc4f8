#pragma once

#include <QList>

#include <optional>

#include "shared/charts/chart_data.h"

namespace tavik {

// A vertical scale: from minY to maxY with a tick every `interval`. The bar chart's scales start
// at 0.
struct YAxisConfig {
    double minY = 0.0;
    double maxY = 0.0;
    double interval = 1.0;

    // The tick values from minY to maxY (both included when they fall on a tick).
    QList<double> ticks() const;
    bool isFinite() const;

    bool operator==(const YAxisConfig&) const = default;
};

// The largest magnitude a bar chart must show: the largest absolute value of all the series, or,
// stacked, the largest sum of absolute values at one category (over the first series' positions).
// 10 for no series or a result of 0.
double maxAcross(const QList<ChartSeriesData>& series, bool stacked);

// A round step for about `rough` per tick: 1, 2, 5 or 10 times the power of ten below it.
double niceStep(double rough);

// The bar chart's scale from 0 for a largest magnitude x > 0: about five round steps, always
// ending above x (100 gives 0 to 120 by 20, 87 gives 0 to 100 by 20, 10 gives 0 to 12 by 2).
YAxisConfig niceAxis(double x);

// The line chart's scale around the signed values of all the series: round steps, the top always
// above the largest value, a range of 2 around values that are all equal (12..87 gives 10 to 90 by
// 10; all 50 gives 49 to 51.5 by 0.5). Nothing when no series has a value.
std::optional<YAxisConfig> lineChartAxis(const QList<ChartSeriesData>& series);

}  // namespace tavik
