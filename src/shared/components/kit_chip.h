#pragma once

// A choice among a few as a pill or a square button (the reservation sheet's days, party sizes
// and durations, the click and collect dashboard's filters, the booking rules' choices): the
// primary colour with on-primary text when selected, a neutral fill and border otherwise.

#include <QPushButton>

namespace tavik {

class KitChip : public QPushButton {
    Q_OBJECT
  public:
    enum class Shape { pill, square };

    KitChip(const QString& text, Shape shape = Shape::pill, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

  private:
    void restyle();
    Shape shape_;
    bool selected_ = false;
};

}  // namespace tavik
