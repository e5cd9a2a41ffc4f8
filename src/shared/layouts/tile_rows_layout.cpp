/*
 * Places tiles in rows of all, two or one, whichever is the first to fit. place() gathers the
 * indexes of the shown tiles, asks fits() for the row length, then shares each row's width by
 * weight. Weights sit in a list parallel to the items, so addTile is the way in for a tile with
 * its own weight.
 */
#include "shared/layouts/tile_rows_layout.h"

#include <QWidget>

#include <algorithm>

namespace tavik {

TileRowsLayout::TileRowsLayout(QWidget* parent, int spacing)
    : PlacedLayout(parent), spacing_(std::max(0, spacing)) {}

void TileRowsLayout::addTile(QWidget* tile, int weight) {
    // Raised to at least 1, so the sum that widths are divided by is never zero for a row with
    // tiles.
    weights_.append(std::max(1, weight));
    addWidget(tile);
}

int TileRowsLayout::weightOf(int index) const {
    // An item added without addTile may have no weight stored and counts as 1.
    return index < weights_.size() ? weights_.at(index) : 1;
}

bool TileRowsLayout::fits(const QList<int>& shown, int perRow, int contentWidth) const {
    for (qsizetype start = 0; start < shown.size(); start += perRow) {
        const qsizetype end = std::min(shown.size(), start + perRow);
        int weights = 0;
        for (qsizetype i = start; i < end; ++i) {
            weights += weightOf(shown.at(i));
        }
        const int room = contentWidth - spacing_ * int(end - start - 1);
        for (qsizetype i = start; i < end; ++i) {
            // Multiplies before dividing to keep precision: a room of 80 for three equal weights
            // gives 26 each. The last tile is tested at 26 too, though place() hands it the
            // remaining 28.
            if (room * weightOf(shown.at(i)) / weights < items().at(shown.at(i))->minimumSize().width()) {
                return false;
            }
        }
    }
    return true;
}

QList<QRect> TileRowsLayout::place(int contentWidth, int* height) const {
    QList<QRect> out(items().size());
    QList<int> shown;
    for (int i = 0; i < items().size(); ++i) {
        if (!items().at(i)->isEmpty()) {
            shown.append(i);
        }
    }
    int perRow = 1;
    // With nothing shown, fits() returns true without looping, and the max below keeps the row
    // step at 1.
    if (fits(shown, int(shown.size()), contentWidth)) {
        // Two tiles that failed here would fail again as a pair, hence the test for more than two
        // next.
        perRow = std::max(1, int(shown.size()));
    } else if (shown.size() > 2 && fits(shown, 2, contentWidth)) {
        perRow = 2;
    }
    int y = 0;
    for (qsizetype start = 0; start < shown.size(); start += perRow) {
        const qsizetype end = std::min(shown.size(), start + perRow);
        int weights = 0;
        for (qsizetype i = start; i < end; ++i) {
            weights += weightOf(shown.at(i));
        }
        const int room = std::max(0, contentWidth - spacing_ * int(end - start - 1));
        // The widths by weight, the last tile taking what rounding left.
        QList<int> widths;
        int given = 0;
        int rowHeight = 0;
        for (qsizetype i = start; i < end; ++i) {
            const int width = i + 1 == end ? room - given : room * weightOf(shown.at(i)) / weights;
            widths.append(width);
            given += width;
            QLayoutItem* item = items().at(shown.at(i));
            const int tileHeight =
                item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
            // Height is asked at the tile's final width, as wrapped text grows when narrowed, and
            // never goes under the tile's minimum.
            rowHeight = std::max({rowHeight, tileHeight, item->minimumSize().height()});
        }
        int x = 0;
        for (qsizetype i = start; i < end; ++i) {
            out[shown.at(i)] = QRect(x, y, widths.at(i - start), rowHeight);
            x += widths.at(i - start) + spacing_;
        }
        // Adds a gap after the last row too, which the reported height takes off: two rows of 40
        // with spacing 10 end at 100 and report 90.
        y += rowHeight + spacing_;
    }
    if (height != nullptr) {
        *height = shown.isEmpty() ? 0 : y - spacing_;
    }
    return out;
}

QSize TileRowsLayout::sizeHint() const {
    return shownInOneLine(spacing_);
}

QSize TileRowsLayout::minimumSize() const {
    return widestShownMinimum();
}

}  // namespace tavik
