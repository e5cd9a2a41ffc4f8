#pragma once

#include "features/staff/ventes/models/ticket_z.h"
#include "features/staff/ventes/widgets/sales_detail_page.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

namespace tavik::ventes {

// One Z ticket, read only, as a column of cards: the synthesis, the VAT breakdown, the sales by
// payment mode, the documents issued, refunds and discounts, the cash drawer and the fiscal seal.
// Every figure is the server's; one it did not send shows "—".
class TicketZDetailPage : public SalesDetailPage {
    Q_OBJECT
  public:
    TicketZDetailPage(Scope scope, QString ticketZId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<TicketZ>& value);
    QWidget* buildContent(const TicketZ& ticket);

    Scope scope_;
    QString id_;
};

}  // namespace tavik::ventes
