#pragma once

// How the till's products grid is laid out from the device's display settings and the window
// width, and how those settings are checked when typed.

#include <QString>

#include <optional>

namespace tavik::pos {

struct ComptoirSettings;

// Products across: the setting when it lies in 2..24, else 4 under 479, 5 under 811, 6 beyond.
int posGridCrossAxisCount(qint64 nbProduitsParLigne, int width);
// Width over height of a card: the setting when above 0, else 0.9.
double posGridCardRatio(double ratioItem);
// Only the exact text "Horizontale" scrolls sideways.
bool posGridScrollsHorizontally(const QString& scrollDirection);

// A whole number from 2 to 24 written plainly; none when refused.
std::optional<qint64> parseNbProduitsParLigne(const QString& text);
// A decimal with a point, above 0 and under 15; none when refused.
std::optional<double> parseRatioItem(const QString& text);

}  // namespace tavik::pos
