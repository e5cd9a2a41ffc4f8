#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tavik {

// Runs a task once the window holding a widget has drawn a frame: one event-loop turn after the
// first paint in that window (the widget's window when the paint comes: a page may be placed in
// its window after the watch starts), so that the frame reaches the screen before the task's work
// begins.
class FirstPaintWatch : public QObject {
  public:
    // The watch belongs to `widget`: the task does not run once the widget is gone.
    static void afterFirstPaint(QWidget* widget, std::function<void()> task);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FirstPaintWatch(QWidget* widget, std::function<void()> task);

    QWidget* widget_;
    std::function<void()> task_;
};

}  // namespace tavik
