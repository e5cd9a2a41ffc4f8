#include "shared/widgets/touch_scrolling.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScroller>
#include <QScrollerProperties>
#include <QTextEdit>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace tavik {

namespace {

constexpr char kTouchScrolledProperty[] = "tavikTouchScrolled";
// Where the press is handed back: far outside any widget, so that its release clicks nothing.
const QPointF kNowhere(-100000.0, -100000.0);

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

// Watches each finger's touch, application-wide, and the mouse events Qt makes from it: once the
// finger has moved past the slop inside a view that follows it, the widget that took its press
// gets it back outside itself and no mouse event of that touch reaches a widget any more.
class TouchTapGuard : public QObject {
  public:
    static TouchTapGuard* install() {
        static TouchTapGuard* guard = nullptr;
        if (!guard) {
            guard = new TouchTapGuard(qApp);
            qApp->installEventFilter(guard);
        }
        return guard;
    }

    // The system took the touch away: what the finger pressed is no tap, and the release Qt may
    // still make of it goes nowhere.
    void takeAway() {
        if (!scrolling_) {
            handBack();
            cancelled_ = true;
        }
        touching_ = false;
    }

    // A view gliding on after a fling has stopped under a finger just laid on it, as a phone's
    // list does: that touch only stops it, and taps nothing wherever it is lifted (the row under
    // the finger is seldom the one the guest aimed at while it moved).
    void glideStopped() {
        stopping_ = true;
        stoppedAt_.start();
        handBack();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
                followTouch(qobject_cast<QWidget*>(watched), static_cast<QTouchEvent*>(event));
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
                return mouseFromFinger(qobject_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
            default:
                return false;
        }
    }

  private:
    using QObject::QObject;

    void followTouch(QWidget* widget, const QTouchEvent* touch) {
        if (touch->type() == QEvent::TouchCancel) {
            if (touching_) {
                takeAway();
            }
            return;
        }
        if (touch->points().isEmpty()) {
            return;
        }
        const QPointF at = touch->points().constFirst().globalPosition();
        switch (touch->type()) {
            case QEvent::TouchBegin:
                // Once per touch: Qt hands the same event on to the parents that take touches.
                if (!touching_) {
                    // The view is told of the touch before this guard: a stop of a moment ago is
                    // this touch's own, an older one a touch's whose end never came here.
                    if (stopping_ && stoppedAt_.elapsed() > kSameTouchMs) {
                        stopping_ = false;
                    }
                    touching_ = true;
                    scrolling_ = false;
                    inScrollingView_ = false;
                    touchedAt_ = at;
                    pressed_ = nullptr;
                }
                inScrollingView_ = inScrollingView_ || (widget && insideTouchScrolled(widget));
                break;
            case QEvent::TouchUpdate:
                if (touching_ && inScrollingView_ && !scrolling_ &&
                    (at - touchedAt_).manhattanLength() > kTouchTapSlop) {
                    scrolling_ = true;
                    handBack();
                }
                break;
            default:
                touching_ = false;
                break;
        }
    }

    bool mouseFromFinger(QWidget* widget, const QMouseEvent* mouse) {
        if (!widget || handingBack_) {
            return false;
        }
        const QPointingDevice* device = mouse->pointingDevice();
        const bool finger = touching_ ||
                            (device && device->type() == QInputDevice::DeviceType::TouchScreen) ||
                            mouse->source() == Qt::MouseEventSynthesizedByQt;
        if (!finger) {
            return false;
        }
        if (mouse->type() == QEvent::MouseButtonPress || mouse->type() == QEvent::MouseButtonDblClick) {
            cancelled_ = false;
            if (scrolling_ || stopping_) {
                return true;  // a press Qt hands on late, from a touch that has become a scroll
            }
            if (insideTouchScrolled(widget)) {
                inScrollingView_ = true;
                if (!touching_) {
                    touchedAt_ = mouse->globalPosition();
                }
            }
            pressed_ = widget;
            return false;
        }
        // Without a touch event to tell (a platform that sends the finger's mouse events alone).
        if (!touching_ && inScrollingView_ && !scrolling_ && mouse->type() == QEvent::MouseMove &&
            (mouse->globalPosition() - touchedAt_).manhattanLength() > kTouchTapSlop) {
            scrolling_ = true;
            handBack();
        }
        if (mouse->type() == QEvent::MouseButtonRelease) {
            const bool swallow = scrolling_ || cancelled_ || stopping_;
            cancelled_ = false;
            stopping_ = false;
            pressed_ = nullptr;
            if (!touching_) {
                scrolling_ = false;
                inScrollingView_ = false;
            }
            return swallow;
        }
        return scrolling_;
    }

