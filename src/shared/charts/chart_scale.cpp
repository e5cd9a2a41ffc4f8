/*
 * Chooses the vertical scales of the charts and lists their ticks. Both axis functions divide the
 * span to show by five, let niceStep round that to an even step, and use roundedTop to end the
 * scale above the largest value. maxAcross never returns 0, which matters because niceStep takes a
 * logarithm and needs a positive input.
 */
#include "shared/charts/chart_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavik {

namespace {

// A top at a whole number of steps, one more step when it lands exactly on `top`.
double roundedTop(double top, double step) {
    double maxY = std::ceil(top / step) * step;
    if (maxY <= top) {
        maxY += step;
    }
    return maxY;
}

}  // namespace

QList<double> YAxisConfig::ticks() const {
    QList<double> values;
    if (!isFinite() || interval <= 0 || maxY < minY) {
        return values;
    }
    // Counted from a whole number of steps, so rounding never adds or loses a tick.
    const double count = std::floor((maxY - minY) / interval + 1e-9);
    // A scale of 0 to 12 by 2 has a count of 6 and so seven ticks. Multiplying by i, rather than
    // adding the interval repeatedly, keeps rounding errors from building up.
    for (int i = 0; i <= int(count) && i <= 1000; ++i) {
        values.append(minY + i * interval);
    }
    return values;
}

bool YAxisConfig::isFinite() const {
    return std::isfinite(minY) && std::isfinite(maxY) && std::isfinite(interval);
}

double maxAcross(const QList<ChartSeriesData>& series, bool stacked) {
    if (series.isEmpty()) {
        return 10.0;
    }
    double largest = 0.0;
    if (!stacked) {
        for (const ChartSeriesData& s : series) {
            for (double v : s.values) {
                largest = std::max(largest, std::abs(v));
            }
        }
    } else {
        const qsizetype positions = series.first().values.size();
        for (qsizetype p = 0; p < positions; ++p) {
            double sum = 0.0;
            for (const ChartSeriesData& s : series) {
                // Values of 3 and -4 in one category need 7 when stacked but only 4 side by side.
                // A series shorter than the first adds 0 through valueAt.
                sum += std::abs(s.valueAt(p));
            }
            largest = std::max(largest, sum);
        }
    }
    return largest == 0.0 ? 10.0 : largest;
}

// For 17.4 the magnitude is 10 and the ratio 1.74, so the step is 20. The input must be above 0.
double niceStep(double rough) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double ratio = rough / magnitude;
    if (ratio <= 1.5) {
        return magnitude;
    }
    if (ratio <= 3) {
        return magnitude * 2;
    }
    if (ratio <= 7) {
        return magnitude * 5;
    }
    return magnitude * 10;
}

YAxisConfig niceAxis(double x) {
    const double step = niceStep(x / 5.0);
    return {0.0, roundedTop(x, step), step};
}

std::optional<YAxisConfig> lineChartAxis(const QList<ChartSeriesData>& series) {
    // Starting from the infinities instead of 0 lets data that is all negative keep its own range.
    double hi = -std::numeric_limits<double>::infinity();
    double lo = std::numeric_limits<double>::infinity();
    for (const ChartSeriesData& s : series) {
        for (double v : s.values) {
            hi = std::max(hi, v);
            lo = std::min(lo, v);
        }
    }
    if (hi < lo) {
        return std::nullopt;  // no value at all
    }
    // Equal values would give a span of 0, which niceStep cannot take. For 50 the range becomes 49
    // to 51, and 0.4 rounds to a step of 0.5.
    if (hi == lo) {
        hi += 1;
        lo -= 1;
    }
    const double step = niceStep((hi - lo) / 5.0);
    // floor rounds downwards for negative values too: -3 with a step of 2 starts at -4. The bottom
    // may equal the lowest value, but the top lies above the highest.
    return YAxisConfig{std::floor(lo / step) * step, roundedTop(hi, step), step};
}

}  // namespace tavik
