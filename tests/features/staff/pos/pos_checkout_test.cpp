// The till's checkout against the stand-in back-end: opening the drawer on a new order, the
// guards and requests of a payment, the receipt and drawer after it, a payment repeated under its
// key after a failure without answer, Tap to Pay, and the cancellation of payments in progress.

#include "checkout_test_support.h"
#include "core/offline/offline_outbox_store.h"
#include "core/state/session_caisse_provider.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::pos {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::test::runTask;
using tavik::test::StandInResponse;
using test::TerminalFlags;

// A terminal with the three flags set. Tests about one flag alone build their own TerminalFlags
// instead.
const TerminalFlags kCashRegister{.hasCaisse = true, .hasReceiptPrinter = true, .hasCashDrawer = true};

// Declared here because a test above its definition already uses it.
QJsonObject intentJson();

struct CheckoutTest : ::testing::Test, test::CheckoutSession {
    // Copies the queue before emptying it; the other order would return nothing. Each call
    // therefore gives only what was queued since the last one.
    QList<PosCheckoutAction> drain() {
        QList<PosCheckoutAction> actions = state().pendingActions;
        checkout().consumePendingActions();
        return actions;
    }
    // Opens the drawer and chooses the means of payment.
    void openWith(const QString& code) {
        runTask(checkout().openCheckout());
        // A failed ASSERT in a helper leaves the helper, not the test: the test goes on with the
        // drawer closed, so this message with the state is the one to read first.
        ASSERT_TRUE(state().isDrawerOpen) << state().toString().toStdString();
        checkout().selectPaymentMethod(code);
        // Removes what the opening may have queued, so that a later drain shows the actions of the
        // validation alone.
        drain();
    }
    // Runs the task, letting the client's retry waits pass on the fake clock, a second at most
    // at a time: a request in flight never reaches its own time-out of an hour.
    void runWithRetries(QCoro::Task<> task) {
        bool done = false;
        // The task and the flag are passed as parameters and not captured. A coroutine copies its
        // parameters into its own frame, whereas captures belong to the lambda object, a temporary
        // that is gone once this statement ends.
        auto runner = [](QCoro::Task<> t, bool* flag) -> QCoro::Task<> {
            co_await t;
            *flag = true;
        }(std::move(task), &done);
        ASSERT_TRUE(tavik::test::waitUntil([&] {
            if (const auto next = session.clock->nextTimeout()) {
                // A wait of 2.5 s passes in three steps, 1 s, 1 s and 0.5 s. Between steps the
                // loop can take in an answer that arrived meanwhile, before the clock moves on.
                session.clock->advance(std::min<std::chrono::milliseconds>(*next, 1s));
            }
            return done;
        }));
    }
    // The id alone is filled in; having a current session is what lets a cash payment on a
    // register past its first guard.
    void openCashSession() {
        SessionCaisse open;
        open.id = u"sess-1"_s;
        container.notifier(sessionCaisseProvider).setSession(open);
    }
    // Gives an empty object when nothing was sent to the path: the failure is noted here and the
    // caller's checks can still run without reading through a null pointer.
    QJsonObject lastBody(const char* path) {
        const auto* sent = backend.lastRequest("POST", QString::fromLatin1(path));
        EXPECT_NE(sent, nullptr) << path;
        return sent ? sent->jsonObject() : QJsonObject{};
    }
};

TEST_F(CheckoutTest, TheInitialStateHasNothingChosenAndPrintingOn) {
    const PosCheckoutState s = state();
    EXPECT_EQ(s, PosCheckoutState{});
    EXPECT_TRUE(s.printTicketToggle);
    // Before the first opening the means of payment has no value. An opening sets it to an empty
    // string, and validation treats both as nothing chosen.
    EXPECT_EQ(s.paiementType, std::nullopt);
    EXPECT_TRUE(s.toString().startsWith(u"PosCheckoutState(isDrawerOpen: false, order: null"));
}

TEST_F(CheckoutTest, OpeningWithoutTableAsksForOneAndSendsNothing) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    container.notifier(currentTableProvider).clear();
    runTask(checkout().openCheckout());
    // A table without id counts as no table. The queue keeps both requests to choose one, although
    // they are equal.
    TableEntity noId;
    container.notifier(currentTableProvider).set(noId);
    runTask(checkout().openCheckout());
    EXPECT_EQ(drain(),
              (QList<PosCheckoutAction>{PosCheckoutSelectionnezTable{}, PosCheckoutSelectionnezTable{}}));
    EXPECT_EQ(backend.count("POST", "/contenir/items/encaisser"), 0);
}

