/*
 * Fills a fixed square with one colour; having no outline, the shape uses the whole rectangle,
 * without the half-pixel inset a pen would need.
 */
#include "shared/components/kit_swatch.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik {

KitSwatch::KitSwatch(const QColor& color, int side, int radius, QWidget* parent)
    : QWidget(parent), color_(color), radius_(radius) {
    setFixedSize(side, side);
}

void KitSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(path, color_);
}

}  // namespace tavik
