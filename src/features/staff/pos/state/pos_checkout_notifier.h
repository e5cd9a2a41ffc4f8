#pragma once

// The payment step of the till. Opening the drawer sends the cart's draft to the server, which
// creates the order, and fetches its pre-bill; validating opens a payment session that locks the
// order's lines, records the payment in it, then prints the receipt, opens the cash drawer for
// cash and starts a new order for the same table. Without network the drawer opens on a pre-bill
// worked out on the device and the sale goes to the offline outbox with a provisional receipt.
//
// Nothing is shown from here: what the screen must show once is queued in the state
// (pendingActions); the screen handles the queue in order, then calls consumePendingActions.
//
// A payment is never taken twice: when a validation gets no definite answer (no answer, a
// time-out, a server error, a success answer that cannot be read), the next validation of the same order with
// the same means of payment repeats its payment session and idempotency key, so that the server recognises
// the repeat. A success, a refusal, another order or another means starts afresh. Tap to Pay keeps its
// payment intent's key the same way.

#include "core/api/app_exception.h"
#include "core/api/services/encaissement_api.h"
#include "core/models/payment_responses.h"
#include "features/staff/pos/models/order_draft.h"
#include "features/staff/pos/state/pos_checkout_state.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik::pos {

class PosCheckoutNotifier : public Notifier<PosCheckoutState> {
  public:
    PosCheckoutState build(Ref& ref) override;

    // Sends the cart and opens the drawer on the new order and its pre-bill, or, while the status
    // says offline or when the server cannot be reached, on the local pre-bill
    // (openCheckoutOffline). Every screen's "Encaisser" calls it. Never raises.
    QCoro::Task<> openCheckout();
    // Fetches the pre-bill of the open order again (after a discount). Never raises.
    QCoro::Task<> refreshPreTicket();

    // "ESPECES" also shows the cash pad; other codes leave it as it is.
    void selectPaymentMethod(const QString& code);
    void setShowCashPad(bool show);
    void setPrintTicketToggle(bool print);
    void setConsommateur(std::optional<clients_pro::ClientProConsommateur> consommateur);
    void setOptionsPaiementSupp(std::optional<QString> option);
    // Empties the queue; an empty queue publishes nothing.
    void consumePendingActions();

    // Takes the payment of the open order with the chosen means. `sendToKds`: the order also goes
    // to the kitchen display. Decides, when called, whether the sale goes online or offline: while
    // the status says offline, or when the server cannot be reached before any payment was sent,
    // the sale goes to the offline outbox (validerOffline); a drawer opened offline whose network
    // came back sends its cart first, keeping the means chosen. Never raises.
    QCoro::Task<> valider(bool sendToKds);
    // Ends a Tap to Pay payment that the server recorded under `paiementId`. Never raises.
    QCoro::Task<> completeTapToPay(QString paiementId);
    // Cancels the payment sessions in order, stopping at the first refusal, which is returned;
    // none when all were cancelled. Changes no state.
    QCoro::Task<std::shared_ptr<const AppException>> annulerEncaissementsEnCours(
        QStringList paymentSessionIds);
    // Closes the drawer without payment (the server's basket is dropped; the cart is kept).
    QCoro::Task<> closeDrawer();

    // Opens the drawer on a pre-bill built from the cart's local preview. Does nothing while the
    // drawer is open or a request runs.
    void openCheckoutOffline();
    // Queues the cart as a sale in the offline outbox (the payment of the drawer's order when the
    // drawer was opened online), prints a provisional receipt and starts a new order for the same
    // table. Never raises.
    QCoro::Task<> validerOffline(QString code);

  private:
    // A payment of the open order was sent and its answer never came.
    bool awaitsPaymentAnswer() const;
    // The server was found missing: the status learns it and the sale is queued offline.
    QCoro::Task<> validerOfflineAfterNoServer(QString code);
    // Sends the cart of a drawer opened offline and takes its order and pre-bill, keeping the
    // means and the cash counted. False when the payment must not go on now (already handled).
    QCoro::Task<bool> sendCartOfOpenDrawer(QString code);

    // A payment sent without a definite answer, to be repeated as it was.
    // The order of a drawer opened online and closed while its basket could not be dropped (no
    // network): the server still holds its lines to pay, so a sale of the same cart pays them.
    struct KeptOrder {
        AddItemsResult order;
        OrderDraft draft;
    };
    std::optional<KeptOrder> keptOrder_;
    // The order the server holds for the cart being sold: the open drawer's, or the one kept.
    std::optional<AddItemsResult> serverOrderOfCart() const;

    struct PendingPayment {
        AddItemsResult order;
        QString paiementType;
        QString clientProId;
        QString consommateurProId;
        QString idempotencyKey;
        // Set once the session was opened.
        std::optional<PaymentSessionResp> session;
    };

    // Keeps the payment in `slot` when it is the same payment, else starts `candidate` with a
    // fresh key and no session.
    static void keepOrStart(std::optional<PendingPayment>& slot, PendingPayment candidate);
    // The session that locks the payment's lines, started from this terminal.
    PaymentSessionRequest sessionRequestFor(const PendingPayment& payment);
    void push(PosCheckoutAction action);
    void publishSubmitting(bool submitting);
    // The receipt, the drawer, the new order and the closed drawer after a recorded payment.
    // Raises the failure of the receipt request.
    QCoro::Task<> finalizeSealedPayment(QString paiementId);
    // Ends a recorded payment and clears the submitting flag. When its receipt or drawer failed,
    // the failure is logged with `partialFailureLine` and the payment still ends as recorded,
    // with a printer error before the success.
    QCoro::Task<> endSealedPayment(QString paiementId, QString partialFailureLine);
    QCoro::Task<> prepareTapToPay(bool sendToKds);
    static PosCheckoutAction actionPourConflit(const ConflictException& conflict);
    // The action of a failed payment request, logging what is not an AppException.
    PosCheckoutAction failureAction(std::exception_ptr failure, const char* operation);
    void restartCartForCurrentTable();

    std::optional<PendingPayment> pendingPayment_;
    std::optional<PendingPayment> pendingTapToPay_;
};

// Lives while a till screen watches it.
extern const NotifierProvider<PosCheckoutNotifier> posCheckoutProvider;

}  // namespace tavik::pos
