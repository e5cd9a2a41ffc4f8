#include "shared/widgets/icon_button.h"

#include <QPainter>

#include "theme/context_extensions.h"

namespace tavik {

IconButton::IconButton(KitIcon icon, const QString& toolTip, QWidget* parent, int size, int iconSize)
    : QToolButton(parent), icon_(icon), side_(size), iconSide_(iconSize) {
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(size, size);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void IconButton::setIconKind(KitIcon icon) {
    icon_ = icon;
    update();
}

void IconButton::setIconColor(std::optional<QColor> color) {
    color_ = color;
    update();
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isEnabled() && (underMouse() || isDown())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? c.neutralFill : c.surfaceMuted);
        painter.drawEllipse(disc);
    }
    if (hasFocus()) {
        painter.setPen(QPen(c.focusBorder, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    QColor ink = color_.value_or(c.textSecondary);
    if (!isEnabled()) {
        ink = withOpacity(ink, 0.3);
    }
    const QRectF box((width() - iconSide_) / 2.0, (height() - iconSide_) / 2.0, iconSide_, iconSide_);
    paintKitIcon(painter, icon_, box, ink);
}

}  // namespace tavik
