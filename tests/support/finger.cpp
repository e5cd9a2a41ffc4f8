#include "finger.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTest>
#include <QThread>
#include <QTouchEvent>

#include <algorithm>
#include <utility>

namespace tavik::test {

QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

Finger::Finger(QWidget* window) : window_(window) {
    qApp->installEventFilter(this);
}

Finger::~Finger() {
    qApp->removeEventFilter(this);
}

// The touch is delivered as it comes, the event loop left to the finger's next step: a busy
// machine handles what came meanwhile only then.
void Finger::press(QPoint inWindow) {
    at_ = inWindow;
    QTest::touchEvent(window_.data(), touchScreen(), false).press(0, inWindow, window_.data()).commit(false);
}

void Finger::moveTo(QPoint inWindow, std::chrono::milliseconds after) {
    rest(after);
    at_ = inWindow;
    QTest::touchEvent(window_.data(), touchScreen(), false).move(0, inWindow, window_.data()).commit(false);
}

void Finger::release(std::chrono::milliseconds after) {
    rest(after);
    QTest::touchEvent(window_.data(), touchScreen(), false).release(0, at_, window_.data()).commit(false);
}

void Finger::swipe(QPoint from, QPoint to, int steps) {
    press(from);
    for (int step = 1; step <= steps; ++step) {
        moveTo(from + (to - from) * step / steps);
    }
    release();
}

void Finger::tap(QPoint at) {
    press(at);
    QTest::touchEvent(window_.data(), touchScreen(), false).release(0, at_, window_.data()).commit(false);
}

void Finger::rest(std::chrono::milliseconds time) {
    clock_ += quint64(time.count());
    if (!busy_) {
        QTest::qWait(int(time.count()));
    }
}

void Finger::handleNextTouchLate(std::chrono::milliseconds delay) {
    late_ = delay;
}

bool Finger::eventFilter(QObject* watched, QEvent* event) {
    // The touch as the window gets it from the platform, before Qt hands it to the widgets (they
    // get its moment with it).
    if (!watched->isWindowType()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            if (touch->pointingDevice() != touchScreen()) {
                return false;
            }
            if (event->type() == QEvent::TouchBegin) {
                clock_ = std::max(clock_ + 1, touch->timestamp());
            }
            touch->setTimestamp(clock_);
            if (late_.count() > 0) {
                QThread::msleep(static_cast<unsigned long>(std::exchange(late_, {}).count()));
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace tavik::test
