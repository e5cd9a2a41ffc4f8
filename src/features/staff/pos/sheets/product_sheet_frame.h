#pragma once

// The frame the till's product sheets share: a card of at most 800 × 800 with the close button
// on the left and "Allergènes" on the right above a scrolling column.

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik::pos {

struct ProductSheetFrame {
    static constexpr int kSide = 800;

    // Builds the card into `sheet` (margin 12); returns the column to fill, inside the scroll.
    static QVBoxLayout* build(QWidget* sheet, QWidget* header, std::function<void()> onClose,
                              std::function<void()> onAllergenes);
    // The sheet's size in a window: 800 × 800 at most, 12 from the edges.
    static QSize sizeIn(const QWidget* sheet);
};

}  // namespace tavik::pos