TEST_F(CheckoutTest, OpeningSendsTheCartAndClearsEarlierChoices) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    // Every choice set here belongs to an earlier sale and has to be gone after the opening, so
    // that it cannot slip into the next payment.
    checkout().setConsommateur(
        clients_pro::ClientProConsommateur{.id = u"cons-1"_s, .idClientPro = u"cp-1"_s});
    checkout().setOptionsPaiementSupp(u"COMPTE_PRO"_s);
    checkout().setPrintTicketToggle(false);
    checkout().setShowCashPad(true);
    runTask(checkout().openCheckout());

    const PosCheckoutState s = state();
    EXPECT_TRUE(s.isDrawerOpen);
    ASSERT_TRUE(s.order.has_value());
    EXPECT_EQ(s.order->commandeId, u"cmd-1"_s);
    EXPECT_EQ(s.preTicket->totalTtc, 2.5);
    // An empty string, not an absent value: the opening has cleared the choice.
    EXPECT_EQ(s.paiementType, u""_s);
    EXPECT_FALSE(s.showCashPad);
    // Printing comes back on with each opening, while closing the drawer leaves it as it was.
    EXPECT_TRUE(s.printTicketToggle);
    EXPECT_EQ(s.consommateur, std::nullopt);
    EXPECT_EQ(s.optionsPaiementSupp, std::nullopt);
    EXPECT_FALSE(s.isSubmitting);
    EXPECT_EQ(lastBody("/contenir/items/encaisser")["id_table"].toString(), u"c1"_s);
    // The order id comes from the answer to the first request, so the pre-bill can be asked for
    // only after the cart was accepted.
    EXPECT_EQ(lastBody("/ticket-addition/pre-addition/"),
              (QJsonObject{{"commande_id", "cmd-1"}, {"from_comptoir", true}}));
}

TEST_F(CheckoutTest, APreBillFailureKeepsTheOrderAlreadyShown) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    runTask(checkout().openCheckout());
    // The cart is accepted as cmd-2 but its pre-bill fails. The state must not pair the new order
    // with the old amounts, so cmd-1 stays until a new pre-bill has arrived.
    backend.on("POST", "/contenir/items/encaisser",
               StandInResponse::json(test::addItemsJson(u"cmd-2"_s), 201));
    backend.on("POST", "/ticket-addition/pre-addition/", StandInResponse::json(QJsonObject{}, 503));
    runTask(checkout().openCheckout());
    EXPECT_TRUE(state().isDrawerOpen);
    EXPECT_EQ(state().order->commandeId, u"cmd-1"_s);
    EXPECT_FALSE(state().isSubmitting);
    // A 503 gives a general text; the 409 further down carries a message of its own, and that
    // message is shown instead.
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutErrorToast{
                           u"Une erreur serveur est survenue. Réessaie dans un instant."_s}});

    backend.on("POST", "/ticket-addition/pre-addition/",
               StandInResponse::json(test::refusalJson("ORDER_CLOSED", "Commande clôturée"), 409));
    runTask(checkout().openCheckout());
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutErrorToast{u"Commande clôturée"_s}});
}

// The sign-out itself is the authentication notifier's; here the till only learns it happened.
TEST_F(CheckoutTest, RefusedOperatorCredentialsGiveThePinAction) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    // This code leads to the PIN action alone. An error toast beside it would make the list
    // differ.
    backend.on(
        "POST", "/contenir/items/encaisser",
        StandInResponse::json(test::refusalJson("CREDENTIALS_INVALID", "Identifiants invalides"), 403));
    runTask(checkout().openCheckout());
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutPinOperator{}});
    EXPECT_FALSE(state().isDrawerOpen);
    EXPECT_FALSE(state().isSubmitting);
}

TEST_F(CheckoutTest, OpeningWhileSubmittingDoesNothing) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    backend.on("POST", "/contenir/items/encaisser",
               StandInResponse::json(test::addItemsJson(u"cmd-1"_s), 201).withDelay(30ms));
    // The task runs up to its first wait at once, so the second opening below finds isSubmitting
    // set. It returns without a request and without queuing anything.
    QCoro::Task<> first = checkout().openCheckout();
    EXPECT_TRUE(state().isSubmitting);
    runTask(checkout().openCheckout());
    runTask(std::move(first));
    EXPECT_EQ(backend.count("POST", "/contenir/items/encaisser"), 1);
    EXPECT_TRUE(state().pendingActions.isEmpty());
}

TEST_F(CheckoutTest, SettersAndTheQueue) {
    checkout().selectPaymentMethod(u"ESPECES"_s);
    EXPECT_TRUE(state().showCashPad);
    checkout().selectPaymentMethod(u"CARTE_BANCAIRE"_s);
    // Choosing cash shows the pad, but choosing another means does not hide it again. A new
    // opening does.
    EXPECT_TRUE(state().showCashPad);
    EXPECT_EQ(state().paiementType, u"CARTE_BANCAIRE"_s);

    int published = 0;
    ProviderSubscription counting = container.listen(posCheckoutProvider, [&](const auto&) { ++published; });
    checkout().consumePendingActions();
    // Emptying a queue that is already empty publishes no state. A listener that consumes the
    // queue on each change would otherwise wake itself again and again.
    EXPECT_EQ(published, 0);
}

TEST_F(CheckoutTest, CashOnARegisterWithoutSessionAsksForOneBeforeAnyOtherCheck) {
    start(test::terminalWithOperator(kCashRegister));
    checkout().selectPaymentMethod(u"ESPECES"_s);
    // No order exists yet, which would be an error of its own. The missing cash session is
    // reported first and alone.
    runTask(checkout().valider(false));
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutOuvrirCaisseSession{}});

    // Even while a request runs.
    backend.on("POST", "/contenir/items/encaisser",
               StandInResponse::json(test::addItemsJson(u"cmd-1"_s), 201).withDelay(30ms));
    QCoro::Task<> opening = checkout().openCheckout();
    checkout().selectPaymentMethod(u"ESPECES"_s);
    // This validation meets a running request. The session check comes before the busy check, so
    // the action is queued instead of the call being ignored.
    runTask(checkout().valider(false));
    EXPECT_EQ(state().pendingActions, QList<PosCheckoutAction>{PosCheckoutOuvrirCaisseSession{}});
    // The opening is finished before the test ends, since it still works on the fixture's objects.
    runTask(std::move(opening));
    EXPECT_EQ(backend.count("POST", "/payment-sessions/"), 0);
}

