/*
 * Turns the cashier's actions at the till into server requests and publishes each result as a new
 * state, with one-shot reactions queued in it for the screen. Opening sends the cart and stores
 * its order and pre-bill; validating reads that order back, opens or reuses a payment session,
 * records the payment and ends in a shared closing step, which Tap to Pay joins after its own
 * flow. The submitting flag guards the steps against overlapping taps, so paths that raise it also
 * clear it or hand it to a step that does. Unanswered payments wait outside the published state,
 * in slots that the next validation compares with what it is about to send.
 */
#include "features/staff/pos/state/pos_checkout_notifier.h"

#include "core/api/services/encaissement_api.h"
#include "core/api/services/service_providers.h"
#include "core/api/services/terminal_api.h"
#include "core/api/write_outcome.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/offline/offline_cache_store.h"
#include "core/offline/offline_printer_config_cache.h"
#include "core/offline/offline_providers.h"
#include "core/printing/printer_service_provider.h"
#include "core/state/current_context_providers.h"
#include "features/staff/pos/data/pos_api.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"

#include <QUuid>

#include <cmath>

namespace tavik::pos {

namespace {

const QString kEspeces = QStringLiteral("ESPECES");
const QString kTapToPay = QStringLiteral("TAP_TO_PAY");
const QString kComptePro = QStringLiteral("COMPTE_PRO");
const QString kNoOrderMessage = QStringLiteral("Aucune commande à encaisser");
const QString kGenericErrorMessage = QStringLiteral("Une erreur est survenue");
const QString kCancelReason = QStringLiteral("Encaissement en cours annulé depuis le POS");

// Gives a random UUID of 36 characters with its hyphens. It is drawn once per new payment, not per
// attempt, since a repeat must carry the key of the first try.
QString newCheckoutKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The toast text of a failed checkout request, by kind.
QString checkoutFailureMessage(const AppException& e) {
    // Only the server and network kinds get a fixed text; every other kind shows the message
    // carried by the exception itself.
    switch (e.kind()) {
        case AppErrorKind::server:
            return QStringLiteral("Une erreur serveur est survenue. Réessaie dans un instant.");
        case AppErrorKind::network:
            return QStringLiteral("Pas de connexion réseau. Vérifie ta connexion et réessaie.");
        default:
            return e.message();
    }
}

// Whether a request of the sale found no server: the sale then goes on offline.
bool foundNoServer(const std::exception_ptr& failure) {
    // The exception is rethrown to learn its type, so the pointer must not be null: callers test
    // `failure` first. Anything but an AppException of the network kind answers false, a server
    // error included, because the server was then reached.
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        return e.kind() == AppErrorKind::network;
    } catch (...) {
        return false;
    }
}

bool sameCents(double a, double b) {
    return std::llround(a * 100) == std::llround(b * 100);
}

}  // namespace

PosCheckoutState PosCheckoutNotifier::build(Ref&) {
    return {};
}

void PosCheckoutNotifier::push(PosCheckoutAction action) {
    setState(state().withAction(std::move(action)));
}

// Edits a copy of the current state and publishes it whole, as the setters below do; fields not
// named here keep their latest values.
void PosCheckoutNotifier::publishSubmitting(bool submitting) {
    PosCheckoutState next = state();
    next.isSubmitting = submitting;
    setState(std::move(next));
}

void PosCheckoutNotifier::selectPaymentMethod(const QString& code) {
    PosCheckoutState next = state();
    next.paiementType = code;
    if (code == kEspeces) {
        next.showCashPad = true;
    }
    setState(std::move(next));
}

void PosCheckoutNotifier::setShowCashPad(bool show) {
    PosCheckoutState next = state();
    next.showCashPad = show;
    setState(std::move(next));
}

void PosCheckoutNotifier::setPrintTicketToggle(bool print) {
    PosCheckoutState next = state();
    next.printTicketToggle = print;
    setState(std::move(next));
}

