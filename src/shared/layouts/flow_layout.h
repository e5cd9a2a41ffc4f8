#pragma once

#include "shared/layouts/placed_layout.h"

namespace tavik {

// Items side by side at their preferred size, wrapping to a new line when the next one does not
// fit (chips, tags). Hidden widgets take no place; an item wider than the line gets a line of its
// own, shrunk to the width.
class FlowLayout : public PlacedLayout {
    Q_OBJECT
  public:
    explicit FlowLayout(QWidget* parent = nullptr, int horizontalSpacing = 8, int verticalSpacing = 8);

    void setSpacings(int horizontal, int vertical);
    // Each line centred in the width (cards laid out as a centred grid), rather than from the left.
    void setLinesCentred(bool centred);
    // The items of a line as tall as its tallest (figure cards of one row, with and without a
    // note), rather than each at its own height.
    void setEqualLineHeights(bool equal);
    int horizontalSpacing() const { return horizontal_; }
    int verticalSpacing() const { return vertical_; }

    Qt::Orientations expandingDirections() const override { return {}; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;

  protected:
    QList<QRect> place(int contentWidth, int* height) const override;

  private:
    int horizontal_;
    int vertical_;
    bool centred_ = false;
    bool equalLineHeights_ = false;
};

}  // namespace tavik
