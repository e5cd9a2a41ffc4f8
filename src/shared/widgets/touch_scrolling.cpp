#include "shared/widgets/touch_scrolling.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QWheelEvent>
#include <QWidget>

namespace tavik {

namespace {

constexpr char kTouchScrolledProperty[] = "tavikTouchScrolled";
// Where the press is handed back: far outside any widget, so that its release clicks nothing.
const QPointF kNowhere(-100000.0, -100000.0);

bool fromFinger(const QMouseEvent* event) {
    const QPointingDevice* device = event->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

// Whether `widget` lies in a viewport that follows a finger.
bool insideTouchScrolled(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kTouchScrolledProperty).toBool()) {
            return true;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return false;
}

// Watches the mouse events Qt makes from a finger, application-wide: one press at a time.
class TouchTapGuard : public QObject {
  public:
    static void install() {
        static TouchTapGuard* guard = nullptr;
        if (!guard) {
            guard = new TouchTapGuard(qApp);
            qApp->installEventFilter(guard);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!widget || handingBack_ || !fromFinger(mouse)) {
            return false;
        }
        if (type == QEvent::MouseButtonPress) {
            pressed_ = insideTouchScrolled(widget) ? widget : nullptr;
            pressedAt_ = mouse->globalPosition();
            scrolling_ = false;
            return false;
        }
        if (!pressed_ || widget != pressed_) {
            return false;
        }
        if (type == QEvent::MouseMove && !scrolling_ &&
            (mouse->globalPosition() - pressedAt_).manhattanLength() > kTouchTapSlop) {
            scrolling_ = true;
            // The press is given back where nothing takes it: a button comes up unclicked.
            QMouseEvent release(QEvent::MouseButtonRelease, kNowhere, kNowhere, Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier, mouse->pointingDevice());
            handingBack_ = true;
            QCoreApplication::sendEvent(widget, &release);
            handingBack_ = false;
        }
        if (type == QEvent::MouseButtonRelease) {
            const bool swallow = scrolling_;
            pressed_ = nullptr;
            scrolling_ = false;
            return swallow;
        }
        return scrolling_;
    }

  private:
    using QObject::QObject;

    QPointer<QWidget> pressed_;
    QPointF pressedAt_;
    bool scrolling_ = false;
    bool handingBack_ = false;
};

// The wheel turns a sideways row: its vertical turns move the row along.
class SidewaysWheel : public QObject {
  public:
    SidewaysWheel(QAbstractScrollArea* area) : QObject(area), area_(area) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) {
            return false;
        }
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = area_->horizontalScrollBar();
        const QPoint pixels = wheel->pixelDelta();
        const QPoint angle = wheel->angleDelta();
        // A trackpad's sideways swipe already scrolls the row itself.
        const int along = !pixels.isNull() ? pixels.y() : angle.y() * bar->singleStep() * 3 / 120;
        if (along == 0 || bar->maximum() <= bar->minimum()) {
            return false;
        }
        bar->setValue(bar->value() - along);
        return true;
    }

  private:
    QAbstractScrollArea* area_;
};

}  // namespace

void enableTouchScrolling(QAbstractScrollArea* area, Qt::Orientation orientation) {
    QWidget* viewport = area->viewport();
    if (viewport->property(kTouchScrolledProperty).toBool()) {
        return;
    }
    viewport->setProperty(kTouchScrolledProperty, true);
    QScroller::grabGesture(viewport, QScroller::TouchGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    QScrollerProperties properties = scroller->scrollerProperties();
    // The view moves along its own direction only: a slanted swipe does not shake it sideways.
    const auto off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(orientation == Qt::Vertical ? QScrollerProperties::HorizontalOvershootPolicy
                                                           : QScrollerProperties::VerticalOvershootPolicy,
                               off);
    // A few pixels start a scroll, as the tap guard below counts them.
    properties.setScrollMetric(QScrollerProperties::DragStartDistance, 0.002);
    // The press goes to the widget under the finger at once (QScroller would hold it back for a
    // while and may lose it); the guard takes it back if the finger then moves.
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    scroller->setScrollerProperties(properties);
    if (orientation == Qt::Horizontal) {
        viewport->installEventFilter(new SidewaysWheel(area));
    }
    TouchTapGuard::install();
}

}  // namespace tavik