TEST_F(CheckoutTest, ValidationGuards) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    runTask(checkout().valider(false));
    // An empty means is refused like one never chosen. With a real one the next guard, the missing
    // order, answers; so the means is checked before the order.
    checkout().selectPaymentMethod(QString());
    runTask(checkout().valider(false));
    checkout().selectPaymentMethod(u"CARTE_BANCAIRE"_s);
    runTask(checkout().valider(false));
    EXPECT_EQ(drain(),
              (QList<PosCheckoutAction>{PosCheckoutSelectionnezPaiement{}, PosCheckoutSelectionnezPaiement{},
                                        PosCheckoutErrorToast{u"Aucune commande à encaisser"_s}}));
    EXPECT_EQ(backend.count("POST", "/payment-sessions/"), 0);
}

TEST_F(CheckoutTest, ACardPaymentOnAPersonalAccountSendsNoTerminalAndNoReceipt) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    openWith(u"CARTE_BANCAIRE"_s);
    runTask(checkout().valider(true));

    const QJsonObject sessionBody = lastBody("/payment-sessions/");
    EXPECT_EQ(sessionBody["started_from_device_id"].toString(), u""_s);
    EXPECT_EQ(sessionBody["line_ids"].toArray(), (QJsonArray{"l1", "l2", "m1"}));
    EXPECT_EQ(sessionBody["client_pro_id"].toString(), u""_s);
    const QJsonObject payment = lastBody("/paiements/");
    EXPECT_EQ(payment["payment_session_id"].toString(), u"ps-1"_s);
    EXPECT_EQ(payment["id_resto"].toString(), u"r1"_s);
    EXPECT_EQ(payment["id_device"].toString(), u""_s);
    EXPECT_EQ(payment["send_to_kds"].toBool(), true);
    EXPECT_EQ(payment["from_staff_addition"].toBool(), false);
    // The number of fields is fixed here, so one added to or dropped from the request shows up
    // even if no line above names it.
    EXPECT_EQ(payment.keys().size(), 11);
    // Printing is on by default, yet a personal account has no terminal to print from, so no
    // receipt is asked for.
    EXPECT_EQ(backend.count("POST", "/pos/print-ticket"), 0);
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutSuccess{}});

    // The drawer closed and a new order started for the counter.
    EXPECT_FALSE(state().isDrawerOpen);
    EXPECT_EQ(state().order, std::nullopt);
    EXPECT_EQ(state().paiementType, u""_s);
    EXPECT_TRUE(cart().state().orderDraft.items.isEmpty());
    // The new draft keeps the table, so the next sale can open without choosing one again.
    EXPECT_EQ(cart().state().orderDraft.idTable, u"c1"_s);
}

