/*
 * Draws a keypad of round buttons and turns presses into digit, backspace and clear callbacks. A
 * button starts a timer when pressed; if it runs out before the release, the hold acts and the
 * release is swallowed, so one press is a click or a long press, not both. The keypad keeps its
 * own enabled flag, tested before each callback, next to the enabled state of its buttons.
 */
#include "shared/components/pin/numeric_keypad.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

namespace tavik {

KeypadButton::KeypadButton(int size, QWidget* parent)
    : QAbstractButton(parent), size_(size), holdTimer_(new QTimer(this)) {
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    holdTimer_->setSingleShot(true);
    holdTimer_->setInterval(kLongPressMs);
    connect(holdTimer_, &QTimer::timeout, this, [this] {
        // Dragging the pointer off the circle lifts the button, and the hold then does nothing.
        if (isDown()) {
            // Set even when no long-press handler exists, so a digit key held for kLongPressMs
            // enters nothing on release.
            longPressed_ = true;
            longPress();
        }
    });
}

void KeypadButton::longPress() {
    if (isEnabled() && onLongPress_) {
        onLongPress_();
    }
}

void KeypadButton::mousePressEvent(QMouseEvent* event) {
    longPressed_ = false;
    QAbstractButton::mousePressEvent(event);
    // The base class presses the button only for the left mouse button inside hitButton(); other
    // presses must not start the timer.
    if (isDown()) {
        holdTimer_->start();
    }
}

void KeypadButton::mouseReleaseEvent(QMouseEvent* event) {
    holdTimer_->stop();
    if (longPressed_) {
        // The hold already acted: the release is not a click.
        longPressed_ = false;
        // The base release handler is skipped on this path, so the pressed state has to be cleared
        // here.
        setDown(false);
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

// Limits clicks to the drawn circle. With a size of 60 the radius is 30: the corner (0, 0) gives
// 900 + 900 = 1800, above 900, and is refused.
bool KeypadButton::hitButton(const QPoint& pos) const {
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= (size_ / 2.0) * (size_ / 2.0);
}

void KeypadButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    // The half-pixel inset keeps the one-pixel outline inside the widget, where it is not clipped.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(c.borderStrong, 1));
    painter.setBrush(isDown() ? c.surfaceMuted : c.surfaceRaised);
    painter.drawEllipse(circle);
    const QColor ink = isEnabled() ? c.textPrimary : c.textTertiary;
    // The erase key is the button without a text. An icon set on a button is not drawn itself; it
    // only selects the backspace drawing.
    if (!icon().isNull() || text().isEmpty()) {
        const qreal side = size_ * 0.36;
        paintKitIcon(painter, KitIcon::backspace,
                     QRectF(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), ink);
        return;
    }
    QFont font = textStyles(this).headlineMedium.font();
    font.setPixelSize(qRound(size_ * 0.36));
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(circle, Qt::AlignCenter, text());
}

NumericKeypad::NumericKeypad(Callbacks callbacks, QWidget* parent, int buttonSize, int spacing)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
    setObjectName(QStringLiteral("numericKeypad"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(spacing);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    digits_.resize(10);
    for (int digit = 0; digit <= 9; ++digit) {
        auto* button = new KeypadButton(buttonSize, this);
        button->setText(QString::number(digit));
        button->setObjectName(QStringLiteral("keypadDigit%1").arg(digit));
        button->setAccessibleName(QString::number(digit));
        connect(button, &QAbstractButton::clicked, this, [this, digit] {
            if (enabled_ && callbacks_.onDigit) {
                callbacks_.onDigit(digit);
            }
        });
        digits_[digit] = button;
        if (digit == 0) {
            grid->addWidget(button, 3, 1);
        } else {
            // Digits 1 to 9 fill three rows from the top: 6 goes to row 5 / 3 = 1, column 5 % 3 =
            // 2. Zero sits in the middle of the last row.
            grid->addWidget(button, (digit - 1) / 3, (digit - 1) % 3);
        }
    }
    auto* blank = new QWidget(this);
    blank->setFixedSize(buttonSize, buttonSize);
    grid->addWidget(blank, 3, 0);
    erase_ = new KeypadButton(buttonSize, this);
    erase_->setObjectName(QStringLiteral("keypadErase"));
    erase_->setAccessibleName(QStringLiteral("Effacer"));
    erase_->setToolTip(QStringLiteral("Effacer"));
    connect(erase_, &QAbstractButton::clicked, this, [this] {
        if (enabled_ && callbacks_.onBackspace) {
            callbacks_.onBackspace();
        }
    });
    // Holding the erase key clears everything through onClear, and the release does not add a
    // backspace.
    erase_->setOnLongPress([this] {
        if (enabled_ && callbacks_.onClear) {
            callbacks_.onClear();
        }
    });
    grid->addWidget(erase_, 3, 2);
}

void NumericKeypad::setKeypadEnabled(bool enabled) {
    enabled_ = enabled;
    for (KeypadButton* button : std::as_const(digits_)) {
        button->setEnabled(enabled);
    }
    erase_->setEnabled(enabled);
}

KeypadButton* NumericKeypad::digitButton(int digit) const {
    // A digit outside 0 to 9 gives null, so callers must test the result.
    return digit >= 0 && digit <= 9 ? digits_[digit] : nullptr;
}

}  // namespace tavik
