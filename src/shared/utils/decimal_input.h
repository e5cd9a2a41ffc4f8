#pragma once

#include <QStringView>

#include <optional>

namespace tavik {

// Reads a number typed in a field: blanks around it ignored, every decimal comma read as a point,
// then the one decimal-text rule (parseDecimalText): an optional sign, digits, a fraction and an
// exponent. "NaN", "Infinity", an exponent beyond the range of a double, blanks or grouping
// inside the number give nothing.
std::optional<double> parseTypedDecimal(QStringView text);

}  // namespace tavik
