#pragma once

#include <QImage>
#include <QWidget>

#include "core/models/pre_ticket.h"

namespace tavik {

// A pre-bill drawn as a paper-like receipt card: the restaurant and the order badge, the items as
// a cashier reads them (identical items merged with a count, menus and customised products in
// detail), the discounts, the VAT breakdown, the totals and what remains to pay after a deposit.
class ReceiptTicketWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 600;

    explicit ReceiptTicketWidget(const PreTicket& ticket, QWidget* parent = nullptr);

    // The card as a picture (for saving it as a PNG), at `pixelRatio` device pixels per logical pixel.
    QImage captureImage(qreal pixelRatio = 2.0);
    QWidget* card() const { return card_; }

  private:
    QWidget* card_;
};

}  // namespace tavik
