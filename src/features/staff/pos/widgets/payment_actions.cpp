#include "features/staff/pos/widgets/payment_actions.h"

#include "core/permissions/current_permissions.h"
#include "features/staff/pos/sheets/pre_ticket_preview_sheet.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/widgets/pos_other_area_screens.h"
#include "shared/components/moyen_paiement_options_sheet.h"
#include "shared/components/toast/toast.h"

#include <QPointer>
#include <QWidget>

namespace tavik::pos {

QCoro::Task<> showPaymentPreTicket(QWidget* host, Scope scope) {
    co_await showPreTicketPreviewSheet(host, scope);
}

QCoro::Task<> choosePaymentOtherMeans(QWidget* host, Scope scope) {
    QPointer<QWidget> self(host);
    const std::optional<QString> code = co_await showMoyenPaiementOptionsSheet(host);
    if (!code || !self) {
        co_return;
    }
    PosCheckoutNotifier& checkout = scope.notifier(posCheckoutProvider);
    checkout.setOptionsPaiementSupp(*code);
    if (*code == QLatin1String("CHEQUE") || *code == QLatin1String("VIREMENT")) {
        checkout.selectPaymentMethod(*code);
        co_return;
    }
    // A sale on account: the customer and the consumer are picked first; without them the means
    // stays as it was.
    auto picking = openClientProPicker(host, scope);
    const std::optional<clients_pro::ClientProConsommateur> consommateur = co_await picking;
    if (!consommateur || !self) {
        co_return;
    }
    PosCheckoutNotifier& charged = scope.notifier(posCheckoutProvider);
    charged.setConsommateur(*consommateur);
    charged.selectPaymentMethod(QStringLiteral("COMPTE_PRO"));
}

QCoro::Task<> askPaymentDiscount(QWidget* host, Scope scope) {
    if (!readPermissionOptimistic(scope, PermissionCode::discountCreate)) {
        Toast::error(host, QStringLiteral("Accès non autorisé"),
                     QStringLiteral("Vous n'avez pas l'autorisation d'appliquer une remise."));
        co_return;
    }
    // The till sells counter orders; offline there is no order yet, and the table may be unknown.
    const PosCheckoutState& checkout = scope.notifier(posCheckoutProvider).state();
    const QString commandeId = checkout.order ? checkout.order->commandeId : QString();
    const std::optional<TableEntity> table = scope.read(currentTableProvider);
    QPointer<QWidget> self(host);
    auto choosing = openCounterDiscountSheet(host, scope, commandeId, table ? table->id : QString());
    co_await choosing;
    if (!self || !self->isVisible()) {
        co_return;
    }
    // The header, the deposit notice and the cash pad show the discounted amounts.
    auto refreshing = scope.notifier(posCheckoutProvider).refreshPreTicket();
    co_await refreshing;
}

}  // namespace tavik::pos
