#include "features/staff/stocks/widgets/stock_gauge.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavik::stocks {

StockGauge::StockGauge(double ratio, QColor track, QColor fill, int thickness, QWidget* parent)
    : QWidget(parent), ratio_(std::clamp(ratio, 0.0, 1.0)), track_(track), fill_(fill) {
    setFixedHeight(thickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StockGauge::setLook(double ratio, QColor track, QColor fill) {
    ratio = std::clamp(ratio, 0.0, 1.0);
    if (ratio == ratio_ && track == track_ && fill == fill_) {
        return;
    }
    ratio_ = ratio;
    track_ = track;
    fill_ = fill;
    update();
}

void StockGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = height() / 2.0;
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(track, track_);
    if (ratio_ > 0) {
        QPainterPath fill;
        fill.addRoundedRect(QRectF(0, 0, width() * ratio_, height()), radius, radius);
        painter.fillPath(fill, fill_);
    }
}

}  // namespace tavik::stocks
