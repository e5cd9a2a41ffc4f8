#include "shared/widgets/vertical_scroll_area.h"

#include <QScrollArea>

namespace tavik {

QScrollArea* framelessScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    return area;
}

QScrollArea* verticalScrollArea(QWidget* parent) {
    QScrollArea* area = framelessScrollArea(parent);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

}  // namespace tavik
