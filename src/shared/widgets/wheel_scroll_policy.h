#pragma once

// The wheel policy of the inputs that sit in scrolling pages: a wheel turned over a closed choice
// list or a tab bar scrolls the page rather than the control's value, focused or not (the open list
// takes the wheel itself); so does one over a spin box or a slider in a scrolling page. A spin box
// on a screen that does not scroll takes the wheel once the user gave it the keyboard focus (a
// click, the Tab key: not the focus a window gives its first control on its own). Without it, a
// pointer passing over a form while the page scrolls changes values nobody chose. The control also
// stops taking the focus from the wheel, which Qt's inputs do by default.

#include <QObject>

class QWidget;

namespace tavik {

class WheelScrollPolicy : public QObject {
    Q_OBJECT
  public:
    // Applies the policy to `control` for its lifetime.
    static void apply(QWidget* control);
    // Whether a wheel turned over `control` goes to it rather than to the page behind.
    static bool controlTakesWheel(const QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;
};

}  // namespace tavik