// Which payments ask the server for the receipt (and the drawer), and what the queue gets.
TEST_F(CheckoutTest, TheReceiptRequestByTerminalMeansAndPrinting) {
    // One payment per row. The request, the drawer and the printing are separate columns because
    // the request can be made for the drawer alone, as in the first row.
    struct Row {
        const char* name;
        std::optional<TerminalFlags> terminal;  // none: a personal account
        QString code;
        bool print;
        bool expectRequest;
        bool expectDrawer;
        QList<PosCheckoutAction> expected;
    };
    // On the register rows, cash asks for the drawer even with printing off, while a card asks
    // only for paper: with printing off it makes no request. The last two rows make no request and
    // queue the cash action before the success.
    const QList<Row> rows{
        {"cash, terminal without drawer, printing off",
         TerminalFlags{.hasCaisse = true},
         u"ESPECES"_s,
         false,
         true,
         true,
         {PosCheckoutSuccess{}}},
        {"card on a register, printing off",
         kCashRegister,
         u"CARTE_BANCAIRE"_s,
         false,
         false,
         false,
         {PosCheckoutSuccess{}}},
        {"card on a register, printing on",
         kCashRegister,
         u"CARTE_BANCAIRE"_s,
         true,
         true,
         false,
         {PosCheckoutSuccess{}}},
        {"cash on a terminal that is no register",
         TerminalFlags{.hasCashDrawer = true},
         u"ESPECES"_s,
         false,
         false,
         false,
         {PosCheckoutEncaisserEspece{}, PosCheckoutSuccess{}}},
        {"cash on a personal account",
         std::nullopt,
         u"ESPECES"_s,
         true,
         false,
         false,
         {PosCheckoutEncaisserEspece{}, PosCheckoutSuccess{}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has a session of its own instead of the fixture's, so no count, cart or printer
        // setting carries over from the row before.
        test::CheckoutSession s;
        printing_test::LoopbackPrinter printer;
        s.receiptPrinterAt(printer.port(), row.expectDrawer, row.print);
        s.start(row.terminal ? test::terminalWithOperator(*row.terminal)
                             : test::personalAccount(u"u1"_s, u"staff-token"_s));
        SessionCaisse open;
        // Cash on a register would stop at the missing session guard. Setting one for all the rows
        // lets the payment itself be compared.
        open.id = u"sess-1"_s;
        s.container.notifier(sessionCaisseProvider).setSession(open);
        runTask(s.checkout().openCheckout());
        s.checkout().selectPaymentMethod(row.code);
        s.checkout().setPrintTicketToggle(row.print);
        runTask(s.checkout().valider(false));
        // The queue is read without draining it after the opening, so it also shows that the
        // opening queued nothing.
        EXPECT_EQ(s.state().pendingActions, row.expected) << s.state().toString().toStdString();
        // An ASSERT, because the block below reads through the last request and would have none to
        // read if the count were wrong.
        ASSERT_EQ(s.backend.count("POST", "/pos/print-ticket"), row.expectRequest ? 1 : 0);
        if (row.expectRequest) {
            const QJsonObject body = s.backend.lastRequest("POST", "/pos/print-ticket")->jsonObject();
            EXPECT_EQ(body["device_id"].toString(), u"dev-1"_s);
            EXPECT_EQ(body["kind"].toString(), u"ADDITION"_s);
            EXPECT_EQ(body["paiement_id"].toString(), u"pay-1"_s);
            EXPECT_EQ(body["open_drawer"].toBool(), row.expectDrawer);
            EXPECT_EQ(body["do_print"].toBool(), row.print);
            ASSERT_TRUE(tavik::test::waitUntil(
                [&] { return printer.connectionCount() == 1 && printer.allClosed(); }));
            // The printer settings are kept for the receipts printed without network.
            EXPECT_TRUE(s.session.prefs->contains(u"tavik.offline.cache.printer_config.r1"_s));
        }
    }
}

TEST_F(CheckoutTest, APaymentOnAccountSendsTheCustomerAndConsumer) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    openWith(u"COMPTE_PRO"_s);
    // No consumer is chosen: the payment is still sent, with both ids empty.
    runTask(checkout().valider(false));
    EXPECT_EQ(lastBody("/payment-sessions/")["client_pro_id"].toString(), u""_s);
    EXPECT_EQ(lastBody("/payment-sessions/")["consommateur_pro_id"].toString(), u""_s);

    openWith(u"COMPTE_PRO"_s);
    // Set after openWith because opening clears the consumer; the other way round the ids would be
    // empty again.
    checkout().setConsommateur(
        clients_pro::ClientProConsommateur{.id = u"cons-1"_s, .idClientPro = u"cp-1"_s});
    runTask(checkout().valider(false));
    EXPECT_EQ(lastBody("/payment-sessions/")["client_pro_id"].toString(), u"cp-1"_s);
    EXPECT_EQ(lastBody("/payment-sessions/")["consommateur_pro_id"].toString(), u"cons-1"_s);
    EXPECT_EQ(lastBody("/payment-sessions/")["payment_method"].toString(), u"COMPTE_PRO"_s);
}

TEST_F(CheckoutTest, LockedLinesOfferToCancelTheOtherPayments) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    openWith(u"CARTE_BANCAIRE"_s);
    // The list holds a number among the ids on purpose. Only the strings are kept, so ps-a, 7,
    // ps-b gives ps-a and ps-b.
    QJsonObject locked{{"code", "PAYMENT_LINES_LOCKED"},
                       {"detail", "Lignes verrouillées"},
                       {"annulation_possible", true},
                       {"payment_session_ids", QJsonArray{"ps-a", 7, "ps-b"}}};
    backend.on("POST", "/payment-sessions/", StandInResponse::json(locked, 409));
    runTask(checkout().valider(false));
    EXPECT_EQ(drain(), (QList<PosCheckoutAction>{PosCheckoutEncaissementEnCours{{u"ps-a"_s, u"ps-b"_s}}}));
    // The sale stays as it was, so it can be validated again once the other payments are
    // cancelled.
    EXPECT_TRUE(state().isDrawerOpen);
    EXPECT_TRUE(state().order.has_value());
    EXPECT_FALSE(state().isSubmitting);

    // The offer needs both the flag and at least one id. Here the flag is off, and further down
    // the list is empty; either one turns it into a plain error.
    locked["annulation_possible"] = false;
    // The answer was built from a copy of the object, so a change to it counts only once it is
    // registered again.
    backend.on("POST", "/payment-sessions/", StandInResponse::json(locked, 409));
    runTask(checkout().valider(false));
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutErrorToast{u"Lignes verrouillées"_s}});
    locked["annulation_possible"] = true;
    locked["payment_session_ids"] = QJsonArray{};
    backend.on("POST", "/payment-sessions/", StandInResponse::json(locked, 409));
    runTask(checkout().valider(false));
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutErrorToast{u"Lignes verrouillées"_s}});
}

TEST_F(CheckoutTest, ACashSaleOnATerminalWithoutPrinterNorDrawerReportsNoPrinterFault) {
    // A phone signed in as a terminal: the request is made, but nothing it asks for exists here,
    // so nothing that fails to print or to open is reported.
    test::CheckoutSession s;
    // A closed port makes the printer fail for certain, so a missing print error in the queue
    // means the failure was held back, not that none occurred.
    s.receiptPrinterAt(test::closedPrinterPort(), true, false);
    // With no flag set the receipt request is still made for cash, unlike the table row whose
    // terminal has only the drawer flag.
    s.start(test::terminalWithOperator(TerminalFlags{}));
    runTask(s.checkout().openCheckout());
    s.checkout().selectPaymentMethod(u"ESPECES"_s);
    s.checkout().setPrintTicketToggle(false);
    runTask(s.checkout().valider(false));
    EXPECT_EQ(s.backend.count("POST", "/pos/print-ticket"), 1);
    EXPECT_EQ(s.state().pendingActions,
              (QList<PosCheckoutAction>{PosCheckoutEncaisserEspece{}, PosCheckoutSuccess{}}));
}