void PosCheckoutNotifier::setConsommateur(std::optional<clients_pro::ClientProConsommateur> consommateur) {
    PosCheckoutState next = state();
    next.consommateur = std::move(consommateur);
    setState(std::move(next));
}

void PosCheckoutNotifier::setOptionsPaiementSupp(std::optional<QString> option) {
    PosCheckoutState next = state();
    next.optionsPaiementSupp = std::move(option);
    setState(std::move(next));
}

void PosCheckoutNotifier::consumePendingActions() {
    if (state().pendingActions.isEmpty()) {
        return;
    }
    PosCheckoutState next = state();
    next.pendingActions.clear();
    setState(std::move(next));
}

// Without a current table, or with one whose id is empty, the cart is left as it is.
void PosCheckoutNotifier::restartCartForCurrentTable() {
    const std::optional<TableEntity> table = ref().read(currentTableProvider);
    if (table && !table->id.isEmpty()) {
        ref().notifier(posCartProvider).orderInit(table->id);
    }
}

// Checks the table, the running request and the cart's own table before sending anything. With the
// server reached, the cart is sent and the pre-bill of the resulting order fetched; the drawer
// opens only when both succeeded.
QCoro::Task<> PosCheckoutNotifier::openCheckout() {
    auto keep = retain();
    const std::optional<TableEntity> table = ref().read(currentTableProvider);
    if (!table || table->id.isEmpty()) {
        push(PosCheckoutSelectionnezTable{});
        co_return;
    }
    if (state().isSubmitting) {
        co_return;
    }
    // The cart is copied before the first wait, so what is sent is the cart as it stood at the
    // tap. Its table is checked apart from the current table, since the draft carries its own id.
    const OrderDraft draft = ref().read(posCartProvider).orderDraft;
    if (!draft.idTable || draft.idTable->isEmpty()) {
        push(PosCheckoutSelectionnezTable{});
        co_return;
    }
    if (ref().read(offlineStatusProvider)) {
        openCheckoutOffline();
        co_return;
    }
    // No wait lies between the test of this flag and its raising, so a second tap finds it up and
    // stops there.
    publishSubmitting(true);

    const std::shared_ptr<PosApi> api = ref().read(posApiProvider);
    std::optional<AddItemsResult> order;
    std::optional<PreTicket> preTicket;
    // C++ forbids `co_await` inside a catch handler, and handling a refusal has to wait. The
    // exception is therefore cloned out of the handler and dealt with further down.
    std::unique_ptr<AppException> refusal;
    bool unexpected = false;
    try {
        auto sending = api->encaisser(draft);
        order = co_await sending;
        auto fetching = api->getPreAddition(order->commandeId);
        preTicket = co_await fetching;
    } catch (const AppException& e) {
        refusal = e.clone();
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in PosCheckoutNotifier.openCheckout"),
                           log_names::kPos, std::current_exception());
        unexpected = true;
    }
    // The notifier may have gone while the requests ran; nothing may be published after that. The
    // same test follows the other waits that lead to a change of state.
    if (!mounted()) {
        co_return;
    }
    if (unexpected) {
        publishSubmitting(false);
        push(PosCheckoutErrorToast{kGenericErrorMessage});
        co_return;
    }
    if (refusal && refusal->kind() == AppErrorKind::network) {
        // The server went before the status noticed: the drawer opens on the local pre-bill.
        publishSubmitting(false);
        ref().notifier(offlineStatusProvider).reportNetworkError();
        // The flag has to be down by now, because the offline opening does nothing while a request
        // runs.
        openCheckoutOffline();
        co_return;
    }
    if (refusal) {
        publishSubmitting(false);
        bool operatorSignedOut = false;
        try {
            // Returning normally means the refusal concerned the operator's credentials and was
            // dealt with by a sign-out. Raising an AppException means it was not, and the cashier
            // then sees the text of the original refusal, not of the one caught here.
            auto handling = ref().notifier(authNotifierProvider).handleDeviceOperatorApiError(*refusal);
            co_await handling;
            operatorSignedOut = true;
        } catch (const AppException&) {
            operatorSignedOut = false;
        }
        if (!mounted()) {
            co_return;
        }
        push(operatorSignedOut ? PosCheckoutAction{PosCheckoutPinOperator{}}
                               : PosCheckoutAction{PosCheckoutErrorToast{checkoutFailureMessage(*refusal)}});
        co_return;
    }
    // The restaurant's header, for the provisional papers printed if the network goes.
    cacheReceiptHeader(*ref().read(offlineCacheStoreProvider), ref().read(currentRestoIdProvider),
                       preTicket->toJson().view());
    // The state is read again after the waits, so changes made meanwhile to other fields are kept.
    // The order, the pre-bill and the reset choices are then published in one go, and the screen
    // never sees an open drawer with the choices of an earlier sale.
    PosCheckoutState next = state();
    next.isDrawerOpen = true;
    next.order = order;
    // The server took the cart anew and dropped the basket it held before.
    keptOrder_.reset();
    next.preTicket = preTicket;
    // An empty code counts as no choice: `valider` treats it like an absent one and asks for a
    // means of payment.
    next.paiementType = QString();
    next.showCashPad = false;
    next.optionsPaiementSupp.reset();
    next.consommateur.reset();
    next.printTicketToggle = true;
    next.isSubmitting = false;
    setState(std::move(next));
}

