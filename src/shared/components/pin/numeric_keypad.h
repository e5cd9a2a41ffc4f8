#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QTimer;

namespace tavik {

// One round button of the keypad: the raised surface outlined in the neutral border colour, with
// a digit or the erase icon centred. A press held kLongPressMs runs the long-press action instead
// of the click.
class KeypadButton : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int kLongPressMs = 500;

    KeypadButton(int size, QWidget* parent = nullptr);

    void setOnLongPress(std::function<void()> action) { onLongPress_ = std::move(action); }
    // Runs the long-press action as a held press would (when enabled).
    void longPress();

    QSize sizeHint() const override { return {size_, size_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    int size_;
    std::function<void()> onLongPress_;
    QTimer* holdTimer_;
    bool longPressed_ = false;
};

// The PIN pad: 1 2 3 / 4 5 6 / 7 8 9 / blank, 0, erase. A digit calls onDigit, the erase key
// onBackspace and, held, onClear. Disabled, no button reacts and digits are drawn muted. It holds
// no PIN itself.
class NumericKeypad : public QWidget {
    Q_OBJECT
  public:
    struct Callbacks {
        std::function<void(int)> onDigit{};
        std::function<void()> onBackspace{};
        std::function<void()> onClear{};
    };

    explicit NumericKeypad(Callbacks callbacks, QWidget* parent = nullptr, int buttonSize = 72,
                           int spacing = 22);

    // Buttons react only while enabled (the sheet passes false while a login is in flight).
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return enabled_; }

    // The button of a digit, or the erase button (named "keypadDigit<n>" and "keypadErase").
    KeypadButton* digitButton(int digit) const;
    KeypadButton* eraseButton() const { return erase_; }

  private:
    Callbacks callbacks_;
    bool enabled_ = true;
    QList<KeypadButton*> digits_;
    KeypadButton* erase_;
};

}  // namespace tavik
