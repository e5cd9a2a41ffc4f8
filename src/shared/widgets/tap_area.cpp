#include "shared/widgets/tap_area.h"

#include <QMouseEvent>

namespace tavik {

TapArea::TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
}

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        // Copied first: the action may delete this area.
        const std::function<void()> onTap = onTap_;
        onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tavik