QCoro::Task<> PosCheckoutNotifier::refreshPreTicket() {
    auto keep = retain();
    if (!state().order) {
        co_return;
    }
    // The id is copied before the wait because the state, and the order in it, can be replaced
    // while the request runs.
    const QString commandeId = state().order->commandeId;
    const std::shared_ptr<PosApi> api = ref().read(posApiProvider);
    try {
        auto fetching = api->getPreAddition(commandeId);
        PreTicket preTicket = co_await fetching;
        if (mounted()) {
            PosCheckoutState next = state();
            next.preTicket = std::move(preTicket);
            setState(std::move(next));
        }
    } catch (const std::exception&) {
        // A failed refresh is only logged: the pre-bill already shown stays and no toast is
        // queued.
        ErrorReporter::log(QStringLiteral("PosCheckoutNotifier.refreshPreTicket failed"), log_names::kPos,
                           std::current_exception());
    }
}

PosCheckoutAction PosCheckoutNotifier::actionPourConflit(const ConflictException& conflict) {
    // A conflict that yields sessions to cancel becomes a question to the cashier; any other
    // conflict is shown with its own message.
    if (const std::optional<QStringList> sessions = sessionsAnnulablesDuRefus(conflict)) {
        return PosCheckoutEncaissementEnCours{*sessions};
    }
    return PosCheckoutErrorToast{conflict.message()};
}

PosCheckoutAction PosCheckoutNotifier::failureAction(std::exception_ptr failure, const char* operation) {
    try {
        // Conflicts are caught before the general AppException handler, which would otherwise
        // reduce them to a plain toast and lose the offer to cancel. `operation` appears only in
        // the log line of an unexpected exception.
        std::rethrow_exception(failure);
    } catch (const ConflictException& e) {
        return actionPourConflit(e);
    } catch (const AppException& e) {
        return PosCheckoutErrorToast{checkoutFailureMessage(e)};
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in PosCheckoutNotifier." + QLatin1StringView(operation),
                           log_names::kPos, failure);
        return PosCheckoutErrorToast{kGenericErrorMessage};
    }
}

void PosCheckoutNotifier::keepOrStart(std::optional<PendingPayment>& slot, PendingPayment candidate) {
    // The order, the means and both client ids must match for the slot to be kept with its key and
    // session; the candidate is then thrown away. For instance, a COMPTE_PRO payment repeated for
    // another consommateur gets a new key and a new session.
    if (slot && slot->order == candidate.order && slot->paiementType == candidate.paiementType &&
        slot->clientProId == candidate.clientProId &&
        slot->consommateurProId == candidate.consommateurProId) {
        return;
    }
    candidate.idempotencyKey = newCheckoutKey();
    candidate.session.reset();
    slot = std::move(candidate);
}

