#pragma once

// How the counting page writes quantities and differences: with a point, as the stock is counted
// on paper, not in the application's money format.

#include <QString>

namespace tavik::stocks {

// 12 -> "12"; otherwise two decimals less one final "0": 2.5 -> "2.5", 2.25 -> "2.25",
// 2.999 -> "3.0".
QString formatInventoryQuantity(double value);
// The absolute value as above after "+" or "-"; zero is "0".
QString formatInventoryEcart(double difference);

}  // namespace tavik::stocks
