/*
 * Writes stock quantities as French text through the shared number formatter.
 */
#include "features/staff/stocks/utils/stock_quantity_text.h"

#include "core/utils/number_format.h"

#include <cmath>

namespace tavik::stocks {

QString formatQty(double value) {
    return formatNombreExactFr(value);
}

}  // namespace tavik::stocks
