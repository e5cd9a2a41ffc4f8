#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace tavik {

// Paints a box with rounded corners, filled and outlined by a 1 px line, antialiased, over a plain
// opaque backdrop: every pixel of `rect`, the same pixels as QPainter::drawRoundedRect drawn over
// that backdrop. The corners are drawn once per look and copied, the edges and the inside filled:
// stroking the antialiased outline is most of what a card painted hundreds of times costs. Under a
// scaled painter, on a high-density screen or over a see-through backdrop it draws the outline
// itself (then the backdrop is not painted).
void paintRoundedBox(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& border,
                     qreal radius, const QColor& backdrop);

// The colour inside such a box: its fill over the backdrop.
QColor roundedBoxInside(const QColor& fill, const QColor& backdrop);

}  // namespace tavik
