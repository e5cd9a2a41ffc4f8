#include "shared/widgets/transparent_scroll_area.h"

#include <QScrollArea>

namespace tavik {

QScrollArea* transparentScrollArea(QWidget* body, QScrollArea* area) {
    QScrollArea* scroll = area ? area : new QScrollArea;
    scroll->setWidgetResizable(true);
    // Not a Tab stop of its own: Tab goes from control to control and the area scrolls to the one reached.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    return scroll;
}

}  // namespace tavik
