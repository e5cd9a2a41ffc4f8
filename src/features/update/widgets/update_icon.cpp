/*
 * Draws the update symbol with QPainter in a fixed square, every measure being a fraction of the
 * width so that it scales with the size given.
 */
#include "features/update/widgets/update_icon.h"

#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik::update {

UpdateIcon::UpdateIcon(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
}

void UpdateIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = width();
    QPen pen(colors(this).accent, s / 12.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // At size 24 the pen is 2 wide and the ring runs from 3.36 to 20.64, so the stroke stays
    // inside the widget.
    const QRectF ring(s * 0.14, s * 0.14, s * 0.72, s * 0.72);
    // An open ring with an arrow head at its upper end.
    painter.drawArc(ring, 60 * 16, 300 * 16);
    // Where the arc starts, at 60 degrees: 0.5 + 0.36 * cos 60 = 0.68 and 0.5 - 0.36 * sin 60 =
    // 0.19. A change to the ring or its start angle must move this point too.
    const QPointF tip(s * 0.68, s * 0.19);
    painter.drawLine(tip, tip + QPointF(s * 0.12, s * 0.02));
    painter.drawLine(tip, tip + QPointF(s * 0.02, s * 0.12));
    // The download arrow in the middle.
    painter.drawLine(QPointF(s * 0.5, s * 0.34), QPointF(s * 0.5, s * 0.64));
    QPainterPath head;
    head.moveTo(s * 0.39, s * 0.53);
    head.lineTo(s * 0.5, s * 0.64);
    head.lineTo(s * 0.61, s * 0.53);
    painter.drawPath(head);
}

}  // namespace tavik::update
