#include "shared/widgets/touch_scrolling.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QGesture>
#include <QGestureRecognizer>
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
#include <optional>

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
    // list does: that touch (the one that began at `touchBegan`, on the platform's clock) only
    // stops it, and taps nothing wherever it is lifted (the row under the finger is seldom the one
    // the guest aimed at while it moved).
    void glideStoppedBy(quint64 touchBegan) {
        stopping_ = true;
        stoppingTouch_ = touchBegan;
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
                    // A stop that came with another touch is that touch's, whose end never came
                    // here: it is known by its own event, however late this one is handled.
                    if (stopping_ && stoppingTouch_ != touch->timestamp()) {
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
    // The touch under way stopped a gliding view (glideStoppedBy): the one that began at
    // stoppingTouch_.
    bool stopping_ = false;
    quint64 stoppingTouch_ = 0;
};

// A glide slower than this, in metres a second (about a pixel a frame), shows still: it ends there.
// Until it has ended, a finger laid on the view only stops it; once it has, a finger taps.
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

// QScroller moves a dragged view at its next frame only, by the moves it was handed since then: a
// finger lifted before that frame (a busy machine handles a drag's moves and its lift in a row)
// would leave the view where it was, the drag lost, and glide from there. The lift waits for the
// frame that takes the moves, keeping its own moment.
class LiftAfterDrag : public QObject {
  public:
    LiftAfterDrag(QScroller* scroller, QWidget* viewport) : QObject(viewport), scroller_(scroller) {
        // A frame that had nothing to move never comes.
        fallback_.setSingleShot(true);
        fallback_.setInterval(100);
        connect(&fallback_, &QTimer::timeout, this, &LiftAfterDrag::handOver);
    }

    static LiftAfterDrag* of(const QWidget* viewport) {
        return static_cast<LiftAfterDrag*>(viewport->property(kProperty).value<QObject*>());
    }
    void attach(QWidget* viewport) {
        viewport->setProperty(kProperty, QVariant::fromValue<QObject*>(this));
        viewport->installEventFilter(this);
    }

    // After each move handed to the scroller.
    void moved() { untaken_ = scroller_->state() == QScroller::Dragging; }

    // Keeps the lift while the view has moves to take; false when it may be handed at once.
    bool hold(QPointF at, qint64 stamp) {
        if (!untaken_ || scroller_->state() != QScroller::Dragging) {
            return false;
        }
        lift_ = Lift{at, stamp};
        fallback_.start();
        return true;
    }

    // Hands the lift kept, if any (a new touch comes: the finger was lifted first).
    void handOver() {
        fallback_.stop();
        const std::optional<Lift> lift = std::exchange(lift_, std::nullopt);
        if (lift && scroller_->state() == QScroller::Dragging) {
            scroller_->handleInput(QScroller::InputRelease, lift->at, lift->stamp);
        }
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Scroll) {
            untaken_ = false;
            if (lift_) {
                // After the frame under way: the scroller is sending this event.
                QMetaObject::invokeMethod(this, &LiftAfterDrag::handOver, Qt::QueuedConnection);
            }
        }
        return false;
    }

  private:
    struct Lift {
        QPointF at;
        qint64 stamp;
    };
    static constexpr char kProperty[] = "tavikLiftAfterDrag";

    QScroller* scroller_;
    QTimer fallback_;
    bool untaken_ = false;
    std::optional<Lift> lift_;
};

// The one way a finger drives a view's scroller. Each touch reaches the scroller with the moment
// the platform stamped on it, not the moment it is handled: the speed a swipe leaves the view
// with is the finger's own, however late a loaded machine gets round to its touches (a lift
// handled a tenth of a second after the last move would otherwise read as a finger held still,
// and the list would not glide). A finger laid on a view still gliding stops it, whatever speed
// the glide has decayed to by the time its touch is handled: the view moved when the finger came
// down, so the touch holds it, drags it if drawn, and taps nothing.
class FingerScrollGesture : public QGesture {
  public:
    explicit FingerScrollGesture(QObject* target) : target_(target) {}
    QPointer<QObject> target_;
};

class FingerScrollRecognizer : public QGestureRecognizer {
  public:
    static Qt::GestureType type() {
        // Qt's gesture manager owns it from here.
        static const Qt::GestureType registered = registerRecognizer(new FingerScrollRecognizer);
        return registered;
    }

    QGesture* create(QObject* target) override { return new FingerScrollGesture(target); }

