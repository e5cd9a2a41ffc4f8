#pragma once

// One order of the day in the board's list: its time and item count, the reference with the
// customer's name, its status and total, the pickup code and a chevron. A tap runs the action.

#include "features/staff/click_and_collect/models/click_and_collect_records.h"
#include "shared/widgets/tappable_card.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavik::click_and_collect {

class CcOrderRowTile : public TappableCard {
    Q_OBJECT
  public:
    CcOrderRowTile(const ClickAndCollectOrder& order, std::function<void()> onTap, QWidget* parent = nullptr);

    const ClickAndCollectOrder& order() const { return order_; }

  private:
    ClickAndCollectOrder order_;
};

// The pickup code, or "—", in tabular figures of the accent colour on its tinted, outlined
// background.
class CcPickupCodeChip : public QWidget {
    Q_OBJECT
  public:
    explicit CcPickupCodeChip(const std::optional<QString>& code, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::click_and_collect
