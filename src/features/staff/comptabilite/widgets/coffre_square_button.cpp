/*
 * Draws a square icon button entirely by itself, reading the hover, press, focus and enabled
 * states at each paint.
 */
#include "features/staff/comptabilite/widgets/coffre_square_button.h"

#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik::comptabilite {

CoffreSquareButton::CoffreSquareButton(KitIcon icon, const QString& toolTip, int side, QWidget* parent)
    : QToolButton(parent), icon_(icon), side_(side) {
    setToolTip(toolTip);
    // The button shows no text, so the tooltip also serves as its name for screen readers.
    setAccessibleName(toolTip);
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which the fill read from underMouse()
    // depends on.
    setAttribute(Qt::WA_Hover);
}

void CoffreSquareButton::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath cadre;
    cadre.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), side_ / 4.0, side_ / 4.0);
    if (isEnabled() && (underMouse() || isDown())) {
        painter.fillPath(cadre, c.surfaceMuted);
    }
    // The base painting isn't called, so the accent border is what shows keyboard focus.
    painter.setPen(QPen(hasFocus() ? c.accent : c.border, 1));
    painter.drawPath(cadre);
    // The icon scales with the button and is centred: a side of 40 gives an icon of 22 and a
    // margin of 9.
    const double icone = side_ * 0.55;
    const double marge = (side_ - icone) / 2.0;
    paintKitIcon(painter, icon_, QRectF(marge, marge, icone, icone),
                 isEnabled() ? c.textSecondary : c.textTertiary);
}

}  // namespace tavik::comptabilite