TEST_F(CheckoutTest, AReceiptFailureAfterTheRecordedPaymentStillEndsThePayment) {
    start(test::terminalWithOperator(kCashRegister));
    openCashSession();
    // The payment is recorded before the receipt is asked for. A failure here can only be reported
    // beside the success; ending without it would invite a second payment.
    backend.on("POST", "/pos/print-ticket",
               StandInResponse::json(QJsonObject{{"detail", "Imprimante"}}, 500));
    openWith(u"CARTE_BANCAIRE"_s);
    runTask(checkout().valider(false));
    EXPECT_EQ(drain(), (QList<PosCheckoutAction>{PosCheckoutPrintError{}, PosCheckoutSuccess{}}));
    EXPECT_FALSE(state().isDrawerOpen);
    EXPECT_FALSE(state().isSubmitting);
    EXPECT_TRUE(cart().state().orderDraft.items.isEmpty());

    // A printer that cannot be reached.
    receiptPrinterAt(test::closedPrinterPort());
    // The first payment emptied the cart, so the second sale needs an item of its own.
    cart().orderAddSimpleDelta(u"p-soda"_s);
    openWith(u"CARTE_BANCAIRE"_s);
    runTask(checkout().valider(false));
    EXPECT_EQ(drain(), (QList<PosCheckoutAction>{PosCheckoutPrintError{}, PosCheckoutSuccess{}}));
    // One payment for each of the two sales: a failed receipt does not send the payment again.
    EXPECT_EQ(backend.count("POST", "/paiements/"), 2);
}

TEST_F(CheckoutTest, APaymentWithoutAnswerIsRepeatedUnderTheSameSessionAndKey) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    openWith(u"CARTE_BANCAIRE"_s);
    backend.on("POST", "/paiements/", StandInResponse::drop());
    // The client waits between attempts on the fake clock. A plain runTask would not advance it.
    runWithRetries(checkout().valider(false));
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutErrorToast{
                           u"Pas de connexion réseau. Vérifie ta connexion et réessaie."_s}});
    EXPECT_TRUE(state().isDrawerOpen);
    // Each attempt reached the server before it closed the connection.
    const int dropped = backend.count("POST", "/paiements/");
    // How many attempts are made is the client's affair; the test needs only one, and keeps the
    // number for the total further down.
    EXPECT_GE(dropped, 1);

    // A server error leaves the outcome unknown too.
    backend.on("POST", "/paiements/", StandInResponse::json(QJsonObject{}, 502));
    // The second validation, answered with a 502. Like the dropped connection it keeps the session
    // and the key for the third.
    runTask(checkout().valider(false));
    backend.on("POST", "/paiements/", StandInResponse::json(QJsonObject{{"id_paiement", "pay-1"}}, 201));
    runTask(checkout().valider(false));
    // Three validations, one payment session: the second and third did not open another.
    EXPECT_EQ(backend.count("POST", "/payment-sessions/"), 1);
    // The dropped attempts and the two answered ones carry the key kept since the first.
    ASSERT_EQ(backend.count("POST", "/paiements/"), dropped + 2);
    const QString key =
        backend.requests("POST", "/paiements/").first().jsonObject()["idempotency_key"].toString();
    // Checked on its own, because requests without a key would all compare equal to an empty one
    // in the loop.
    EXPECT_FALSE(key.isEmpty());
    for (const auto& sent : backend.requests("POST", "/paiements/")) {
        EXPECT_EQ(sent.jsonObject()["idempotency_key"].toString(), key);
        EXPECT_EQ(sent.jsonObject()["payment_session_id"].toString(), u"ps-1"_s);
    }
    // The toast of the dropped attempts was drained earlier, so these are the outcomes of the
    // second and third validations.
    EXPECT_EQ(drain(),
              (QList<PosCheckoutAction>{
                  PosCheckoutErrorToast{u"Une erreur serveur est survenue. Réessaie dans un instant."_s},
                  PosCheckoutSuccess{}}));

    // The next sale starts afresh.
    cart().orderAddSimpleDelta(u"p-soda"_s);
    openWith(u"CARTE_BANCAIRE"_s);
    runTask(checkout().valider(false));
    EXPECT_EQ(backend.count("POST", "/payment-sessions/"), 2);
    // The success ended the life of the first key. Keeping it would let a new sale pass for a
    // repeat of the old one.
    EXPECT_NE(lastBody("/paiements/")["idempotency_key"].toString(), key);
}