    // The press is given back where nothing takes it: a button comes up unclicked.
    void handBack() {
        if (!pressed_) {
            return;
        }
        QMouseEvent release(QEvent::MouseButtonRelease, kNowhere, kNowhere, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        handingBack_ = true;
        QCoreApplication::sendEvent(pressed_, &release);
        handingBack_ = false;
    }

    QPointer<QWidget> pressed_;
    QPointF touchedAt_;
    bool touching_ = false;
    bool inScrollingView_ = false;
    bool scrolling_ = false;
    // The touch was cancelled: the release Qt may still make of it taps nothing.
    bool cancelled_ = false;
    bool handingBack_ = false;
    // The touch under way stopped a gliding view (glideStopped), at stoppedAt_.
    bool stopping_ = false;
    QElapsedTimer stoppedAt_;
    static constexpr qint64 kSameTouchMs = 50;
};

// A glide slower than this, in metres a second (about a pixel a frame), shows still: it ends there.
// The same speed is the fastest a view may glide at for a touch to pass through to what lies
// under it: a finger laid on a view that moves faster only stops it, one laid on a still view taps.
constexpr qreal kStillGlide = 0.015;

// Ends a view's glide once it has slowed to kStillGlide. QScroller glides on over its last pixels
// for a long moment while the view shows still, and a finger laid on it then neither stops the
// glide nor drags the view: the whole swipe it starts is lost. Ended there, the glide leaves the
// view at rest, and any touch on it taps or drags as on a still view. A view bouncing back from
// past its end bounces on.
class StillGlideEnd : public QObject {
  public:
    StillGlideEnd(QScroller* scroller, QWidget* viewport) : QObject(viewport), scroller_(scroller) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Scroll) {
            overshooting_ = !static_cast<const QScrollEvent*>(event)->overshootDistance().isNull();
            if (!ending_ && stillWhileGliding()) {
                // After the step under way: the scroller is sending this event.
                ending_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        ending_ = false;
                        if (stillWhileGliding()) {
                            scroller_->stop();
                        }
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

  private:
    bool stillWhileGliding() const {
        if (scroller_->state() != QScroller::Scrolling || overshooting_) {
            return false;
        }
        const QPointF speed = scroller_->velocity();
        return qAbs(speed.x()) <= kStillGlide && qAbs(speed.y()) <= kStillGlide;
    }

    QScroller* scroller_;
    bool overshooting_ = false;
    bool ending_ = false;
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

// Innermost view first: each brings the widget, or the view holding it, into its own view.
void showInScrollingViews(QWidget* widget) {
    QWidget* shown = widget;
    for (QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(shown, 16, 24);
            shown = area;
        }
    }
}

}  // namespace

void cancelFingerTap() {
    TouchTapGuard::install()->takeAway();
}

void keepFocusedFieldInView() {
    QWidget* field = QApplication::focusWidget();
    if (!field || !(qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field) ||
                    qobject_cast<QTextEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field))) {
        return;
    }
    showInScrollingViews(field);
}

void bringIntoView(QWidget* widget) {
    if (!widget) {
        return;
    }
    // On the next turn: a label just given its text or shown has its place only once the layouts
    // ran.
    QTimer::singleShot(0, widget, [widget] {
        for (QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
            if (QLayout* layout = w->layout()) {
                layout->activate();
            }
        }
        showInScrollingViews(widget);
    });
}

QRect tapTargetAround(const QRect& painted) {
    const int growX = std::max(0, kMinTapTarget - painted.width());
    const int growY = std::max(0, kMinTapTarget - painted.height());
    return painted.adjusted(-growX / 2, -growY / 2, growX - growX / 2, growY - growY / 2);
}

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
    properties.setScrollMetric(QScrollerProperties::MaximumClickThroughVelocity, kStillGlide);
    scroller->setScrollerProperties(properties);
    viewport->installEventFilter(new StillGlideEnd(scroller, viewport));
    // A finger laid on the view while it glides stops it (the scroller goes from scrolling back to
    // pressed): the guard hears of it before the touch itself.
    auto last = std::make_shared<QScroller::State>(scroller->state());
    QObject::connect(scroller, &QScroller::stateChanged, viewport, [last](QScroller::State state) {
        if (*last == QScroller::Scrolling && state == QScroller::Pressed) {
            TouchTapGuard::install()->glideStopped();
        }
        *last = state;
    });
    if (orientation == Qt::Horizontal) {
        viewport->installEventFilter(new SidewaysWheel(area));
    }
    TouchTapGuard::install();
}

}  // namespace tavik
