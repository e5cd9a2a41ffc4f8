#pragma once

// A card of the stock articles grid: status badge, name, stock in large figures with its
// threshold, a gauge of the stock against the threshold, and from a 767 px window the supplier
// and the average cost.

#include "core/models/inventory_item.h"
#include "shared/widgets/tappable_card.h"

class QLabel;

namespace tavik {
class ElidedLabel;
}

namespace tavik::stocks {

class StockGauge;

class InventoryItemCard : public TappableCard {
    Q_OBJECT
  public:
    static constexpr int kDetailsMinWindowWidth = 767;

    InventoryItemCard(const InventoryItem& item, bool withDetails, std::function<void()> onTap,
                      QWidget* parent = nullptr);
    // Shows another article in place: a search that brings other articles into a row of the grid
    // changes its cards' texts rather than building new cards.
    void setItem(const InventoryItem& item, std::function<void()> onTap);
    StockGauge* gauge() const { return gauge_; }

  private:
    std::function<void()> onTap_;
    QLabel* badge_ = nullptr;
    ElidedLabel* nom_ = nullptr;
    QLabel* stock_ = nullptr;
    QLabel* unite_ = nullptr;
    QLabel* seuil_ = nullptr;
    StockGauge* gauge_ = nullptr;
    ElidedLabel* fournisseur_ = nullptr;
    QLabel* prix_ = nullptr;
};

}  // namespace tavik::stocks
