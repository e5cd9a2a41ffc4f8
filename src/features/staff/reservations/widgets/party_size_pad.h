#pragma once

// The party size of the creation sheet: 1 to 8 and "9+", and above 8 a stepper
// with no upper bound.

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace tavik {
class KitChip;
}  // namespace tavik

namespace tavik::reservations {

class PartySizePad : public QWidget {
    Q_OBJECT
  public:
    using OnChanged = std::function<void(int)>;

    explicit PartySizePad(OnChanged onChanged, QWidget* parent = nullptr);

    void setPartySize(int partySize);
    int partySize() const { return partySize_; }

  private:
    void refresh();
    void emitChange(int value);

    int partySize_ = 0;
    OnChanged onChanged_;
    QList<KitChip*> buttons_;
    QWidget* stepper_ = nullptr;
    QLabel* stepperValue_ = nullptr;
    QToolButton* minus_ = nullptr;
};

}  // namespace tavik::reservations
