#include "features/staff/stocks/inventaire_session/utils/inventory_quantity_format.h"

#include <cmath>

namespace tavik::stocks {

QString formatInventoryQuantity(double value) {
    if (std::isfinite(value) && value == std::floor(value)) {
        return QString::number(value, 'f', 0);
    }
    QString text = QString::number(value, 'f', 2);
    if (text.endsWith(u'0')) {
        text.chop(1);
    }
    return text;
}

QString formatInventoryEcart(double difference) {
    if (difference == 0) {
        return QStringLiteral("0");
    }
    return (difference > 0 ? QStringLiteral("+") : QStringLiteral("-")) +
           formatInventoryQuantity(std::abs(difference));
}

}  // namespace tavik::stocks
