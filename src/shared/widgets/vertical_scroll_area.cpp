#include "shared/widgets/vertical_scroll_area.h"

#include <QScrollArea>

namespace tavik {

QScrollArea* verticalScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

}  // namespace tavik
