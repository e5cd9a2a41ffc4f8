#pragma once

#include <QString>

namespace tavik::stocks {

// A quantity or capacity as the manual movement sheets show it: a whole number without decimals
// (12.0 -> "12"), any other in its plain decimal form with a comma (2.5 -> "2,5").
QString formatQty(double value);

}  // namespace tavik::stocks
