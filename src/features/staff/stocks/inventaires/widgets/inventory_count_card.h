#pragma once

// A stock-take in the list: its date and status, its two counters and who created it. The whole
// card opens the count; a count still being entered has a delete button for those who may.

#include "features/staff/stocks/models/stock_inventory_count.h"
#include "shared/widgets/tappable_card.h"

#include <functional>

namespace tavik {
class IconButton;
}

namespace tavik::stocks {

class InventoryCountCard : public TappableCard {
    Q_OBJECT
  public:
    // `onDelete` empty: no delete button. `author` is the name of who created it (its id when the
    // name is not known).
    InventoryCountCard(const StockInventoryCount& count, const QString& author, std::function<void()> onOpen,
                       std::function<void()> onDelete, QWidget* parent = nullptr);

    const QString& countId() const { return countId_; }
    IconButton* deleteButton() const { return delete_; }

  private:
    QString countId_;
    IconButton* delete_ = nullptr;
};

// "1 écart", else the number and " écarts" (0 included).
QString inventaireEcartsText(qint64 ecarts);

}  // namespace tavik::stocks
