#pragma once

#include <QLayout>
#include <QList>

namespace tavik {

// A layout that owns a flat list of items and places them by a rule of its subclass, given the
// width: the base keeps the list, answers heightForWidth and applies the placements.
class PlacedLayout : public QLayout {
    Q_OBJECT
  public:
    ~PlacedLayout() override;

    // Where each item would go in a rectangle of that width (origin 0,0), in item order; hidden
    // items get an empty rectangle.
    QList<QRect> placements(int width) const { return place(width, nullptr); }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    // Swaps one item in place: the others keep their remembered sizes.
    QLayoutItem* replaceWidget(QWidget* from, QWidget* to,
                               Qt::FindChildOptions options = Qt::FindChildrenRecursively) override;
    bool hasHeightForWidth() const override { return true; }
    // Remembered for the last width until the layout is invalidated: a pass asks it many times.
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

  protected:
    explicit PlacedLayout(QWidget* parent);

    // The placements in content coordinates, and in `height` (when given) the height they take.
    virtual QList<QRect> place(int contentWidth, int* height) const = 0;
    const QList<QLayoutItem*>& items() const { return items_; }
    // Width and height of the margins together.
    QSize marginsSize() const;
    // The shown items side by side at their preferred sizes, `gap` apart, margins included.
    QSize shownInOneLine(int gap) const;
    // As wide as the widest shown item's minimum and as tall as the tallest's, margins included:
    // items that may each take a line of their own.
    QSize widestShownMinimum() const;

  private:
    // The placements for one content width, until the layout is invalidated: a pass asks the
    // height for a width, then places the items at that width.
    const QList<QRect>& placedAt(int contentWidth) const;

    QList<QLayoutItem*> items_;
    mutable int placedWidth_ = -1;
    mutable QList<QRect> placed_;
    mutable int placedHeight_ = 0;
};

}  // namespace tavik
