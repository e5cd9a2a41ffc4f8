#include "shared/widgets/tap_area.h"

#include "shared/components/kit_accessible.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavik {

TapArea::TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // What a click opens, the keyboard opens too: Tab reaches it, Space or Return presses it.
    makeAccessiblePress(this, [this] {
        const std::function<void()> onTap = onTap_;
        if (onTap) {
            onTap();
        }
    });
}

void TapArea::paintEvent(QPaintEvent*) {
    if (showsFocusRing(this)) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors(this).focusBorder, 2));
        drawRounded(painter, QRectF(rect()).adjusted(1, 1, -1, -1), radius::chip);
    }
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
