#pragma once

#include "core/models/order_preview.h"
#include "core/models/table_entity.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "platform/state/state.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tavik {
class KitButton;
}

namespace tavik::pos {

class PosCartLinesView;

// The desktop till's cart column: where the order goes (its place chip opens the picker), one
// tile per line, the total, and the ways on: pay now, send to preparation, or, while the server
// cannot be reached, pay now and serve. It owns no data: the cart, the place and the offline flag
// come from their holders.
class PosCartZone : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 400;

    explicit PosCartZone(Scope scope, QWidget* parent = nullptr);

    PosCartLinesView* lines() const { return lines_; }
    QPushButton* locationChip() const { return chip_; }

  private:
    void showPreview(const OrderPreview& preview);
    void showLocation(const std::optional<TableEntity>& table);
    void showOffline(bool offline);
    void pickLocation();
    void emptyCart();
    void sendToPreparation();

    Scope scope_;
    KitButton* chip_;
    QPushButton* bin_;
    QStackedWidget* stack_;
    PosCartLinesView* lines_;
    QLabel* total_;
    PosCartFooterParts footerParts_{};
};

}  // namespace tavik::pos
