#pragma once

// How the counting page writes quantities and differences: the French way, as the person counting
// types them, with at most two decimals.

#include <QString>

namespace tavik::stocks {

// 12 -> "12", 2.5 -> "2,5", 2.25 -> "2,25", 2.999 -> "3".
QString formatInventoryQuantity(double value);
// The absolute value as above after "+" or "-"; zero is "0".
QString formatInventoryEcart(double difference);

}  // namespace tavik::stocks
