/*
 * Rounds stock figures through the shared French number formatter, and writes a difference as an
 * explicit sign followed by its absolute value in that same form.
 */
#include "features/staff/stocks/inventaire_session/utils/inventory_quantity_format.h"

#include "core/utils/number_format.h"

#include <cmath>

namespace tavik::stocks {

QString formatInventoryQuantity(double value) {
    return formatNombreFr(value, 2);
}

QString formatInventoryEcart(double difference) {
    if (difference == 0) {
        return QStringLiteral("0");
    }
    return (difference > 0 ? QStringLiteral("+") : QStringLiteral("-")) +
           formatInventoryQuantity(std::abs(difference));
}

}  // namespace tavik::stocks
