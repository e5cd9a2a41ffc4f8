/*
 * Paints a rounded card and runs one stored action from a left click or the keyboard. The mouse
 * handlers keep hovered_ and pressed_ up to date and ask for a repaint, and paintEvent turns those
 * flags into the veil over the card's ground. A click needs both its press and its release on the
 * card.
 */
#include "shared/widgets/tappable_card.h"

#include "shared/components/kit_accessible.h"

#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavik {

TappableCard::TappableCard(std::function<void()> onTap, double radius, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), radius_(radius) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // What a click opens, the keyboard opens too: Tab reaches it, Space or Return presses it.
    makeAccessiblePress(this, [this] {
        const std::function<void()> onTap = onTap_;
        if (onTap) {
            onTap();
        }
    });
}

void TappableCard::setFeedbackVeil(bool shown) {
    veil_ = shown;
    update();
}

void TappableCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surfaceRaised);
    // A 1-pixel pen straddles its path, so the half-pixel inset keeps the whole stroke inside: a
    // width of 100 gives a path from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, radius_, radius_);
    if (veil_ && (hovered_ || pressed_)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(c.textPrimary, pressed_ ? 0.08 : 0.04));
        painter.drawRoundedRect(box, radius_, radius_);
    }
    if (showsFocusRing(this)) {
        painter.setPen(QPen(c.focusBorder, 2));
        // The brush still holds the last fill, which would cover the card if it were not cleared
        // here.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius_, radius_);
    }
}

void TappableCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

void TappableCard::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before pressed_ is cleared. A press that began on another widget left pressed_
    // false, so letting go here runs nothing.
    const bool tap =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    update();
    if (tap && onTap_) {
        onTap_();
    }
}

void TappableCard::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void TappableCard::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

}  // namespace tavik
