#pragma once

#include <QString>

namespace tavik::catalogue {

// A plain decimal number as the catalogue's forms print it: the shortest text that reads back as
// the value, with at least one decimal and a point ("1.0", "0.5", "2.25", "20.0").
QString decimalWithOneDigit(double value);

}  // namespace tavik::catalogue
