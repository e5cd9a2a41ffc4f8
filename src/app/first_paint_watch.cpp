#include "app/first_paint_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace tavik {

FirstPaintWatch::FirstPaintWatch(QWidget* widget, std::function<void()> task)
    : QObject(widget), widget_(widget), task_(std::move(task)) {
    // Paint events go to the widgets being drawn, not to the window they fill.
    QCoreApplication::instance()->installEventFilter(this);
}

void FirstPaintWatch::afterFirstPaint(QWidget* widget, std::function<void()> task) {
    new FirstPaintWatch(widget, std::move(task));
}

bool FirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (task_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
        // Any widget of the window: one covered by another (an overlay) gets no paint of its own.
        if (static_cast<QWidget*>(watched)->window() == widget_->window()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // After this paint and the flush of the frame to the window.
            QTimer::singleShot(0, this, [this] {
                const std::function<void()> task = std::exchange(task_, {});
                deleteLater();
                task();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavik
