/*
 * Sets the button's names, cursor and fixed size once, then paints it by hand at each paint event.
 * Shadow, surface, border and icon go on in that order, since each covers part of the one before.
 * Clicks and the pressed state come from QAbstractButton.
 */
#include "shared/widgets/navigation/menu_floating_button.h"

#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik {

namespace {

constexpr qreal kMenuButtonRadius = 12;
constexpr int kMenuButtonIcon = 20;

}  // namespace

MenuFloatingButton::MenuFloatingButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("menuFloatingButton"));
    setToolTip(QStringLiteral("Ouvrir le menu"));
    setAccessibleName(QStringLiteral("Ouvrir le menu"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSide, kSide);
}

void MenuFloatingButton::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // In the 40 px square the box ends at y 38; the extra pixel kept below leaves room for the
    // shadow, which ends at 39.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
    // A low raised surface: a soft shadow one pixel under it.
    QPainterPath shadow;
    shadow.addRoundedRect(box.translated(0, 1), kMenuButtonRadius, kMenuButtonRadius);
    painter.fillPath(shadow, c.shadow);
    QPainterPath surface;
    surface.addRoundedRect(box, kMenuButtonRadius, kMenuButtonRadius);
    painter.fillPath(surface, isDown() || underMouse() ? c.surfaceMuted : c.surfaceRaised);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(surface);
    // Centred on the box, not on the widget: the box's centre is (20, 19.5), so the icon starts at
    // (10, 9.5).
    const QRectF icon(box.center().x() - kMenuButtonIcon / 2.0, box.center().y() - kMenuButtonIcon / 2.0,
                      kMenuButtonIcon, kMenuButtonIcon);
    paintKitIcon(painter, KitIcon::menuLines, icon, c.textPrimary);
}

}  // namespace tavik
