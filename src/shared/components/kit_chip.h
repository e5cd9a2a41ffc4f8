#pragma once

// A choice among a few as a pill or a square button (the reservation sheet's days, party sizes
// and durations, the click and collect dashboard's filters, the booking rules' choices, a list's
// supplier shortcuts, the kitchen's stations, the stock pickers): the primary colour with
// on-primary text when selected, a neutral fill and border otherwise.

#include <QPushButton>

namespace tavik {

class KitChip : public QPushButton {
    Q_OBJECT
  public:
    // compactPill: a pill of a dense bar that leaves the room to what it filters (the kitchen's
    // stations over the tickets).
    enum class Shape { pill, square, compactPill };
    // A pill's least height and a square's side: a finger's reach.
    static constexpr int kHeight = 44;
    static constexpr int kSquareSide = 48;
    static constexpr int kCompactHeight = 32;

    KitChip(const QString& text, Shape shape = Shape::pill, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

  private:
    void restyle();
    Shape shape_;
    bool selected_ = false;
};

}  // namespace tavik
