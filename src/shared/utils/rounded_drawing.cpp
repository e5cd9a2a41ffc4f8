/*
 * Gives one radius to both axes, in the coordinates' own units, since Qt's size mode defaults to
 * absolute.
 */
#include "shared/utils/rounded_drawing.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik {

void drawRounded(QPainter& painter, const QRectF& rect, qreal radius) {
    painter.drawRoundedRect(rect, radius, radius);
}

void addRounded(QPainterPath& path, const QRectF& rect, qreal radius) {
    path.addRoundedRect(rect, radius, radius);
}

}  // namespace tavik
