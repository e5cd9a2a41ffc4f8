#include "features/staff/stocks/utils/stock_quantity_text.h"

#include "core/utils/number_format.h"

#include <cmath>

namespace tavik::stocks {

QString formatQty(double value) {
    if (std::isfinite(value) && value == std::round(value) && std::abs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    return shortestDecimalText(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace tavik::stocks