PaymentSessionRequest PosCheckoutNotifier::sessionRequestFor(const PendingPayment& payment) {
    const EncaissementDeviceContext context = ref().read(encaissementDeviceContextProvider);
    const std::optional<TableEntity> table = ref().read(currentTableProvider);
    PaymentSessionRequest request;
    request.idTable = table ? table->id : QString();
    request.idCommande = payment.order.commandeId;
    // Single lines and menu lines are joined into one list, so that the session covers both.
    request.lineIds = payment.order.createdContenirIds + payment.order.createdContenirMenuIds;
    request.paymentMethod = payment.paiementType;
    request.startedFromDeviceId = context.isDeviceLoggedIn ? context.deviceId : QString();
    request.clientProId = payment.clientProId;
    request.consommateurProId = payment.consommateurProId;
    return request;
}

// A session in the slot stands for a payment already sent, because `valider` sends the payment
// straight after storing the session. A slot whose session request failed has none, and so does
// not hold the sale online. The order must also be the open one: a payment left over from another
// order does not count.
bool PosCheckoutNotifier::awaitsPaymentAnswer() const {
    return pendingPayment_ && pendingPayment_->session && state().order &&
           pendingPayment_->order == *state().order;
}

QCoro::Task<> PosCheckoutNotifier::validerOfflineAfterNoServer(QString code) {
    auto keep = retain();
    publishSubmitting(false);
    ref().notifier(offlineStatusProvider).reportNetworkError();
    auto selling = validerOffline(std::move(code));
    co_await selling;
}

QCoro::Task<bool> PosCheckoutNotifier::sendCartOfOpenDrawer(QString code) {
    auto keep = retain();
    const OrderDraft draft = ref().read(posCartProvider).orderDraft;
    if (!draft.idTable || draft.idTable->isEmpty()) {
        push(PosCheckoutSelectionnezTable{});
        co_return false;
    }
    // Taken before the server's figures replace it. Without a pre-bill it is 0, so any total of at
    // least one cent from the server then counts as changed.
    const double shownTotal = state().preTicket ? state().preTicket->totalTtc : 0.0;
    publishSubmitting(true);
    const std::shared_ptr<PosApi> api = ref().read(posApiProvider);
    std::optional<AddItemsResult> order;
    std::optional<PreTicket> preTicket;
    std::exception_ptr failure;
    try {
        auto sending = api->encaisser(draft);
        order = co_await sending;
        auto fetching = api->getPreAddition(order->commandeId);
        preTicket = co_await fetching;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!mounted()) {
        co_return false;
    }
    // Finding no server here means no payment was sent, so the sale can be queued offline. False
    // is still returned, as the sale has then been handled and `valider` must not go on with it.
    if (failure && foundNoServer(failure)) {
        auto selling = validerOfflineAfterNoServer(code);
        co_await selling;
        co_return false;
    }
    if (failure) {
        push(failureAction(failure, "valider"));
        publishSubmitting(false);
        co_return false;
    }
    // The means chosen and the cash counted stay as they are: only the order and its figures come.
    PosCheckoutState next = state();
    next.order = order;
    // The server took the cart anew and dropped the basket it held before.
    keptOrder_.reset();
    next.preTicket = preTicket;
    setState(std::move(next));
    // With 24.50 shown and 24.00 returned, the payment stops here. The new order and pre-bill are
    // already stored, so the next tap skips this sending and pays 24.00 directly.
    if (!sameCents(preTicket->totalTtc, shownTotal)) {
        // The guest was told another amount: the cashier sees the server's before validating.
        push(PosCheckoutErrorToast{
            QStringLiteral("Montant mis à jour par le serveur : vérifiez-le, puis validez.")});
        publishSubmitting(false);
        co_return false;
    }
    // The submitting flag stays up on purpose: `valider` goes straight on to the payment and
    // clears it at the end.
    co_return true;
}

