#include "shared/widgets/vertical_scroll_area.h"

#include "shared/widgets/touch_scrolling.h"

#include <QScrollArea>

namespace tavik {

QScrollArea* framelessScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    // Not a Tab stop of its own (a screen reader would meet a stop without a name): Tab goes from
    // control to control, and the area scrolls to the one reached.
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    return area;
}

QScrollArea* verticalScrollArea(QWidget* parent) {
    QScrollArea* area = framelessScrollArea(parent);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

QScrollArea* touchScrollArea(QWidget* parent, Qt::Orientation orientation) {
    auto* area = new QScrollArea(parent);
    area->setFocusPolicy(Qt::NoFocus);  // as a frameless area above
    enableTouchScrolling(area, orientation);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    if (orientation == Qt::Vertical) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    area->viewport()->setAutoFillBackground(false);
    return area;
}

}  // namespace tavik
