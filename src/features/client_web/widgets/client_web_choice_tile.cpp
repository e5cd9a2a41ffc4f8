/*
 * Draws a selectable card and reports taps on it without selecting itself: whoever sets onTap
 * decides and calls setChosen.
 */
#include "features/client_web/widgets/client_web_choice_tile.h"

#include "shared/utils/rounded_drawing.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavik::client_web {

ClientWebChoiceTile::ClientWebChoiceTile(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ClientWebChoiceTile::setChosen(bool chosen) {
    if (chosen_ == chosen) {
        return;
    }
    chosen_ = chosen;
    // Called after the new value is stored, so an override reads the current state, and only on a
    // real change.
    chosenChanged();
    update();
}

void ClientWebChoiceTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    painter.setPen(QPen(chosen_ ? c.primary : c.border, chosen_ ? 1.5 : 1));
    painter.setBrush(chosen_ ? withOpacity(c.primary, 0.12) : c.surfaceRaised);
    // The inset of 1 keeps the thicker 1.5 outline, which spreads 0.75 to each side, within the
    // tile.
    drawRounded(painter, QRectF(rect()).adjusted(1, 1, -1, -1), radius::control);
    // The painter arrives with the card's pen and brush still set.
    paintDecoration(painter);
}

void ClientWebChoiceTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap) {
        onTap();
    }
}

void releaseKeyboardFocus(QWidget* root) {
    // A null root, or one with no focused widget inside, is left alone.
    if (QWidget* focused = root ? root->focusWidget() : nullptr) {
        focused->clearFocus();
    }
}

}  // namespace tavik::client_web
