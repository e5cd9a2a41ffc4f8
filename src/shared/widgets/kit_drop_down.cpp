#include "shared/widgets/kit_drop_down.h"

#include "shared/widgets/wheel_scroll_policy.h"

#include <QAbstractItemView>
#include <QScrollBar>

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
