#pragma once

// A card of the stock articles grid: status badge, name, stock in large figures with its
// threshold, a gauge of the stock against the threshold, and from a 767 px window the supplier
// and the average cost.

#include "features/staff/stocks/models/inventory_item.h"
#include "shared/widgets/tappable_card.h"

namespace tavik::stocks {

class StockGauge;

class InventoryItemCard : public TappableCard {
    Q_OBJECT
  public:
    static constexpr int kDetailsMinWindowWidth = 767;

    InventoryItemCard(const InventoryItem& item, bool withDetails, std::function<void()> onTap,
                      QWidget* parent = nullptr);
    StockGauge* gauge() const { return gauge_; }

  private:
    StockGauge* gauge_;
};

}  // namespace tavik::stocks
