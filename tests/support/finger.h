#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <chrono>

class QPointingDevice;

namespace tavik::test {

// The touch screen's device that a test's fingers touch.
QPointingDevice* touchScreen();

// A finger on the touch screen of `window`. Its touches reach the window as the platform's do (Qt
// makes the mouse events of a touch that no widget took), each stamped with the moment the finger
// made it on the finger's own clock: the gesture that a view reads from the stamps is the one the
// test made, however late a loaded machine got round to sending it. While the finger moves the
// event loop runs as the time passes, so a view follows it as it would. A touch that lays the
// finger down takes Qt's moment, after the finger's last one: time passes between gestures as the
// test waits.
class Finger : public QObject {
  public:
    explicit Finger(QWidget* window);
    ~Finger() override;

    void press(QPoint inWindow);
    // `after` the finger's last touch.
    void moveTo(QPoint inWindow, std::chrono::milliseconds after = std::chrono::milliseconds(16));
    void release(std::chrono::milliseconds after = std::chrono::milliseconds(16));
    // Laid on `from`, drawn to `to` in `steps` moves a frame apart, lifted there a frame later.
    void swipe(QPoint from, QPoint to, int steps = 12);
    // Laid on `at` and lifted at once.
    void tap(QPoint at);
    // The finger stays as it is for `time`, the event loop running meanwhile.
    void rest(std::chrono::milliseconds time);
    // The machine handles the finger's next touch `delay` after the finger made it, as a busy
    // one does: the touch keeps its moment.
    void handleNextTouchLate(std::chrono::milliseconds delay);
    // While the machine is busy, the finger's rests pass on its clock alone: nothing else runs
    // meanwhile, and its touches are handled one after the other, as a busy machine handles those
    // that waited for it.
    void setMachineBusy(bool busy) { busy_ = busy; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
    QPoint at_;
    quint64 clock_ = 0;
    std::chrono::milliseconds late_{0};
    bool busy_ = false;
};

}  // namespace tavik::test
