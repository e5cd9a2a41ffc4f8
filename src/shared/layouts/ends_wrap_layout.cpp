/*
 * Computes the rectangles of two groups, either at the two ends of one line or stacked. place
 * takes the side-by-side branch only when exactly two items are shown and fitsOnOneLine accepts
 * the width; a single item, or more than two, is stacked. Positions are relative to a content area
 * starting at 0, and margins enter only in the size hint.
 */
#include "shared/layouts/ends_wrap_layout.h"

#include <algorithm>

namespace tavik {

namespace {

int endsItemHeight(QLayoutItem* item, int width) {
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

}  // namespace

EndsWrapLayout::EndsWrapLayout(QWidget* parent, int horizontal, int vertical, int wrappedIndent)
    : PlacedLayout(parent), horizontal_(horizontal), vertical_(vertical), wrappedIndent_(wrappedIndent) {}

bool EndsWrapLayout::fitsOnOneLine(int contentWidth) const {
    int width = 0;
    int shown = 0;
    for (QLayoutItem* item : items()) {
        if (!item->isEmpty()) {
            width += item->sizeHint().width();
            ++shown;
        }
    }
    // The gap counts only between shown items: hints of 100 and 80 with a gap of 12 need 192.
    return width + (shown > 1 ? horizontal_ : 0) <= contentWidth;
}

QList<QRect> EndsWrapLayout::place(int contentWidth, int* height) const {
    QList<QRect> out;
    QList<int> shown;
    for (int i = 0; i < items().size(); ++i) {
        // Hidden items keep a null rectangle, so that indexes in the result match those of
        // items().
        out.append(QRect());
        if (!items()[i]->isEmpty()) {
            shown.append(i);
        }
    }
    const int width = std::max(0, contentWidth);
    int total = 0;
    if (shown.size() == 2 && fitsOnOneLine(width)) {
        QLayoutItem* first = items()[shown[0]];
        QLayoutItem* second = items()[shown[1]];
        const int secondWidth = second->sizeHint().width();
        // The first group takes all the room the second leaves, not just its hint: in 300 with a
        // second of 80 and a gap of 12, it gets 208 and the second starts at 220.
        const int firstWidth = width - secondWidth - horizontal_;
        const int firstHeight = endsItemHeight(first, firstWidth);
        const int secondHeight = endsItemHeight(second, secondWidth);
        total = std::max(firstHeight, secondHeight);
        out[shown[0]] = QRect(0, (total - firstHeight) / 2, firstWidth, firstHeight);
        out[shown[1]] = QRect(width - secondWidth, (total - secondHeight) / 2, secondWidth, secondHeight);
    } else {
        for (int n = 0; n < shown.size(); ++n) {
            QLayoutItem* item = items()[shown[n]];
            // Capped at the line's width, so the room left for the item never goes below zero.
            const int indent = n > 0 ? std::min(wrappedIndent_, width) : 0;
            const int available = width - indent;
            // The first item fills the line; later ones keep their natural width, shrunk if the
            // line is narrower.
            const int itemWidth =
                n == 0 ? available
                       : std::min(available, item->sizeHint().expandedTo(item->minimumSize()).width());
            const int itemHeight = endsItemHeight(item, itemWidth);
            if (n > 0) {
                total += vertical_;
            }
            out[shown[n]] = QRect(indent, total, itemWidth, itemHeight);
            total += itemHeight;
        }
    }
    if (height != nullptr) {
        *height = total;
    }
    return out;
}

QSize EndsWrapLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem* item : items()) {
        if (!item->isEmpty()) {
            width += item->sizeHint().width();
            height = std::max(height, item->sizeHint().height());
            ++shown;
        }
    }
    return QSize(width + (shown > 1 ? horizontal_ : 0), height) + marginsSize();
}

QSize EndsWrapLayout::minimumSize() const {
    return widestShownMinimum();
}

}  // namespace tavik
