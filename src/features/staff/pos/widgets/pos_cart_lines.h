#pragma once

#include "core/models/order_preview.h"
#include "core/utils/json.h"
#include "features/staff/pos/utils/cart_line_reading.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class KitButton;
}

namespace tavik::pos {

// The two looks of a cart line: the desktop zone's (quantity before the name, "4,50 €/u", a
// shadow) and the phone sheet's (the name alone, "4,50€/u", flat).
enum class PosCartLook { desktop, phone };

// One priced line of the cart: quantity and name with the line total, the unit price, and a pill
// of controls (minus or bin, the quantity, plus) beside the remark button. Every control calls the
// cart holder; the tile never changes a line itself.
class PosCartLineTile : public QFrame {
    Q_OBJECT
  public:
    PosCartLineTile(Scope scope, PosCartLook look, QWidget* parent = nullptr);

    void setLine(const OrderPreviewItem& item);
    const CartLineReading& reading() const { return reading_; }

    QPushButton* minusButton() const { return minus_; }
    QPushButton* binButton() const { return bin_; }
    QPushButton* plusButton() const { return plus_; }
    QPushButton* remarkButton() const { return remark_; }
    QLabel* quantityLabel() const { return quantity_; }

  private:
    void editRemark();

    Scope scope_;
    PosCartLook look_;
    CartLineReading reading_;
    OrderPreviewItem item_;
    bool shown_ = false;
    std::optional<bool> remarkHighlighted_;
    QLabel* title_;
    QLabel* total_;
    QLabel* unit_;
    QPushButton* minus_;
    QPushButton* bin_;
    QLabel* quantity_;
    QPushButton* plus_;
    KitButton* remark_;
};

// The cart's lines in a scrolling column, tiles reused from one change to the next so that a tap
// repaints only what changed.
class PosCartLinesView : public QWidget {
    Q_OBJECT
  public:
    PosCartLinesView(Scope scope, PosCartLook look, QWidget* parent = nullptr);

    void setLines(const QList<OrderPreviewItem>& items);
    QList<PosCartLineTile*> tiles() const { return tiles_; }

  private:
    Scope scope_;
    PosCartLook look_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QList<PosCartLineTile*> tiles_;
};

// The cart's bin: the cart emptied (the server's basket dropped), then a new order for the place
// still served.
QCoro::Task<> emptyCartAndRestartOrder(Scope scope);

// The empty cart: a still picture of a cart and "Ajoutez des articles".
class PosEmptyCart : public QWidget {
    Q_OBJECT
  public:
    explicit PosEmptyCart(QWidget* parent = nullptr);
};

}  // namespace tavik::pos
