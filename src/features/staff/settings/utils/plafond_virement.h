#pragma once

// The ceiling of one supplier transfer as the settings page shows and reads it.

#include <QString>

#include <optional>

namespace tavik::settings {

// 5000 gives "5000"; 1234.5 gives "1234,50" (no thousands separator).
QString formatPlafond(double plafond);
// White space and no-break spaces removed, each "," read as "."; none when empty or not a
// decimal number ("1,000.50" holds two points and is none).
std::optional<double> parsePlafond(const QString& text);

// The largest ceiling the server takes.
inline constexpr double kPlafondMaximum = 99999999.99;

}  // namespace tavik::settings
