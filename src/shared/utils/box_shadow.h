#pragma once

#include <QMarginsF>
#include <QRectF>

#include "theme/app_shadows.h"

class QPainter;

namespace tavik {

// Paints the soft shadow of a rounded rectangle the way a design tool's box shadow looks: the
// shape moved by the shadow's offset and blurred (a Gaussian whose sigma is blur x 0.577 + 0.5).
// Blurred shapes are cached by size, so repainting a card costs one image draw.
void paintBoxShadow(QPainter& painter, const QRectF& rect, qreal radius, const AppShadow& shadow);

// How far the shadow of a rectangle reaches beyond it on each side, offset included.
QMarginsF boxShadowExtent(const AppShadow& shadow);

}  // namespace tavik
