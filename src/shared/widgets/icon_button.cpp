#include "shared/widgets/icon_button.h"

#include "shared/widgets/sheet_polish.h"

#include <QPainter>

#include "theme/context_extensions.h"

namespace tavik {
namespace {

// What both round icon buttons share as they are made.
void setUpRoundIconButton(QAbstractButton* button, const QString& toolTip, int size) {
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(size, size);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAttribute(Qt::WA_Hover);
}

// The face of both: the disc under the pointer or while pressed, the focus ring, the icon.
void paintRoundIconButton(QAbstractButton* button, KitIcon icon, const std::optional<QColor>& color,
                          int iconSide) {
    QPainter painter(button);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(button);
    const QRectF disc = QRectF(button->rect()).adjusted(1, 1, -1, -1);
    if (button->isEnabled() && (button->underMouse() || button->isDown())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(button->isDown() ? c.neutralFill : c.surfaceMuted);
        painter.drawEllipse(disc);
    }
    if (button->hasFocus()) {
        painter.setPen(QPen(c.focusBorder, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    QColor ink = color.value_or(c.textSecondary);
    if (!button->isEnabled()) {
        ink = withOpacity(ink, 0.3);
    }
    const QRectF box((button->width() - iconSide) / 2.0, (button->height() - iconSide) / 2.0, iconSide,
                     iconSide);
    paintKitIcon(painter, icon, box, ink);
}

}  // namespace

IconButton::IconButton(KitIcon icon, const QString& toolTip, QWidget* parent, int size, int iconSize)
    : QToolButton(parent), icon_(icon), side_(size), iconSide_(iconSize) {
    setUpRoundIconButton(this, toolTip, size);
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
    paintRoundIconButton(this, icon_, color_, iconSide_);
}

RowIconButton::RowIconButton(KitIcon icon, const QString& toolTip, QWidget* parent, int size, int iconSize)
    : QAbstractButton(parent), icon_(icon), side_(size), iconSide_(iconSize) {
    setUpRoundIconButton(this, toolTip, size);
}

void RowIconButton::setIconColor(std::optional<QColor> color) {
    color_ = std::move(color);
    update();
}

bool RowIconButton::event(QEvent* event) {
    return skipSheetPolish(this, event) || QAbstractButton::event(event);
}

void RowIconButton::paintEvent(QPaintEvent*) {
    paintRoundIconButton(this, icon_, color_, iconSide_);
}

}  // namespace tavik
