#pragma once

// The frame the till's product sheets share: a card of at most 800 × 800 with a row holding the
// close button (a 48-pixel outlined square) and "Allergènes" laid over the top of the header
// picture, above a scrolling column. The close button sits on the left, or alone on the right.

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik {
struct AppColors;
}

namespace tavik::pos {

struct ProductSheetFrame {
    static constexpr int kSide = 800;
    enum class ClosePlace { left, right };

    // Builds the card into `sheet` (margin 12); returns the column to fill, inside the scroll.
    static QVBoxLayout* build(QWidget* sheet, QWidget* header, std::function<void()> onClose,
                              std::function<void()> onAllergenes, ClosePlace closePlace = ClosePlace::left);
    // The sheet's size in a window: 800 × 800 at most, 12 from the edges.
    static QSize sizeIn(const QWidget* sheet);
};

}  // namespace tavik::pos
