#include "shared/components/toggle_switch.h"

#include "theme/context_extensions.h"

#include <QPainter>

namespace tavik {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSwitch(painter, rect());
}

void ToggleSwitch::paintSwitch(QPainter& painter, const QRect& area) const {
    const AppColors& c = colors(this);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(area).adjusted(1, 3, -1, -3);
    QColor fill = isChecked() ? c.primary : c.neutralFill;
    QColor knob = c.white;
    if (!isEnabled()) {
        fill.setAlphaF(fill.alphaF() * 0.45);
        knob.setAlphaF(0.8);
    }
    painter.setPen(isChecked() ? Qt::NoPen : QPen(c.border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal d = track.height() - 4;
    const qreal x = isChecked() ? track.right() - d - 2 : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(knob);
    painter.drawEllipse(QRectF(x, track.top() + 2, d, d));
    painter.restore();
}

}  // namespace tavik
