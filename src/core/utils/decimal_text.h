#pragma once

#include <QStringView>

#include <optional>

namespace tavik {

// A decimal number typed or sent as text, read by the shared JSON reading rule
// (json::parseDecimal): an optional sign, digits with an optional fraction after "." and an
// optional exponent ("-12", "3.5", ".5", "5.", "1e3"), blanks around ignored. No decimal comma
// (callers that accept one replace it first), no grouping, no "nan" or "inf", nothing beyond the
// range of a double: those give nothing.
std::optional<double> parseDecimalText(QStringView text);

}  // namespace tavik
