#pragma once

#include <QString>

class QFont;
class QPainter;
class QRect;

namespace tavik {

// Paints `text` in `box` as `QPainter::drawText(box, flags, text)` does, in the painter's pen and
// the given font, pixel for pixel, but from a layout kept for the same text, font, flags and box
// size: drawText lays out and shapes its text on every call, which rows painting the same texts
// ("DISPONIBLE", a price) by the hundred pay once each. The flags are the alignments and
// `Qt::TextWordWrap`; other flags paint through drawText.
void paintText(QPainter& painter, const QFont& font, const QRect& box, int flags, const QString& text);

}  // namespace tavik
