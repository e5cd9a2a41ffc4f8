#pragma once

#include "shared/layouts/placed_layout.h"

namespace tavik {

// A staggered grid: a fixed number of columns of equal width; each item, in order, goes under the
// column that is shortest at that moment (the leftmost on a tie), so cards of unequal heights
// pack without gaps. Hidden widgets take no place. Items that know their height for a width
// (word-wrapped text) are asked for it.
class MasonryLayout : public PlacedLayout {
    Q_OBJECT
  public:
    explicit MasonryLayout(int columns = 2, QWidget* parent = nullptr);

    int columns() const { return columns_; }
    void setColumns(int columns);
    // Between columns and between the items of a column.
    void setSpacings(int horizontal, int vertical);
    int horizontalSpacing() const { return horizontal_; }
    // A form's blocks keep the column they first took as long as the number of columns and the
    // blocks shown stay the same: an error or a switched-on option that makes a block taller moves
    // nothing into the other column under the person's eyes.
    void setKeepsColumns(bool keeps);
    // Packs the kept columns again at the next layout (the page's width changed).
    void repack();
    int verticalSpacing() const { return vertical_; }

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;

  protected:
    QList<QRect> place(int contentWidth, int* height) const override;

  private:
    // The widest of the visible items' sizes (preferred or minimum).
    int widest(bool minimum) const;

    int columns_;
    bool keepsColumns_ = false;
    // The column each item took, for the columns and the shown items it was packed for.
    mutable QList<int> keptColumns_;
    mutable QList<bool> keptShown_;
    mutable int keptFor_ = 0;
    int horizontal_ = 16;
    int vertical_ = 16;
};

}  // namespace tavik
