#pragma once

// The read-only detail of one click-and-collect order, as a centred dialog: its reference and
// status, the pickup code in large, then when it was placed, the customer, the phone (when given),
// the items, the total and whether the order is paid. It asks nothing of the server.

#include "features/staff/click_and_collect/models/click_and_collect_records.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

namespace tavik::click_and_collect {

class CcOrderDetailSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kWidth = 480;

    explicit CcOrderDetailSheet(const ClickAndCollectOrder& order, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
};

// Opens the detail as a centred dialog; completes when it closes.
QCoro::Task<> showCcOrderDetail(QWidget* context, ClickAndCollectOrder order);

}  // namespace tavik::click_and_collect