QCoro::Task<> PosCheckoutNotifier::valider(bool sendToKds) {
    auto keep = retain();
    const EncaissementDeviceContext context = ref().read(encaissementDeviceContextProvider);
    const QString code = state().paiementType.value_or(QString());
    // Online or offline is decided here, when the cashier validates, whatever the screen showed
    // when it was built. A payment already sent for this order without an answer is never taken
    // a second time offline: it is asked again under its key.
    if (ref().read(offlineStatusProvider) && !awaitsPaymentAnswer()) {
        auto selling = validerOffline(code);
        co_await selling;
        co_return;
    }
    // Only a device with a register needs an open session for cash. This comes after the offline
    // choice, so an offline sale does not pass through it.
    if (code == kEspeces && context.hasCaisse && !context.hasSessionCaisseActive) {
        push(PosCheckoutOuvrirCaisseSession{sendToKds});
        co_return;
    }
    if (code.isEmpty()) {
        push(PosCheckoutSelectionnezPaiement{});
        co_return;
    }
    if (state().isSubmitting) {
        co_return;
    }
    // This follows the test of the submitting flag, since the sending raises that flag and would
    // otherwise block its own payment.
    if (!state().order && state().isDrawerOpen) {
        // Opened without network, validated with it: the cart goes to the server first.
        auto sending = sendCartOfOpenDrawer(code);
        if (!co_await sending || !mounted()) {
            co_return;
        }
    }
    if (code == kTapToPay) {
        auto preparing = prepareTapToPay(sendToKds);
        co_await preparing;
        co_return;
    }
    if (!state().order) {
        push(PosCheckoutErrorToast{kNoOrderMessage});
        co_return;
    }
    // Copied out, because each publication replaces the state that holds it.
    const AddItemsResult order = *state().order;
    const std::optional<clients_pro::ClientProConsommateur> consommateur = state().consommateur;
    const bool comptePro = code == kComptePro;
    // The client ids go with the payment only for COMPTE_PRO. A consommateur still selected under
    // another means is ignored and does not make a repeat look like a different payment.
    const QString clientProId = comptePro && consommateur ? consommateur->idClientPro : QString();
    const QString consommateurProId = comptePro && consommateur ? consommateur->id : QString();
    keepOrStart(pendingPayment_, PendingPayment{order, code, clientProId, consommateurProId, {}, {}});
    publishSubmitting(true);

    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    const std::shared_ptr<EncaissementApi> api = ref().read(encaissementApiProvider);
    std::optional<QString> paiementId;
    std::exception_ptr failure;
    bool paymentSent = false;
    try {
        // On a repeat the session is already there and is not opened again, so the payment reaches
        // the server under the same session and key.
        if (!pendingPayment_->session) {
            auto starting = api->startPaymentSession(sessionRequestFor(*pendingPayment_));
            pendingPayment_->session = co_await starting;
        }
        // Raised before the request is built and sent, so any failure from here on is treated as a
        // payment that may have been taken. A repeat with a stored session arrives here directly
        // and therefore cannot be turned into an offline sale.
        paymentSent = true;
        CreatePaiementRequest paiement = CreatePaiementRequest::forSession(*pendingPayment_->session);
        paiement.idResto = restoId.value_or(QString());
        paiement.idDevice = context.isDeviceLoggedIn ? context.deviceId : QString();
        paiement.typePaiement = code;
        paiement.sendToKds = sendToKds;
        paiement.fromStaffAddition = !sendToKds;
        paiement.idempotencyKey = pendingPayment_->idempotencyKey;
        auto paying = api->createPaiement(paiement);
        const CreatePaiementResp paid = co_await paying;
        paiementId = paid.idPaiement;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // No server before any payment was sent: nothing was taken, the sale goes on offline.
    const bool offlineInstead = failure && !paymentSent && foundNoServer(failure);
    // The slot is emptied on success, on a definite refusal and when the sale moves offline. It
    // stays only when the outcome is unknown, ready for the next validation. This is done before
    // the `mounted()` test so that it happens in either case.
    if (!failure || offlineInstead || !writeOutcomeUnknown(failure)) {
        pendingPayment_.reset();
    }
    if (!mounted()) {
        co_return;
    }
    if (offlineInstead) {
        auto selling = validerOfflineAfterNoServer(code);
        co_await selling;
        co_return;
    }
    if (failure) {
        push(failureAction(failure, "valider"));
        publishSubmitting(false);
        co_return;
    }

    // From here the payment is recorded, and later failures no longer go through the refusal path
    // above.
    auto ending = endSealedPayment(
        *paiementId, QStringLiteral("Suite post-encaissement en échec partiel (paiement déjà scellé)"));
    co_await ending;
}

QCoro::Task<> PosCheckoutNotifier::endSealedPayment(QString paiementId, QString partialFailureLine) {
    auto keep = retain();
    bool finalized = false;
    try {
        auto finalizing = finalizeSealedPayment(paiementId);
        co_await finalizing;
        finalized = true;
    } catch (const std::exception&) {
        // The payment is recorded whatever failed after it: it must not be taken again.
        ErrorReporter::log(partialFailureLine, log_names::kPos, std::current_exception());
    }
    if (!mounted()) {
        co_return;
    }
    // The closing step queues its success as its very last act, so after an exception the new
    // cart, the closed drawer and the success are still owed and are supplied here. Without them
    // the paid order would stay open for another payment.
    if (!finalized) {
        restartCartForCurrentTable();
        setState(
            state().withDrawerClosed().withAction(PosCheckoutPrintError{}).withAction(PosCheckoutSuccess{}));
    }
    publishSubmitting(false);
}

QCoro::Task<> PosCheckoutNotifier::finalizeSealedPayment(QString paiementId) {
    auto keep = retain();
    const EncaissementDeviceContext context = ref().read(encaissementDeviceContextProvider);
    // The means and the print choice are read before the first wait and before the drawer closes,
    // as the closing changes the state they come from.
    const QString code = state().paiementType.value_or(QString());
    const bool cash = code == kEspeces;
    const bool printToggle = state().printTicketToggle;
    const bool askReceipt = (cash && context.isDeviceLoggedIn && !context.hasCashDrawer) ||
                            (context.hasReceiptPrinter && printToggle);
    if (askReceipt) {
        const std::shared_ptr<EncaissementApi> api = ref().read(encaissementApiProvider);
        const std::shared_ptr<OfflineCacheStore> cache = ref().read(offlineCacheStoreProvider);
        const std::shared_ptr<PrinterService> printer = ref().read(printerServiceProvider);
        const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
        PrintTicketOptions options;
        options.paiementId = paiementId;
        auto asking = api->posDrawerPrintAddition(printToggle, context.deviceId, cash, options);
        const PosPrintTicketResp answer = co_await asking;
        // The printer settings in the answer are kept for later printing without network, whether
        // or not this receipt prints.
        cacheDevicePrinterConfig(*cache, restoId, answer.agentPayload);
        auto printing = printer->printTicket(answer.agentPayload.value_or(Json()));
        const bool printed = co_await printing;
        if (!mounted()) {
            co_return;
        }
        // Only what this device has can fail: a terminal without printer nor drawer (a phone) is
        // asked nothing that a failure would stand for.
        const bool askedOfDevice =
            (printToggle && context.hasReceiptPrinter) || (cash && context.hasCashDrawer);
        if (!printed && askedOfDevice) {
            push(PosCheckoutPrintError{});
        }
    }
    // Queued ahead of the success, so the screen deals with the cash reminder before it handles
    // the end of the sale.
    if (cash && (!context.isDeviceLoggedIn || !context.hasCaisse)) {
        push(PosCheckoutEncaisserEspece{});
    }
    restartCartForCurrentTable();
    setState(state().withDrawerClosed().withAction(PosCheckoutSuccess{}));
}

// Prepares the payment without taking it: it opens the session, creates the payment intent and
// hands both to the screen. `valider` waits for this to finish.
QCoro::Task<> PosCheckoutNotifier::prepareTapToPay(bool sendToKds) {
    if (!state().order) {
        push(PosCheckoutErrorToast{kNoOrderMessage});
        co_return;
    }
    const AddItemsResult order = *state().order;
    keepOrStart(pendingTapToPay_, PendingPayment{order, kTapToPay, {}, {}, {}, {}});
    publishSubmitting(true);

    const EncaissementDeviceContext context = ref().read(encaissementDeviceContextProvider);
    const std::shared_ptr<EncaissementApi> encaissement = ref().read(encaissementApiProvider);
    const std::shared_ptr<TerminalApi> terminal = ref().read(terminalApiProvider);
    std::optional<PosCheckoutTapToPay> flow;
    std::exception_ptr failure;
    try {
        if (!pendingTapToPay_->session) {
            auto starting = encaissement->startPaymentSession(sessionRequestFor(*pendingTapToPay_));
            pendingTapToPay_->session = co_await starting;
        }
        // The key kept in the slot goes with the intent, so a repeat after an unknown outcome asks
        // for the same one instead of a second.
        auto creating =
            terminal->createPaymentIntent(pendingTapToPay_->idempotencyKey, pendingTapToPay_->session->id);
        const TerminalPaymentIntentResp intent = co_await creating;
        flow = PosCheckoutTapToPay{
            pendingTapToPay_->session->id,
            intent.paymentIntentId,
            intent.clientSecret,
            intent.amountCents,
            sendToKds,
            context.isDeviceLoggedIn ? std::optional<QString>(context.deviceId) : std::nullopt};
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // Once the intent is in hand, the slot has done its work and is emptied; the screen's action
    // now carries the ids. A later preparation then starts with a fresh key.
    if (!failure || !writeOutcomeUnknown(failure)) {
        pendingTapToPay_.reset();
    }
    if (!mounted()) {
        co_return;
    }
    push(failure ? failureAction(failure, "_prepareTapToPay") : PosCheckoutAction{*flow});
    // The flag comes down while the card is being read, otherwise `completeTapToPay` would find it
    // up and return at once.
    publishSubmitting(false);
}

QCoro::Task<> PosCheckoutNotifier::completeTapToPay(QString paiementId) {
    auto keep = retain();
    // A second call made while the first is still closing the sale stops here, so the receipt and
    // the new cart are not asked for twice.
    if (state().isSubmitting) {
        co_return;
    }
    publishSubmitting(true);
    auto ending = endSealedPayment(
        paiementId, QStringLiteral("Suite post-Tap to Pay en échec partiel (paiement déjà scellé)"));
    co_await ending;
}

QCoro::Task<std::shared_ptr<const AppException>> PosCheckoutNotifier::annulerEncaissementsEnCours(
    QStringList paymentSessionIds) {
    auto keep = retain();
    auto cancelling = cancelPaymentSessionsInOrder(ref().read(terminalApiProvider),
                                                   std::move(paymentSessionIds), kCancelReason);
    co_return co_await cancelling;
}

QCoro::Task<> PosCheckoutNotifier::closeDrawer() {
    auto keep = retain();
    // The order and the cart are copied before the wait, so that the pair kept below belongs
    // together even if the cart changes while the server is asked.
    const std::optional<AddItemsResult> order = state().order;
    const OrderDraft draft = ref().read(posCartProvider).orderDraft;
    auto dropping = ref().notifier(posCartProvider).deleteServerSidePanier();
    const bool dropped = co_await dropping;
    if (!mounted()) {
        co_return;
    }
    // A dropped basket leaves nothing to pay on the server, so any kept order is forgotten. When
    // the drop failed, the drawer's order is kept with its cart. When it failed and the drawer had
    // no order, an order kept earlier stays in place.
    if (dropped) {
        keptOrder_.reset();
    } else if (order) {
        keptOrder_ = KeptOrder{*order, draft};
    }
    setState(state().withDrawerClosed());
}

// The pending payments and the kept order are members of the notifier, so they last only as long
// as it does.
const NotifierProvider<PosCheckoutNotifier> posCheckoutProvider{"posCheckoutProvider", AutoDispose};

}  // namespace tavik::pos
