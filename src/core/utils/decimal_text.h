#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tavik {

// The one decimal-text rule (the JSON readers use it too). Reads a decimal number written in
// standard notation: an optional sign, digits with an optional fraction after ".", and an
// optional exponent ("-12", "3.5", ".5", "5.", "1e3"). Nothing else is accepted: no blanks
// (callers trim; only a single line feed at the very end is let through), no decimal comma
// (callers replace it), no grouping, no "nan" or "inf", and nothing beyond the range of a double.
// Gives nothing when the text is not such a number.
std::optional<double> parseDecimalText(QStringView text);

// Reads a number as a person types it or a server sends it: blanks around are ignored and the
// decimal separator may be "," or "." (every comma is read as a point). Otherwise the same rule as
// `parseDecimalText`: "NaN", "Infinity", blanks or grouping inside the number give nothing.
std::optional<double> parseTypedDecimal(QStringView text);

}  // namespace tavik
