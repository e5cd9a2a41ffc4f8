#include "features/client_web/loyalty/widgets/loyalty_receipt_opener.h"

#include "features/client_web/widgets/client_web_glass_sheet_scaffold.h"
#include "l10n/app_localizations.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/receipt/receipt_ticket_widget.h"

#include <QVBoxLayout>

namespace tavik::client_web {

QCoro::Task<> showLoyaltyReceipt(QWidget* context, Scope scope, TicketAdditionPreview receipt) {
    Q_UNUSED(scope);
    QWidget* window = context ? context->window() : nullptr;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ReceiptTicketWidget(receipt.ticket, body), 0, Qt::AlignHCenter);
    auto sheet = std::make_unique<ClientWebGlassSheetScaffold>(
        body,
        ClientWebGlassSheetHeader{.icon = KitIcon::receipt,
                                  .title = AppLocalizations::of(context).text("clientWebCartMyTickets")},
        ClientWebGlassSheetScaffold::kMaxWidth, 0.82, ClientWebGlassSheetScaffold::kListBodyPadding, window);
    sheet->setObjectName(QStringLiteral("loyaltyReceiptSheet"));
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    options.bottomSheetAtEveryWidth = true;
    co_await showTavikModalAny(context, std::move(sheet), options);
}

}  // namespace tavik::client_web
