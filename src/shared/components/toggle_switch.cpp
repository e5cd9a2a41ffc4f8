/*
 * Paints an on/off switch from the button's checked and enabled state and the theme's colours. A
 * repaint goes from paintEvent through paintSwitch, which reads that state, to the static
 * paintFace, which needs no widget and so also serves rows that draw their own switch. Clicking
 * and toggling are left to QAbstractButton.
 */
#include "shared/components/toggle_switch.h"

#include "shared/components/kit_accessible.h"
#include "shared/utils/painted_copy.h"

#include "theme/context_extensions.h"

#include <QPainter>

namespace tavik {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

void ToggleSwitch::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    // Done on show because the label beside it may not exist yet when the constructor runs.
    nameByLabelBeside(this);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSwitch(painter, rect());
}

void ToggleSwitch::paintSwitch(QPainter& painter, const QRect& area) const {
    paintFace(painter, area, colors(this), isChecked(), isEnabled());
}

void ToggleSwitch::paintFace(QPainter& painter, const QRect& area, const AppColors& c, bool on,
                             bool enabled) {
    // Lists show hundreds of switches in two or three looks: each look is drawn once and copied
    // where the copy shows the same pixels.
    const QString look = QStringLiteral("tavik.toggleSwitch.%1%2.%3.%4.%5.%6")
                             .arg(on ? u'1' : u'0')
                             .arg(enabled ? u'1' : u'0')
                             .arg(c.primary.rgba(), 0, 16)
                             .arg(c.neutralFill.rgba(), 0, 16)
                             .arg(c.white.rgba(), 0, 16)
                             .arg(c.border.rgba(), 0, 16);
    // The key must name everything the painting below reads besides the size: a colour used there
    // but left out of it could bring back a copy in an old theme's colours. The painting starts at
    // 0,0, as the position is given apart.
    paintCopied(painter, area.topLeft(), area.size(), look,
                [&c, on, enabled, size = area.size()](QPainter& into) {
                    into.setRenderHint(QPainter::Antialiasing);
                    const QRectF track = QRectF(QPointF(0, 0), size).adjusted(1, 3, -1, -3);
                    QColor fill = on ? c.primary : c.neutralFill;
                    QColor knob = c.white;
                    if (!enabled) {
                        // Scales the fill's own alpha, so a translucent colour stays in
                        // proportion.
                        fill.setAlphaF(fill.alphaF() * 0.45);
                        knob.setAlphaF(0.8);
                    }
                    into.setPen(on ? Qt::NoPen : QPen(c.border, 1));
                    into.setBrush(fill);
                    into.drawRoundedRect(track, track.height() / 2, track.height() / 2);
                    const qreal d = track.height() - 4;
                    // At 44 by 26 the track is 42 by 20 from (1, 3) and the knob 16 wide: its left
                    // edge is at 25 when on, 3 when off, 2 from the track's end either way.
                    const qreal x = on ? track.right() - d - 2 : track.left() + 2;
                    into.setPen(Qt::NoPen);
                    into.setBrush(knob);
                    into.drawEllipse(QRectF(x, track.top() + 2, d, d));
                });
}

}  // namespace tavik
