#include "shared/layouts/placed_layout.h"

#include <QLayoutItem>
#include <QWidget>

#include <utility>

namespace tavik {

PlacedLayout::PlacedLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

PlacedLayout::~PlacedLayout() {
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
            addChildWidget(to);
            QLayoutItem* former = std::exchange(item, new QWidgetItemV2(to));
            invalidate();
            return former;
        }
    }
    return QLayout::replaceWidget(from, to, options);
}

QSize PlacedLayout::marginsSize() const {
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

int PlacedLayout::heightForWidth(int width) const {
    if (width != heightWidth_) {
        int height = 0;
        place(width - marginsSize().width(), &height);
        heightWidth_ = width;
        height_ = height + marginsSize().height();
    }
    return height_;
}

void PlacedLayout::invalidate() {
    heightWidth_ = -1;
    QLayout::invalidate();
}

void PlacedLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect content = rect.marginsRemoved(contentsMargins());
    const QList<QRect> rects = place(content.width(), nullptr);
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (!items_[i]->isEmpty()) {
            items_[i]->setGeometry(rects[i].translated(content.topLeft()));
        }
    }
}

}  // namespace tavik
