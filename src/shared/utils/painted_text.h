#pragma once

#include <QString>

#include <optional>

class QFont;
class QPainter;
class QRect;

namespace tavik {

// Paints `text` in `box` as `QPainter::drawText(box, flags, text)` does, in the painter's pen and
// the given font, pixel for pixel, but from a layout kept for the same text, font, flags and box
// width: drawText lays out and shapes its text on every call, which rows painting the same texts
// ("DISPONIBLE", a price) by the hundred pay once each. The flags are the alignments and
// `Qt::TextWordWrap`; other flags paint through drawText.
void paintText(QPainter& painter, const QFont& font, const QRect& box, int flags, const QString& text);

// The rectangle `text` takes in `font` in a box `width` wide from (0, 0) with `flags`, as
// `QFontMetrics(font).boundingRect(QRect(0, 0, width, INT_MAX), flags, text)` gives it, read from
// the layout paintText keeps: a text measured and then painted in a box of that width is shaped
// once. Empty for the flags and texts that paintText leaves to drawText (mnemonics, tabs).
std::optional<QRect> paintedTextRect(const QFont& font, const QString& text, int width, int flags);

}  // namespace tavik
