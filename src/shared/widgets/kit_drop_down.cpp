#include "shared/widgets/kit_drop_down.h"

#include "shared/widgets/wheel_scroll_policy.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace tavik {

KitDropDown::KitDropDown(QWidget* parent) : QComboBox(parent) {
    WheelScrollPolicy::apply(this);
}

void KitDropDown::showPopup() {
    // Every entry may show; the window's height is the limit (below).
    setMaxVisibleItems(std::max(1, count()));
    QComboBox::showPopup();
    fitPopupInWindow();
}

void KitDropDown::paintEvent(QPaintEvent*) {
    // As the base class paints, with the shown text cut to its field: a text that fits is drawn
    // as before.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The label is drawn 1 px inside the field on each side, after the icon and its 4 px gap.
    int room = field.width() - 2;
    if (!option.currentIcon.isNull()) {
        room -= option.iconSize.width() + 4;
    }
    if (option.fontMetrics.horizontalAdvance(option.currentText) > room) {
        option.currentText =
            option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, std::max(0, room));
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void KitDropDown::fitPopupInWindow() {
    QAbstractItemView* list = view();
    QWidget* popup = list->window();
    if (popup == window() || !popup->isVisible()) {
        return;
    }
    const QRect area(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    int rows = 0;
    for (int row = 0; row < count(); ++row) {
        rows += std::max(0, list->sizeHintForRow(row));
    }
    // What the popup draws around its entries: its frame and padding, the list's margins.
    const int chrome = popup->height() - list->viewport()->height();
    const int height = std::min(rows + chrome, area.height());
    const int width = std::min(popup->width(), area.width());
    int top = popup->y();
    if (top + height > area.bottom() + 1) {
        // Above the field when it does not fit below, else as low as the window allows.
        const int above = mapToGlobal(QPoint(0, 0)).y() - height;
        top = above >= area.top() ? above : area.bottom() + 1 - height;
    }
    top = std::max(top, area.top());
    const int left = std::clamp(popup->x(), area.left(), area.right() + 1 - width);
    popup->setGeometry(left, top, width, height);
    list->scrollTo(list->currentIndex());
}

}  // namespace tavik
