#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace tavik {
class Spinner;
}

namespace tavik {

// The round tick box of the catalogue's pickers and lists. It does not own its tick: the owner
// gives whether it is ticked and the action a tap runs (`onCheck` on an unticked box, `onUncheck`
// on a ticked one), then sets the new value itself. While the action runs the box shows a small
// spinner in place of its mark and ignores further taps; a failing action is ignored.
class UniversalRoundCheckbox : public QWidget {
    Q_OBJECT
  public:
    using Action = std::function<QCoro::Task<>()>;

    UniversalRoundCheckbox(bool value, Action onCheck, Action onUncheck, int size = 20,
                           QWidget* parent = nullptr);

    bool value() const { return value_; }
    // The owner's new tick; the look follows over a short animation.
    void setValue(bool value);
    bool isBusy() const { return busy_; }

    QSize sizeHint() const override { return {size_, size_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void handleTap();
    void setBusy(bool busy);

    bool value_;
    Action onCheck_;
    Action onUncheck_;
    int size_;
    bool busy_ = false;
    QVariantAnimation* tick_;  // 0 unticked ... 1 ticked
    Spinner* spinner_;
};

}  // namespace tavik
