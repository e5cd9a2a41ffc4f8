#include "shared/widgets/fitting_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace tavik {

FittingScrollArea::FittingScrollArea(QWidget* parent) : QScrollArea(parent) {
    // Not a Tab stop of its own: Tab goes from control to control and the area scrolls to the one reached.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

QSize FittingScrollArea::sizeHint() const {
    return widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
}

bool FittingScrollArea::hasHeightForWidth() const {
    return widget() && widget()->hasHeightForWidth();
}

int FittingScrollArea::heightForWidth(int width) const {
    if (!widget()) {
        return QScrollArea::heightForWidth(width);
    }
    // As tall as the body once narrowed by a scroll bar: a bar shown while the window was short
    // then goes away when the window grows, instead of the wrapped text keeping it.
    const int bar =
        verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
    return widget()->heightForWidth(std::max(0, width - bar));
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace tavik
