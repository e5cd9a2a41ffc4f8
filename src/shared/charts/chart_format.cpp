#include "shared/charts/chart_format.h"

#include <cmath>

#include "core/utils/money.h"

namespace tavik {

QString trimChartNumber(double value) {
    if (value == std::floor(value)) {
        // -0 and whole values beyond 64 bits alike.
        return value == 0 ? QStringLiteral("0") : toFixedHalfAwayFromZero(value, 0);
    }
    // Axis and tooltip figures are read by French users: "2,5 kg", as every number of the screens.
    return toFixedHalfAwayFromZero(value, 1).replace(u'.', u',');
}

QString formatAxisValue(QStringView suffix, double value) {
    const double magnitude = std::abs(value);
    if (magnitude >= 1'000'000) {
        return trimChartNumber(value / 1'000'000) + u'M' + suffix;
    }
    if (magnitude >= 1'000) {
        return trimChartNumber(value / 1'000) + u'k' + suffix;
    }
    return trimChartNumber(value) + suffix;
}

int barLabelStep(qsizetype labelCount) {
    if (labelCount > 16) {
        return int((labelCount + 7) / 8);
    }
    return labelCount > 10 ? 2 : 1;
}

int lineLabelStep(qsizetype labelCount) {
    if (labelCount < 8) {
        return 1;
    }
    if (labelCount <= 12) {
        return 2;
    }
    return int((labelCount + 5) / 6);
}

}  // namespace tavik
