#pragma once

#include "shared/layouts/placed_layout.h"

#include <QList>

namespace tavik {

// Figure tiles sharing a width by their weights: all on one row when each gets at least its
// minimum there, otherwise two to a row (an odd last one alone on its row), otherwise one to a
// row. The tiles of a row are as tall as its tallest; hidden tiles take no place.
class TileRowsLayout : public PlacedLayout {
    Q_OBJECT
  public:
    explicit TileRowsLayout(QWidget* parent = nullptr, int spacing = 10);

    void addTile(QWidget* tile, int weight = 1);

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;

  protected:
    QList<QRect> place(int contentWidth, int* height) const override;

  private:
    // Whether rows of `perRow` tiles give each at least its minimum in that width.
    bool fits(const QList<int>& shown, int perRow, int contentWidth) const;
    int weightOf(int index) const;

    int spacing_;
    QList<int> weights_;
};

}  // namespace tavik
