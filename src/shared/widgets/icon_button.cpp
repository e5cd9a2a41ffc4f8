/*
 * Paints round icon buttons and gives two button classes the same setup and face. Both
 * constructors go through one setup helper, and both paint events turn the widget's live state
 * into a RoundIconLook for paintRoundIconFace, which needs no widget and so also serves rows that
 * paint their own buttons. The setters only store a value and schedule a repaint, as the button's
 * size is fixed when it is made.
 */
#include "shared/widgets/icon_button.h"

#include "shared/widgets/sheet_polish.h"

#include <QPainter>

#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

namespace tavik {
namespace {

// What both round icon buttons share as they are made.
void setUpRoundIconButton(QAbstractButton* button, const QString& toolTip, int size) {
    button->setToolTip(toolTip);
    // The button shows no text, so the tooltip also gives assistive tools its name.
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(size, size);
    // Reached with the Tab key only: a click does not take the focus from another field.
    button->setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint when the pointer enters or leaves, which the disc depends on.
    button->setAttribute(Qt::WA_Hover);
}

// The face of both, painted as the face of a row's own button.
void paintRoundIconButton(QAbstractButton* button, KitIcon icon, const std::optional<QColor>& color,
                          int iconSide) {
    QPainter painter(button);
    paintRoundIconFace(painter, button->rect(), icon, color, iconSide, colors(button),
                       {.enabled = button->isEnabled(),
                        .hovered = button->underMouse(),
                        .down = button->isDown(),
                        .focused = showsFocusRing(button)});
}

}  // namespace

void paintRoundIconFace(QPainter& painter, const QRect& box, KitIcon icon, const std::optional<QColor>& color,
                        int iconSide, const AppColors& c, const RoundIconLook& look) {
    painter.save();
    // From here on coordinates start at the box's own corner; restore() undoes this for a caller
    // that paints more.
    painter.translate(box.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(QPointF(0, 0), QSizeF(box.size())).adjusted(1, 1, -1, -1);
    // A disabled button gets no disc even under the pointer, and the pressed fill wins over the
    // hover one.
    if (look.enabled && (look.hovered || look.down)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.down ? c.neutralFill : c.surfaceMuted);
        painter.drawEllipse(disc);
    }
    if (look.focused) {
        painter.setPen(QPen(c.focusBorder, 1.5));
        painter.setBrush(Qt::NoBrush);
        // Inset by half the 1.5 pen, so the stroke's outer edge meets the disc's edge.
        painter.drawEllipse(disc.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    QColor ink = color.value_or(c.textSecondary);
    if (!look.enabled) {
        ink = withOpacity(ink, 0.3);
    }
    // Centres the icon: a 20 icon in a 36 box starts at 8. Dividing by 2.0 keeps the half pixel
    // when the difference is odd.
    const QRectF iconBox((box.width() - iconSide) / 2.0, (box.height() - iconSide) / 2.0, iconSide, iconSide);
    paintKitIcon(painter, icon, iconBox, ink);
    painter.restore();
}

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
    // When skipSheetPolish returns true the event stops here and the base class does not see it.
    return skipSheetPolish(this, event) || QAbstractButton::event(event);
}

void RowIconButton::paintEvent(QPaintEvent*) {
    paintRoundIconButton(this, icon_, color_, iconSide_);
}

}  // namespace tavik