// Offline, a payment sent without an answer is asked again under its key, never queued as a
// second sale; once answered, nothing reaches the outbox.
TEST_F(CheckoutTest, APaymentWithoutAnswerIsNeverTakenAgainOffline) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    openWith(u"CARTE_BANCAIRE"_s);
    backend.on("POST", "/paiements/", StandInResponse::drop());
    runWithRetries(checkout().valider(false));
    drain();
    // The network is declared lost only now, after a payment has gone out without an answer. The
    // kept session and key take precedence over the offline path.
    static_cast<tavik::test::ScriptedOffline&>(container.notifier(offlineStatusProvider)).set(true);
    backend.on("POST", "/paiements/", StandInResponse::json(QJsonObject{{"id_paiement", "pay-1"}}, 201));
    // Sent to the server although the status says offline: the outcome of the first attempt is
    // known only there.
    runTask(checkout().valider(false));
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutSuccess{}});
    EXPECT_EQ(backend.count("POST", "/payment-sessions/"), 1);
    // An entry here would be replayed later as a sale of its own, beside the payment already
    // recorded.
    EXPECT_TRUE(container.read(offlineOutboxStoreProvider)->readAll().isEmpty());
}

// A drawer opened offline sends its cart when validated with the network back; when the server's
// total is not the one the guest was told, the cashier sees it before any payment.
TEST_F(CheckoutTest, ADrawerOpenedOfflineSendsItsCartOnceBackAndStopsOnAnotherTotal) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    auto& status = static_cast<tavik::test::ScriptedOffline&>(container.notifier(offlineStatusProvider));
    // Offline before the opening, so the drawer opens from the local cart: there is no order, and
    // nothing was sent.
    status.set(true);
    runTask(checkout().openCheckout());
    ASSERT_TRUE(state().isDrawerOpen);
    EXPECT_FALSE(state().order.has_value());
    EXPECT_EQ(backend.count("POST", "/contenir/items/encaisser"), 0);
    checkout().selectPaymentMethod(u"CARTE_BANCAIRE"_s);
    status.set(false);
    // The server's pre-bill says 3.0, which is not the total of the drawer opened offline.
    backend.on("POST", "/ticket-addition/pre-addition/", StandInResponse::json(test::preTicketJson(3.0)));
    // This validation sends the cart and fetches the pre-bill, then stops at the difference. Order
    // and new total are kept, no payment session is opened.
    runTask(checkout().valider(false));
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutErrorToast{
                           u"Montant mis à jour par le serveur : vérifiez-le, puis validez."_s}});
    EXPECT_EQ(state().order->commandeId, u"cmd-1"_s);
    EXPECT_EQ(state().preTicket->totalTtc, 3.0);
    EXPECT_EQ(state().paiementType, u"CARTE_BANCAIRE"_s) << "the means chosen stays";
    EXPECT_EQ(backend.count("POST", "/payment-sessions/"), 0);
    EXPECT_FALSE(state().isSubmitting);
    // The order now exists and its total has been shown, so the same call goes on to the payment.
    // The cart is not sent again: its count stays at one.
    runTask(checkout().valider(false));
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutSuccess{}});
    EXPECT_EQ(backend.count("POST", "/contenir/items/encaisser"), 1);
    EXPECT_EQ(backend.count("POST", "/paiements/"), 1);
}

