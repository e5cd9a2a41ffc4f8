/*
 * Coroutine wrapper that moves the receipt into the ticket view sheet and finishes when that
 * sheet's task does.
 */
#include "features/client_web/loyalty/widgets/loyalty_receipt_opener.h"

#include "features/client_web/widgets/mes_tickets_sheet.h"

namespace tavik::client_web {

QCoro::Task<> showLoyaltyReceipt(QWidget* context, Scope scope, TicketAdditionPreview receipt) {
    auto showing = showWebClientTicketViewSheet(context, scope, std::move(receipt));
    co_await showing;
}

}  // namespace tavik::client_web