    Result recognize(QGesture* state, QObject*, QEvent* event) override {
        auto* viewport = qobject_cast<QWidget*>(static_cast<FingerScrollGesture*>(state)->target_.data());
        if (!viewport || !QScroller::hasScroller(viewport)) {
            return Ignore;
        }
        QScroller* scroller = QScroller::scroller(viewport);
        switch (event->type()) {
            // A view on the move takes neither the wheel nor a double click.
            case QEvent::Wheel:
            case QEvent::MouseButtonDblClick:
                return scroller->state() == QScroller::Inactive ? Ignore : Result(Ignore | ConsumeEventHint);
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                break;
            default:
                return Ignore;
        }
        const auto* touch = static_cast<const QTouchEvent*>(event);
        const std::optional<QPointF> at = fingerAt(touch);
        if (!at) {
            return Ignore;
        }
        if (event->type() == QEvent::TouchBegin && anotherScrollerMovesAt(scroller, at->toPoint())) {
            return Ignore;
        }
        const QScroller::Input input = event->type() == QEvent::TouchBegin ? QScroller::InputPress
                                       : event->type() == QEvent::TouchEnd ? QScroller::InputRelease
                                                                           : QScroller::InputMove;
        const QPointF local = viewport->mapFromGlobal(*at);
        const auto stamp = qint64(touch->timestamp());
        LiftAfterDrag* lift = LiftAfterDrag::of(viewport);
        if (input == QScroller::InputPress && lift) {
            lift->handOver();
        }
        if (input == QScroller::InputRelease && lift && lift->hold(local, stamp)) {
            return FinishGesture;
        }
        const bool gliding = scroller->state() == QScroller::Scrolling;
        scroller->handleInput(input, local, stamp);
        if (input == QScroller::InputMove && lift) {
            lift->moved();
        }
        if (input == QScroller::InputPress && gliding) {
            // Qt lets a touch through a glide it finds slow enough: the finger holds the view all
            // the same.
            if (scroller->state() == QScroller::Inactive) {
                scroller->handleInput(QScroller::InputPress, local, stamp);
            }
            TouchTapGuard::install()->glideStoppedBy(touch->timestamp());
        }
        const bool moving =
            scroller->state() == QScroller::Dragging || scroller->state() == QScroller::Scrolling;
        switch (event->type()) {
            case QEvent::TouchBegin:
                return moving ? TriggerGesture : MayBeGesture;
            case QEvent::TouchUpdate:
                return moving ? TriggerGesture : Ignore;
            default:
                return moving ? FinishGesture : CancelGesture;
        }
    }

  private:
    // Where the finger is, in the screen: the one finger on a touch screen, or the middle of the
    // way two fingers have come on a touch pad.
    static std::optional<QPointF> fingerAt(const QTouchEvent* touch) {
        const QList<QEventPoint>& points = touch->points();
        if (touch->pointingDevice() &&
            touch->pointingDevice()->type() == QInputDevice::DeviceType::TouchPad) {
            if (points.size() != 2) {
                return std::nullopt;
            }
            const QEventPoint& first = points.at(0);
            const QEventPoint& second = points.at(1);
            return first.globalPressPosition() + ((first.globalPosition() - first.globalPressPosition()) +
                                                  (second.globalPosition() - second.globalPressPosition())) /
                                                     2;
        }
        if (points.size() != 1) {
            return std::nullopt;
        }
        return points.constFirst().globalPosition();
    }

    // A view already moving under the finger (a list inside a page) takes the touch first.
    static bool anotherScrollerMovesAt(const QScroller* scroller, QPoint global) {
        for (QScroller* other : QScroller::activeScrollers()) {
            auto* view = qobject_cast<QWidget*>(other->target());
            if (other != scroller && view &&
                QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(global)) {
                return true;
            }
        }
        return false;
    }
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
    QScroller* scroller = QScroller::scroller(viewport);
    viewport->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport->grabGesture(FingerScrollRecognizer::type());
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
    // No glide is slow enough for a touch to pass through it: it ends once it shows still.
    properties.setScrollMetric(QScrollerProperties::MaximumClickThroughVelocity, 0.0);
    scroller->setScrollerProperties(properties);
    viewport->installEventFilter(new StillGlideEnd(scroller, viewport));
    (new LiftAfterDrag(scroller, viewport))->attach(viewport);
    if (orientation == Qt::Horizontal) {
        viewport->installEventFilter(new SidewaysWheel(area));
    }
    TouchTapGuard::install();
}

}  // namespace tavik
