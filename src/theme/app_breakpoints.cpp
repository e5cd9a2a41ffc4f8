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

WindowWidthWatcher::WindowWidthWatcher(QWidget* context, BandOf bandOf, Callback callback)
    : QObject(context),
      context_(context),
      bandOf_(std::move(bandOf)),
      callback_(std::move(callback)),
      current_(bandOf_(context->window()->width())) {
    context_->installEventFilter(this);
    watchWindow();
}

void WindowWidthWatcher::watchWindow() {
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

bool WindowWidthWatcher::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool moved = type == QEvent::ParentChange || type == QEvent::Show;
    // The widget may now live in another window: its own parent changed, or an ancestor was placed
    // in a window (it is then shown and laid out, without a change of its own parent).
    if (watched == context_ && (moved || type == QEvent::Resize)) {
        watchWindow();
    }
    if (type == QEvent::Resize || moved) {
        const int next = bandOf_(context_->window()->width());
        if (next != current_) {
            current_ = next;
            callback_(next);
        }
    }
    return QObject::eventFilter(watched, event);
}

WidthClassWatcher::WidthClassWatcher(QWidget* context, Callback callback)
    : WindowWidthWatcher(
          context, [](int width) { return static_cast<int>(widthClassOf(width)); },
          [callback = std::move(callback)](int band) { callback(static_cast<WidthClass>(band)); }) {}

BreakpointWatcher::BreakpointWatcher(QWidget* context, int breakpoint,
                                     std::function<void(bool wide)> callback)
    : WindowWidthWatcher(
          context, [breakpoint](int width) { return width >= breakpoint ? 1 : 0; },
          [callback = std::move(callback)](int band) { callback(band != 0); }) {}

void followWindowWidth(QWidget* context, std::function<void(int width)> apply) {
    apply(context->window()->width());
    new WindowWidthWatcher(
        context, [](int width) { return width; }, std::move(apply));
}

}  // namespace tavik
