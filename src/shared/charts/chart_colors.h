#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

#include "shared/charts/chart_data.h"

namespace tavik {

struct AppColors;
struct AppGradients;

// A series colour of the bar and line charts: every "#" removed, "FF" put in front of exactly six
// remaining digits, then the text read as one hexadecimal ARGB number ("#C67A6A" and "C67A6A" are
// the same opaque colour, "#80C67A6A" keeps its half alpha, "#ABC" reads as the number 0xABC and
// so is transparent). Nothing when the text is not a hexadecimal number (a colour word, blanks).
std::optional<QColor> parseChartColor(QStringView text);

// A colour text of the ring chart, which never fails: trimmed, "#" removed and trimmed again,
// three digits doubled ("abc" is "aabbcc"), "FF" put in front of six; anything that is then not
// eight hexadecimal digits is the standard mid grey #9E9E9E.
QColor pieHexToColor(QStringView text);
// The ring chart's colours: blank texts are dropped (later colours move up), the others read by
// pieHexToColor.
QList<QColor> parsePieColors(const QStringList& texts);

inline constexpr int kChartPaletteSize = 8;
using ChartPalette = std::array<QColor, kChartPaletteSize>;

// The colours of series that carry none, from the theme: the accent, the secondary text, the
// disabled foreground, the two accent shades that go with the accent in its gradient, the neutral
// status colour, then the secondary text and the disabled foreground again.
ChartPalette chartPalette(const AppColors& colors, const AppGradients& gradients);

// The series with a colour for each: their own, or the palette entry at (index modulo 8).
QList<ChartSeriesData> resolveSeriesColors(const QList<ChartSeriesData>& series, const ChartPalette& palette);

// The colour with its HSL lightness raised by `delta` (kept within 0 ... 1), alpha unchanged: the
// light end of bar and ring gradients.
QColor lighterTint(const QColor& color, double delta);

}  // namespace tavik
