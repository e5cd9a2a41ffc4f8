/*
 * Keeps a flat list of items and turns a subclass's place() into a working Qt layout.
 * heightForWidth and setGeometry both go through placedAt, which runs place() when the content
 * width differs from the remembered one. Adding, taking or swapping an item calls invalidate,
 * which drops that memory, so the next question computes afresh.
 */
#include "shared/layouts/placed_layout.h"

#include <QLayoutItem>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tavik {

PlacedLayout::PlacedLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

PlacedLayout::~PlacedLayout() {
    // Takes from the front until takeAt gives null; this deletes the layout items, not the widgets
    // they hold.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void PlacedLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* PlacedLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* PlacedLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

QLayoutItem* PlacedLayout::replaceWidget(QWidget* from, QWidget* to, Qt::FindChildOptions options) {
    for (QLayoutItem*& item : items_) {
        if (to && item->widget() == from) {
            // The new widget gets its parent before its item exists. The former item goes back to
            // the caller, who then owns it.
            addChildWidget(to);
            QLayoutItem* former = std::exchange(item, new QWidgetItemV2(to));
            invalidate();
            return former;
        }
    }
    // Reached when no direct item holds the widget; Qt's own version can still search nested
    // layouts.
    return QLayout::replaceWidget(from, to, options);
}

QSize PlacedLayout::marginsSize() const {
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

QSize PlacedLayout::shownInOneLine(int gap) const {
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            width += item->sizeHint().width();
            height = std::max(height, item->sizeHint().height());
            ++shown;
        }
    }
    // Three shown items 100 wide with a gap of 10 give 320; the max keeps an empty row from
    // subtracting a gap.
    return QSize(width + gap * std::max(0, shown - 1), height) + marginsSize();
}

QSize PlacedLayout::widestShownMinimum() const {
    QSize size(0, 0);
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            size = size.expandedTo(item->minimumSize());
        }
    }
    return size + marginsSize();
}

const QList<QRect>& PlacedLayout::placedAt(int contentWidth) const {
    if (contentWidth != placedWidth_) {
        placedHeight_ = 0;
        placed_ = place(contentWidth, &placedHeight_);
        placedWidth_ = contentWidth;
    }
    return placed_;
}

int PlacedLayout::heightForWidth(int width) const {
    const int contentWidth = width - marginsSize().width();
    // Called for its effect: it brings placedHeight_ up to date for this width.
    placedAt(contentWidth);
    return placedHeight_ + marginsSize().height();
}

void PlacedLayout::invalidate() {
    placedWidth_ = -1;
    placed_.clear();
    QLayout::invalidate();
}

void PlacedLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect content = rect.marginsRemoved(contentsMargins());
    // A copy, because placing a child may invalidate this layout and clear placed_ during the
    // loop.
    const QList<QRect> rects = placedAt(content.width());
    for (qsizetype i = 0; i < items_.size() && i < rects.size(); ++i) {
        if (!items_[i]->isEmpty()) {
            items_[i]->setGeometry(rects[i].translated(content.topLeft()));
        }
    }
}

}  // namespace tavik
