/*
 * Packs items into equal columns, each new item going under the column that is shortest so far.
 * With keepsColumns_ on, place remembers the column of each item and reuses it, so items do not
 * jump between columns when heights change. The remembered columns hold until the column count,
 * the number of items or which of them are shown changes, or until repack clears them.
 */
#include "shared/layouts/masonry_layout.h"

#include <algorithm>

namespace tavik {

// At least one column, since place divides by the count and reads the tallest column.
MasonryLayout::MasonryLayout(int columns, QWidget* parent)
    : PlacedLayout(parent), columns_(std::max(1, columns)) {}

void MasonryLayout::setColumns(int columns) {
    columns_ = std::max(1, columns);
    invalidate();
}

void MasonryLayout::setKeepsColumns(bool keeps) {
    keepsColumns_ = keeps;
    keptColumns_.clear();
    invalidate();
}

void MasonryLayout::repack() {
    keptColumns_.clear();
    invalidate();
}

void MasonryLayout::setSpacings(int horizontal, int vertical) {
    horizontal_ = std::max(0, horizontal);
    vertical_ = std::max(0, vertical);
    invalidate();
}

QList<QRect> MasonryLayout::place(int contentWidth, int* height) const {
    // A width of 320 with 3 columns and gaps of 10 gives (320 - 20) / 3 = 100, with columns at 0,
    // 110 and 220.
    const int columnWidth = std::max(0, (contentWidth - (columns_ - 1) * horizontal_) / columns_);
    QList<int> bottoms(columns_, 0);
    QList<int> counts(columns_, 0);
    QList<QRect> out;
    out.reserve(items().size());
    QList<bool> shown;
    for (QLayoutItem* item : items()) {
        shown.append(!item->isEmpty());
    }
    const bool reuse =
        keepsColumns_ && keptFor_ == columns_ && keptShown_ == shown && keptColumns_.size() == items().size();
    if (keepsColumns_ && !reuse) {
        keptColumns_ = QList<int>(items().size(), 0);
        keptShown_ = shown;
        keptFor_ = columns_;
    }
    for (qsizetype index = 0; index < items().size(); ++index) {
        QLayoutItem* item = items().at(index);
        if (item->isEmpty()) {
            out.append(QRect());
            continue;
        }
        // Ties go to the leftmost column. With two columns and a gap of 10, heights 50, 30 and 20
        // go to columns 0, 1 and 1, the last at top 40.
        const int column = reuse ? std::clamp(keptColumns_.at(index), 0, columns_ - 1)
                                 : int(std::min_element(bottoms.cbegin(), bottoms.cend()) - bottoms.cbegin());
        if (keepsColumns_ && !reuse) {
            keptColumns_[index] = column;
        }
        // Counts items rather than testing the bottom, so an item below one of zero height still
        // gets its gap.
        const int top = bottoms[column] + (counts[column] > 0 ? vertical_ : 0);
        const int itemHeight = std::max(
            0, item->hasHeightForWidth() ? item->heightForWidth(columnWidth) : item->sizeHint().height());
        out.append(QRect(column * (columnWidth + horizontal_), top, columnWidth, itemHeight));
        bottoms[column] = top + itemHeight;
        ++counts[column];
    }
    if (height != nullptr) {
        *height = *std::max_element(bottoms.cbegin(), bottoms.cend());
    }
    return out;
}

int MasonryLayout::widest(bool minimum) const {
    int width = 0;
    for (QLayoutItem* item : items()) {
        if (!item->isEmpty()) {
            width = std::max(width, minimum ? item->minimumSize().width() : item->sizeHint().width());
        }
    }
    return width;
}

QSize MasonryLayout::sizeHint() const {
    const int width = columns_ * widest(false) + (columns_ - 1) * horizontal_ + marginsSize().width();
    return {width, heightForWidth(width)};
}

QSize MasonryLayout::minimumSize() const {
    return {columns_ * widest(true) + (columns_ - 1) * horizontal_ + marginsSize().width(), 0};
}

}  // namespace tavik
