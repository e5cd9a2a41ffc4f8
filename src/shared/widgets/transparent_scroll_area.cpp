#include "shared/widgets/transparent_scroll_area.h"

#include <QScrollArea>

namespace tavik {

QScrollArea* transparentScrollArea(QWidget* body, QScrollArea* area) {
    QScrollArea* scroll = area ? area : new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    return scroll;
}

}  // namespace tavik
