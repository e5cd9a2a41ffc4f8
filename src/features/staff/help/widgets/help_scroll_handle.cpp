/*
 * Waits one turn of the event loop before reading the list and its range, so a layout already
 * pending can settle first.
 */
#include "features/staff/help/widgets/help_scroll_handle.h"

#include <QAbstractScrollArea>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>

namespace tavik::help {

void HelpScrollHandle::scrollToBottom() {
    QTimer::singleShot(0, this, [this] {
        if (!area_) {
            return;
        }
        QScrollBar* bar = area_->verticalScrollBar();
        // The bar owns the animation, so a list destroyed mid-glide takes it along.
        auto* glide = new QPropertyAnimation(bar, "value", bar);
        glide->setDuration(250);
        glide->setEasingCurve(QEasingCurve::OutCubic);
        glide->setStartValue(bar->value());
        glide->setEndValue(bar->maximum());
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

}  // namespace tavik::help