// A success status whose body cannot be read may have recorded the payment: the next validation
// repeats the session and key, whatever the means and whichever step could not read its answer.
TEST_F(CheckoutTest, AnUnreadableSuccessAnswerIsRepeatedUnderTheSameSessionAndKey) {
    // The path names the step whose answer cannot be read: recording the payment, or for Tap to
    // Pay creating the intent. The session request before it is answered normally.
    const struct {
        const char* name;
        const char* code;
        const char* path;
        StandInResponse answer;
    } rows[] = {
        {"HTML under a JSON type", "CARTE_BANCAIRE", "/paiements/", StandInResponse::jsonText("<html>", 201)},
        {"JSON cut short", "CHEQUE", "/paiements/", StandInResponse::jsonText(R"({"id_paiement": "pa)", 201)},
        {"an HTML page", "CARTE_BANCAIRE", "/paiements/",
         StandInResponse::bytes("<html><body>OK</body></html>", "text/html", 201)},
        {"Tap to Pay, HTML under a JSON type", "TAP_TO_PAY", "/terminal/payment-intents",
         StandInResponse::jsonText("<html>", 201)},
        {"Tap to Pay, an HTML page", "TAP_TO_PAY", "/terminal/payment-intents",
         StandInResponse::bytes("<html>", "text/html", 201)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The counts are per row; without this the single payment session expected below would add
        // up over the rows.
        backend.clearRequests();
        start(test::personalAccount(u"u1"_s, u"staff-token"_s));
        openWith(QString::fromLatin1(row.code));
        // Set after the opening and just before the first validation, so that only this step meets
        // the unreadable answer.
        backend.on("POST", row.path, row.answer);
        runTask(checkout().valider(false));
        EXPECT_TRUE(state().isDrawerOpen);
        EXPECT_FALSE(state().isSubmitting);
        // Both steps get a readable answer for the second validation; the means of the row decides
        // which one is used.
        backend.on("POST", "/paiements/", StandInResponse::json(QJsonObject{{"id_paiement", "pay-1"}}, 201));
        backend.on("POST", "/terminal/payment-intents", StandInResponse::json(intentJson(), 201));
        runTask(checkout().valider(false));
        EXPECT_EQ(backend.count("POST", "/payment-sessions/"), 1);
        const auto sent = backend.requests("POST", QString::fromLatin1(row.path));
        // An ASSERT, since the lines below index both requests.
        ASSERT_EQ(sent.size(), 2);
        // Two absent keys would also compare equal, so the first is checked to exist.
        EXPECT_FALSE(sent[0].jsonObject()["idempotency_key"].toString().isEmpty());
        EXPECT_EQ(sent[0].jsonObject()["idempotency_key"], sent[1].jsonObject()["idempotency_key"]);
        EXPECT_EQ(sent[1].jsonObject()["payment_session_id"].toString(), u"ps-1"_s);
    }
}

TEST_F(CheckoutTest, ARefusalOrAnotherMeansStartsAfresh) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    openWith(u"CARTE_BANCAIRE"_s);
    // The four validations run as card 503, cheque 503, cheque 422, cheque 422, and their keys as
    // A, B, B, C. Another means starts a new key, a server error keeps it, a clear refusal drops
    // it. Three keys make the three payment sessions counted below.
    backend.on("POST", "/paiements/", StandInResponse::json(QJsonObject{}, 503));
    runTask(checkout().valider(false));
    // The outcome of the card payment is unknown, but a kept key belongs to its means: the cheque
    // must not be sent as a repeat of the card.
    checkout().selectPaymentMethod(u"CHEQUE"_s);
    runTask(checkout().valider(false));
    backend.on("POST", "/paiements/",
               StandInResponse::json(test::refusalJson("AMOUNT_MISMATCH", "Montant"), 422));
    runTask(checkout().valider(false));
    runTask(checkout().valider(false));
    const auto sent = backend.requests("POST", "/paiements/");
    ASSERT_EQ(sent.size(), 4);
    EXPECT_NE(sent[0].jsonObject()["idempotency_key"], sent[1].jsonObject()["idempotency_key"]);
    EXPECT_EQ(sent[1].jsonObject()["idempotency_key"], sent[2].jsonObject()["idempotency_key"]);
    EXPECT_NE(sent[2].jsonObject()["idempotency_key"], sent[3].jsonObject()["idempotency_key"]);
    EXPECT_EQ(backend.count("POST", "/payment-sessions/"), 3);
    // The refusal is the last thing queued, and it arrives as a plain error toast.
    EXPECT_TRUE(std::holds_alternative<PosCheckoutErrorToast>(state().pendingActions.last()));
    EXPECT_FALSE(state().isSubmitting);
}

// The answer of the intent step. Its session id matches the ps-1 that the payment session answer
// gives, and its ids and amount come back unchanged in the queued action.
QJsonObject intentJson() {
    return QJsonObject{{"payment_session_id", "ps-1"},
                       {"payment_intent_id", "pi-1"},
                       {"client_secret", "pi-1_secret"},
                       {"amount", 250.0},
                       {"currency", "eur"}};
}

TEST_F(CheckoutTest, TapToPayIsPreparedThenCompleted) {
    start(test::terminalWithOperator(kCashRegister));
    backend.on("POST", "/terminal/payment-intents", StandInResponse::json(intentJson(), 201));
    openWith(u"TAP_TO_PAY"_s);
    // A consumer is chosen but the means is not on account, so the payment session is expected
    // with an empty customer id.
    checkout().setConsommateur(
        clients_pro::ClientProConsommateur{.id = u"cons-1"_s, .idClientPro = u"cp-1"_s});
    runTask(checkout().valider(true));
    // Validating only prepares the payment. Nothing is recorded here; the queued action hands over
    // what is needed to take the card.
    EXPECT_EQ(backend.count("POST", "/paiements/"), 0);
    const QJsonObject sessionBody = lastBody("/payment-sessions/");
    EXPECT_EQ(sessionBody["payment_method"].toString(), u"TAP_TO_PAY"_s);
    EXPECT_EQ(sessionBody["started_from_device_id"].toString(), u"dev-1"_s);
    EXPECT_EQ(sessionBody["client_pro_id"].toString(), u""_s);
    EXPECT_EQ(lastBody("/terminal/payment-intents")["payment_session_id"].toString(), u"ps-1"_s);
    EXPECT_EQ(drain(), (QList<PosCheckoutAction>{PosCheckoutTapToPay{u"ps-1"_s, u"pi-1"_s, u"pi-1_secret"_s,
                                                                     250, true, u"dev-1"_s}}));
    // The sale is not finished, so the drawer and its order stay until completeTapToPay is called.
    EXPECT_TRUE(state().isDrawerOpen);
    EXPECT_FALSE(state().isSubmitting);

    // With printing off, a payment that is not cash asks this register for no receipt, which
    // leaves the success as the only action.
    checkout().setPrintTicketToggle(false);
    runTask(checkout().completeTapToPay(u"pay-9"_s));
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutSuccess{}});
    EXPECT_FALSE(state().isDrawerOpen);
}

