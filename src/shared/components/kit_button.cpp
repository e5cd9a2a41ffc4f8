#include "shared/components/kit_button.h"

#include "shared/utils/elide_text.h"

#include "shared/utils/mnemonic_text.h"
#include "shared/utils/style_property.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "shared/components/spinner.h"
#include "theme/app_button_rules.h"

namespace tavik {

KitButton::KitButton(const QString& text, QWidget* parent)
    : QPushButton(escapeMnemonic(text), parent), fullText_(text), spinner_(new Spinner(18, 2.0, this)) {
    spinner_->hide();
    // A checkable one is selected while checked, however it came to be (a click, its group).
    connect(this, &QAbstractButton::toggled, this, &KitButton::setSelected);
}

void KitButton::setSelected(bool selected) {
    if (selected_ == selected) {
        return;
    }
    selected_ = selected;
    setStyleProperty(this, kButtonSelectedProperty, selected_);
}

void KitButton::setFullText(const QString& text) {
    fullText_ = text;
    setText(escapeMnemonic(text));
    fitCaption();
    updateGeometry();
}

void KitButton::placeSpinner() {
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void KitButton::setBusy(bool busy) {
    if (busy_ == busy) {
        return;
    }
    busy_ = busy;
    spinner_->setVisible(busy_);
    placeSpinner();
    setAccessibleDescription(busy_ ? QStringLiteral("En cours") : QString());
    update();
}

void KitButton::setSpinnerStyle(int diameter, const QColor& color) {
    spinner_->setDiameter(diameter);
    spinner_->setColor(color);
    placeSpinner();
}

QSize KitButton::sizeHint() const {
    // Measured on the full caption (as QPushButton measures its text) so that cutting it never
    // shrinks the button.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = fullText_;
    int w = fontMetrics().horizontalAdvance(fullText_);
    int h = std::max(fontMetrics().height(), 14);
    if (!icon().isNull()) {
        w += iconSize().width() + 4;
        h = std::max(h, iconSize().height());
    }
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(w, h), this);
}

QSize KitButton::minimumSizeHint() const {
    QSize hint = QPushButton::minimumSizeHint();
    hint.setWidth(std::min(hint.width(), 48));
    return hint;
}

void KitButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    placeSpinner();
    fitCaption();
}

void KitButton::fitCaption() {
    // Room for the caption: the style's content box at the current size, less the icon.
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int iconRoom = icon().isNull() ? 0 : iconSize().width() + 4;
    const int room = contents.width() - iconRoom;
    const QString cut = elidedToFit(fontMetrics(), fullText_, room);
    if (escapeMnemonic(cut) != text()) {
        QAbstractButton::setText(escapeMnemonic(cut));
    }
}

void KitButton::paintEvent(QPaintEvent* event) {
    if (!busy_) {
        QPushButton::paintEvent(event);
        return;
    }
    // The frame and fill only: the spinner stands in for the caption.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
}

bool KitButton::hitButton(const QPoint& pos) const {
    return !busy_ && QPushButton::hitButton(pos);
}

}  // namespace tavik
