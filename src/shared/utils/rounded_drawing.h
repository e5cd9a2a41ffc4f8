#pragma once

// Rounded rectangles as the screens paint them: the radius is a role of theme/app_metrics.h
// (`radius::card`, `pillRadius(height)`, `concentricRadius(outer, inset)`), the same on both axes.
//
//   drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);

#include <QtGlobal>

class QPainter;
class QPainterPath;
class QRectF;

namespace tavik {

void drawRounded(QPainter& painter, const QRectF& rect, qreal radius);
void addRounded(QPainterPath& path, const QRectF& rect, qreal radius);

}  // namespace tavik