TEST_F(CheckoutTest, TapToPayRepeatsItsIntentKeyAfterAFailureWithoutAnswer) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    // A 504 leaves it unknown whether the intent exists. The second validation must repeat the
    // same key, so that the server can recognise it.
    backend.on("POST", "/terminal/payment-intents", StandInResponse::json(QJsonObject{}, 504));
    openWith(u"TAP_TO_PAY"_s);
    runTask(checkout().valider(false));
    backend.on("POST", "/terminal/payment-intents", StandInResponse::json(intentJson(), 201));
    runTask(checkout().valider(false));
    const auto sent = backend.requests("POST", "/terminal/payment-intents");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].jsonObject()["idempotency_key"], sent[1].jsonObject()["idempotency_key"]);
    EXPECT_EQ(backend.count("POST", "/payment-sessions/"), 1);
    const QList<PosCheckoutAction> actions = drain();
    // The first action is the error of the 504, the second the prepared payment.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_TRUE(std::holds_alternative<PosCheckoutTapToPay>(actions[1]));
    // A personal account gives no device id at all in the action, whereas the request bodies carry
    // an empty string.
    EXPECT_EQ(std::get<PosCheckoutTapToPay>(actions[1]).deviceId, std::nullopt);
}

TEST_F(CheckoutTest, ACompletionWhoseReceiptFailsStillEndsThePayment) {
    start(test::terminalWithOperator(kCashRegister));
    backend.on("POST", "/pos/print-ticket", StandInResponse::json(QJsonObject{}, 503));
    openWith(u"TAP_TO_PAY"_s);
    // Called without a validation before it: completing needs only the payment id and the open
    // drawer. Printing is on by default, so the receipt is asked for and fails.
    runTask(checkout().completeTapToPay(u"pay-9"_s));
    EXPECT_EQ(drain(), (QList<PosCheckoutAction>{PosCheckoutPrintError{}, PosCheckoutSuccess{}}));
    EXPECT_FALSE(state().isDrawerOpen);
    EXPECT_TRUE(cart().state().orderDraft.items.isEmpty());
}

TEST_F(CheckoutTest, CancellingStopsAtTheFirstRefusal) {
    // The first cancellation succeeds and the second is refused. The wildcard lets one sequence
    // serve the paths of different sessions.
    backend.onSequence("PATCH", "/payment-sessions/*/cancel",
                       {StandInResponse::json(QJsonObject{}),
                        StandInResponse::json(test::refusalJson("ALREADY_PAID", "Déjà payé"), 409)});
    // Returns the refusal, or null when every session was cancelled. The ids are handled one after
    // the other, in the order given.
    const std::shared_ptr<const AppException> refusal =
        runTask(checkout().annulerEncaissementsEnCours({u"a"_s, u"b"_s, u"c"_s}));
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->kind(), AppErrorKind::conflict);
    EXPECT_EQ(refusal->code(), u"ALREADY_PAID"_s);
    const auto sent = backend.requests("PATCH", "/payment-sessions/*/cancel");
    // Two requests for three ids: c was not tried after b was refused, and a stays cancelled.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].jsonObject(), (QJsonObject{{"payment_session_id", "a"},
                                                 {"reason", "Encaissement en cours annulé depuis le POS"}}));
    EXPECT_EQ(sent[1].jsonObject()["payment_session_id"].toString(), u"b"_s);
    // The caller learns of the refusal from the return value, so nothing is queued that would show
    // it twice.
    EXPECT_TRUE(state().pendingActions.isEmpty());

    backend.on("PATCH", "/payment-sessions/*/cancel", StandInResponse::json(QJsonObject{}));
    EXPECT_EQ(runTask(checkout().annulerEncaissementsEnCours({u"d"_s, u"e"_s})), nullptr);
}

TEST_F(CheckoutTest, ClosingTheDrawerKeepsPrintingAndTheQueue) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    runTask(checkout().openCheckout());
    checkout().setPrintTicketToggle(false);
    runTask(checkout().valider(false));  // no means chosen: one action queued
    runTask(checkout().closeDrawer());
    EXPECT_FALSE(state().isDrawerOpen);
    EXPECT_EQ(state().order, std::nullopt);
    // Closing resets the sale but neither the printing choice nor the queue, where the action of
    // the validation above still waits.
    EXPECT_FALSE(state().printTicketToggle);
    EXPECT_EQ(state().pendingActions.size(), 1);
    // The cart held by the server is deleted, while the item stays in the local draft, so the
    // order can be opened again.
    EXPECT_EQ(backend.count("DELETE", "/contenir/items/panier_serveur"), 1);
    EXPECT_EQ(cart().state().orderDraft.items.size(), 1);
}

TEST_F(CheckoutTest, RefreshingThePreBillReplacesItOnly) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    // There is no order to ask a pre-bill for yet, so the call returns without a request.
    runTask(checkout().refreshPreTicket());
    EXPECT_EQ(backend.count("POST", "/ticket-addition/pre-addition/"), 0);
    openWith(u"ESPECES"_s);
    backend.on("POST", "/ticket-addition/pre-addition/", StandInResponse::json(test::preTicketJson(2.0)));
    // Only the pre-bill is replaced. A full opening would have cleared the means of payment, which
    // has to stay.
    runTask(checkout().refreshPreTicket());
    EXPECT_EQ(state().preTicket->totalTtc, 2.0);
    EXPECT_EQ(state().paiementType, u"ESPECES"_s);
    backend.on("POST", "/ticket-addition/pre-addition/", StandInResponse::json(QJsonObject{}, 500));
    runTask(checkout().refreshPreTicket());
    // A failed refresh keeps the last known total and queues no error: the amount shown remains
    // the 2.0 of the refresh before.
    EXPECT_EQ(state().preTicket->totalTtc, 2.0);
    EXPECT_TRUE(state().pendingActions.isEmpty());
}

}  // namespace
}  // namespace tavik::pos
