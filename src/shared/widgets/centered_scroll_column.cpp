#include "shared/widgets/centered_scroll_column.h"

#include "shared/widgets/touch_scrolling.h"
#include "theme/app_metrics.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavik {

CenteredScrollColumn::CenteredScrollColumn(int maxWidth, QWidget* parent, Placement placement)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: Tab goes from control to control and the area scrolls to the one
    // reached.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* outer = new QWidget();
    auto* centre = new QHBoxLayout(outer);
    centre->setContentsMargins(space::s16, space::s24, space::s16, space::s24);
    auto* body = new QWidget(outer);
    body->setMaximumWidth(maxWidth);
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(space::s24);
    // Up to its maximum width the column takes the room; beyond it the margins grow evenly, or only
    // the trailing one for a column at the start.
    if (placement == Placement::centred) {
        centre->addStretch(1);
    }
    centre->addWidget(body, 100);
    centre->addStretch(1);
    setWidget(outer);
    enableTouchScrolling(this);
}

}  // namespace tavik
