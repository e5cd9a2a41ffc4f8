#include "theme/app_breakpoints.h"

#include <QEvent>
#include <QWidget>

namespace tavik {

WidthClass widthClassOf(const QWidget* context) {
    return widthClassOf(context->window()->width());
}
bool isMobile(const QWidget* context) {
    return widthClassOf(context) == WidthClass::mobile;
}
bool isTablet(const QWidget* context) {
    return widthClassOf(context) == WidthClass::tablet;
}
bool isDesktop(const QWidget* context) {
    return widthClassOf(context) == WidthClass::desktop;
}

WidthClassWatcher::WidthClassWatcher(QWidget* context, Callback callback)
    : QObject(context), context_(context), callback_(std::move(callback)), current_(widthClassOf(context)) {
    context_->installEventFilter(this);
    watchWindow();
}

void WidthClassWatcher::watchWindow() {
    QWidget* window = context_->window();
    if (window == window_) {
        return;
    }
    if (window_ && window_ != context_) {
        window_->removeEventFilter(this);
    }
    window_ = window;
    if (window_ != context_) {
        window_->installEventFilter(this);
    }
}

bool WidthClassWatcher::eventFilter(QObject* watched, QEvent* event) {
    // A reparented widget may now live in another window.
    if (watched == context_ && event->type() == QEvent::ParentChange) {
        watchWindow();
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::ParentChange) {
        const WidthClass next = widthClassOf(context_);
        if (next != current_) {
            current_ = next;
            callback_(next);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavik
