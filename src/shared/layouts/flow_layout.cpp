#include "shared/layouts/flow_layout.h"

#include <algorithm>

namespace tavik {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : PlacedLayout(parent),
      horizontal_(std::max(0, horizontalSpacing)),
      vertical_(std::max(0, verticalSpacing)) {}

void FlowLayout::setSpacings(int horizontal, int vertical) {
    horizontal_ = std::max(0, horizontal);
    vertical_ = std::max(0, vertical);
    invalidate();
}

void FlowLayout::setLinesCentred(bool centred) {
    centred_ = centred;
    invalidate();
}

void FlowLayout::setEqualLineHeights(bool equal) {
    equalLineHeights_ = equal;
    invalidate();
}

QList<QRect> FlowLayout::place(int contentWidth, int* height) const {
    QList<QRect> out;
    out.reserve(items().size());
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    bool lineEmpty = true;
    qsizetype lineStart = 0;
    // Moves the finished line's items right by half its free room, and gives them the line's
    // height when asked.
    const auto centreLine = [&](qsizetype end, int lineWidth) {
        const int shift = centred_ ? std::max(0, contentWidth - lineWidth) / 2 : 0;
        for (qsizetype i = lineStart; i < end; ++i) {
            if (!out[i].isNull()) {
                out[i].translate(shift, 0);
                if (equalLineHeights_) {
                    out[i].setHeight(lineHeight);
                }
            }
        }
    };
    for (QLayoutItem* item : items()) {
        if (item->isEmpty()) {
            out.append(QRect());
            continue;
        }
        QSize size = item->sizeHint().expandedTo(item->minimumSize());
        size.setWidth(std::min(size.width(), std::max(0, contentWidth)));
        // An item narrowed below its natural width (a card on a phone) wraps its texts: it takes
        // the height they need at the width it gets.
        if (item->hasHeightForWidth()) {
            size.setHeight(std::max(item->minimumSize().height(), item->heightForWidth(size.width())));
        }
        if (!lineEmpty && x + horizontal_ + size.width() > contentWidth) {
            centreLine(out.size(), x);
            lineStart = out.size();
            y += lineHeight + vertical_;
            x = 0;
            lineHeight = 0;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            x += horizontal_;
        }
        out.append(QRect(QPoint(x, y), size));
        x += size.width();
        lineHeight = std::max(lineHeight, size.height());
        lineEmpty = false;
    }
    centreLine(out.size(), x);
    if (height != nullptr) {
        *height = y + lineHeight;
    }
    return out;
}

QSize FlowLayout::sizeHint() const {
    // One line holding everything; heightForWidth gives the wrapped height.
    return shownInOneLine(horizontal_);
}

QSize FlowLayout::minimumSize() const {
    return widestShownMinimum();
}

}  // namespace tavik
