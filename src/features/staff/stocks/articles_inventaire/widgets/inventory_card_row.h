#pragma once

// One row of the stock articles grid: a card per article of its slice, the columns it does not
// fill left empty. A refill that brings other articles to the row shows them in its cards.

#include "core/models/inventory_item.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace tavik::stocks {

class InventoryItemCard;

class InventoryCardRow : public QWidget {
    Q_OBJECT
  public:
    // The action of a tap on an article's card.
    using OpenAction = std::function<std::function<void()>(const InventoryItem&)>;

    InventoryCardRow(const QList<InventoryItem>& items, int columns, bool withDetails, const OpenAction& open,
                     QWidget* parent = nullptr);

    // Shows `items` in the row's cards; false when their number differs from the cards'.
    bool setItems(const QList<InventoryItem>& items, const OpenAction& open);
    const QList<InventoryItemCard*>& cards() const { return cards_; }

  private:
    QList<InventoryItemCard*> cards_;
};

}  // namespace tavik::stocks
