#include "shared/widgets/kit_scroll_area.h"

#include <algorithm>

namespace tavik {

KitScrollArea::KitScrollArea(QWidget* parent) : QScrollArea(parent) {
    // Not a Tab stop of its own: Tab goes from control to control and the area scrolls to the one reached.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

void KitScrollArea::setFootReserve(int pixels) {
    const int reserve = std::max(0, pixels);
    if (reserve == footReserve_) {
        return;
    }
    footReserve_ = reserve;
    setViewportMargins(0, 0, 0, reserve);
}

}  // namespace tavik
