/*
 * Paints a rounded button whose icon, icon size and border are fixed at construction. The fill
 * appears while the pointer is over it or it is held down, and the border and icon are drawn over
 * that fill. The tooltip text doubles as the accessible name, as the button shows no text.
 */
#include "shared/widgets/navigation/sidebar_toggle_button.h"

#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik {

SidebarToggleButton::SidebarToggleButton(KitIcon icon, int iconSize, bool bordered, const QString& toolTip,
                                         QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconSize_(iconSize), bordered_(bordered) {
    setObjectName(QStringLiteral("sidebarToggle"));
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
}

void SidebarToggleButton::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the 1 px border, which is centred on the path, on whole pixels
    // inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    if (underMouse() || isDown()) {
        QColor hover = c.border;
        hover.setAlphaF(0.6);
        painter.fillPath(path, hover);
    }
    if (bordered_) {
        painter.setPen(QPen(c.border, 1));
        painter.drawPath(path);
    }
    const QRectF icon((width() - iconSize_) / 2.0, (height() - iconSize_) / 2.0, iconSize_, iconSize_);
    paintKitIcon(painter, icon_, icon, c.textSecondary);
}

}  // namespace tavik
