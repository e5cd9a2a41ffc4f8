// The payment screens of the till: the desktop drawer, the phone payment sheet, the checkout's
// reactions (toasts, sheets, the payment in progress, Tap to Pay) and a sale through the drawer.

#include "core/offline/offline_providers.h"
#include "core/printing/loopback_printer.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/pos/checkout_test_support.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/pages/prise_cmd_pos_mobile_page.h"
#include "features/staff/pos/sheets/pos_checkout_actions.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/payment_drawer.h"
#include "features/staff/pos/widgets/payment_panel.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "platform/async/launch.h"
#include "platform/terminal/card_terminal_sdk_provider.h"
#include "platform/terminal/simulated_card_terminal.h"
#include "pos_screen_fixture.h"
#include "shared/components/kit_button.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/payment/cash_payment_pad.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::pos::test {
namespace {

using namespace std::chrono_literals;
using tavik::test::click;
using tavik::test::clickText;
using tavik::test::findByName;
using tavik::test::findByText;
using tavik::test::StandInResponse;
using tavik::test::waitUntil;

// The connectivity the test says.
class SettableOffline : public OfflineStatusController {
  public:
    SettableOffline() : OfflineStatusController([](Ref&) { return QUrl(); }) {}
    bool build(Ref&) override { return false; }
    void set(bool offline) { setState(offline); }
};

// A checkout whose state the test gives; its methods are the real ones.
class GivenPaymentCheckout : public PosCheckoutNotifier {
  public:
    PosCheckoutState build(Ref&) override { return {}; }
    void give(PosCheckoutState state) { setState(std::move(state)); }
};

PreTicket preTicketOf(double total, double deposit = 0) {
    PreTicket ticket;
    ticket.numeroCommande = QStringLiteral("C-12");
    ticket.totalTtc = total;
    ticket.depositCredit = deposit;
    return ticket;
}

class PaymentScreensTest : public PosScreenTest {
  protected:
    void start(bool givenCheckout = true, bool simulatedReader = false, std::vector<Override> extra = {}) {
        extra.push_back(
            offlineStatusProvider.overrideWith([] { return std::make_shared<SettableOffline>(); }));
        if (simulatedReader) {
            extra.push_back(
                cardTerminalSdkProvider.overrideWithValue(std::shared_ptr<CardTerminalSdk>(reader)));
        }
        if (givenCheckout) {
            extra.push_back(
                posCheckoutProvider.overrideWith([] { return std::make_shared<GivenPaymentCheckout>(); }));
        }
        startSession(QStringLiteral("r1"), std::move(extra));
        serve(QStringLiteral("c1"));
    }
    void signIn(AuthState state) {
        static_cast<SettableAuthNotifier&>(container->notifier(authNotifierProvider)).set(std::move(state));
    }
    void give(PosCheckoutState state) {
        static_cast<GivenPaymentCheckout&>(container->notifier(posCheckoutProvider)).give(std::move(state));
        tavik::test::flushEvents();
    }
    void setOffline(bool offline) {
        static_cast<SettableOffline&>(container->notifier(offlineStatusProvider)).set(offline);
        tavik::test::flushEvents();
    }
    PosCheckoutState openState(double total, double deposit = 0) {
        PosCheckoutState state;
        state.isDrawerOpen = true;
        state.preTicket = preTicketOf(total, deposit);
        state.paiementType = QString();
        return state;
    }
    PosPage* showDesktop() { return static_cast<PosPage*>(show(new PosPage(scope()), {1440, 900})); }
    PaymentPanel* drawerPanel(PosPage* page) { return page->paymentDrawer()->panel(); }
    const PosCheckoutState& checkoutState() { return container->notifier(posCheckoutProvider).state(); }

    // A water in the cart of counter 1, then "Encaisser maintenant": the drawer's panel.
    PaymentPanel* openDrawerOnAWater() {
        serve(QStringLiteral("c1"));
        cart().setCatalog(json::readList(jsonOf(screensCatalogJson()), &CategoryWithProducts::fromJson));
        cart().orderAddSimpleDelta(QStringLiteral("p-eau"));
        cart().orderBuildPreviewFromCache();
        PosPage* page = showDesktop();
        if (!clickText(page->cartZone(), QStringLiteral("Encaisser maintenant")) ||
            !waitUntil([&] { return page->paymentDrawer()->isVisible(); })) {
            return nullptr;
        }
        return drawerPanel(page);
    }

    // The server's answers to a sale on counter 1.
    void answerTheSale() {
        backend.on("POST", "/contenir/items/encaisser",
                   StandInResponse::json(addItemsJson(QStringLiteral("cmd-1")), 201));
        backend.on("POST", "/ticket-addition/pre-addition/", StandInResponse::json(preTicketJson(2.5)));
        backend.on("POST", "/payment-sessions/",
                   StandInResponse::json(
                       QJsonObject{{"id", "ps-1"}, {"id_commande", "cmd-1"}, {"id_table", "c1"}}, 201));
        backend.on("POST", "/paiements/", StandInResponse::json(QJsonObject{{"id_paiement", "pay-1"}}, 201));
        backend.on("POST", "/contenir/items/init", StandInResponse::json(QJsonObject{}));
    }

    std::shared_ptr<SimulatedCardTerminal> reader = std::make_shared<SimulatedCardTerminal>();
};

TEST_F(PaymentScreensTest, TheDrawerShowsTheNetAfterADepositAndTheChosenMeans) {
    start();
    PosPage* page = showDesktop();
    EXPECT_FALSE(page->paymentDrawer()->isVisible());
    PosCheckoutState state = openState(48, 10);
    state.paiementType = QStringLiteral("VIREMENT");
    give(state);
    ASSERT_TRUE(page->paymentDrawer()->isVisible());
    const QPointer<PaymentPanel> panel = drawerPanel(page);
    EXPECT_TRUE(panel->amount()->showsNetLabel());
    EXPECT_EQ(panel->amount()->amountText(), QStringLiteral("38,00 €"));
    EXPECT_TRUE(panel->depositNotice()->isVisible());
    EXPECT_EQ(panel->depositNotice()->headline(), QStringLiteral("Acompte de réservation : 10,00 €"));
    EXPECT_TRUE(panel->card(QStringLiteral("AUTRE"))->isChosen());
    for (const char* code : {"CARTE_BANCAIRE", "ESPECES", "TICKET_RESTAURANT"}) {
        EXPECT_FALSE(panel->card(QString::fromLatin1(code))->isChosen()) << code;
    }
    EXPECT_FALSE(panel->card(QStringLiteral("TAP_TO_PAY"))->isVisible()) << "no Tap to Pay on the desktop";
    ASSERT_TRUE(panel->cashPad());
    EXPECT_DOUBLE_EQ(panel->cashPad()->netToPay(), 38);
    EXPECT_FALSE(panel->printRow()->isVisible()) << "a personal account never sees the print switch";
    ASSERT_EQ(panel->validationButtons().size(), 2);
    EXPECT_EQ(panel->validationButtons()[0]->fullText(), QStringLiteral("Valider et envoyer au KDS"));
    snapshot(QStringLiteral("pos_payment_drawer_deposit_1440"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get(), {{1440, 900}, {1280, 800}}));
    // On a laptop's screen both buttons show without scrolling the drawer.
    window->resize(1280, 800);
    tavik::test::flushEvents();
    ASSERT_TRUE(panel) << "panel went while the events ran";
    for (KitButton* button : panel->validationButtons()) {
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << button->fullText().toStdString();
    }

    // A deposit covering the whole total is not deducted, but still told.
    give(openState(30, 45));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    EXPECT_FALSE(panel->amount()->showsNetLabel());
    EXPECT_EQ(panel->amount()->amountText(), QStringLiteral("30,00 €"));
    EXPECT_TRUE(panel->depositNotice()->isVisible());
    // No pre-bill: 0,00 € and no notice.
    PosCheckoutState bare;
    bare.isDrawerOpen = true;
    give(bare);
    EXPECT_EQ(panel->amount()->amountText(), QStringLiteral("0,00 €"));
    EXPECT_FALSE(panel->depositNotice()->isVisible());

    // Choosing "Espèces" goes to the checkout; the cross closes the drawer.
    click(panel->card(QStringLiteral("ESPECES")));
    EXPECT_EQ(checkoutState().paiementType, QStringLiteral("ESPECES"));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    EXPECT_TRUE(panel->card(QStringLiteral("ESPECES"))->isChosen());
    click(findByName(panel, QStringLiteral("paymentDrawerClose")));
    ASSERT_TRUE(waitUntil([&] { return !checkoutState().isDrawerOpen; }));
    EXPECT_FALSE(page->paymentDrawer()->isVisible());
}

TEST_F(PaymentScreensTest, OfflineTheDrawerOffersOnlyTheOfflineSale) {
    start();
    PosPage* page = showDesktop();
    signIn(terminalWithOperator({.hasReceiptPrinter = true}));
    give(openState(12.5));
    const QPointer<PaymentPanel> panel = drawerPanel(page);
    EXPECT_TRUE(panel->printRow()->isVisible());
    EXPECT_TRUE(panel->printSwitch()->isChecked()) << "the desktop keeps printing on";
    EXPECT_FALSE(findByName(panel, QStringLiteral("offlineDrawerBanner"))->isVisible());
    setOffline(true);
    EXPECT_TRUE(findByName(panel, QStringLiteral("offlineDrawerBanner"))->isVisible());
    ASSERT_EQ(panel->validationButtons().size(), 1);
    EXPECT_EQ(panel->validationButtons()[0]->fullText(), QStringLiteral("Encaisser et servir"));
    snapshot(QStringLiteral("pos_payment_drawer_offline_1440"));
    setOffline(false);
    EXPECT_EQ(panel->validationButtons().size(), 2);
    // While a validation runs both buttons show the ring and ignore taps.
    PosCheckoutState busy = openState(12.5);
    busy.isSubmitting = true;
    give(busy);
    ASSERT_TRUE(panel) << "panel went while the events ran";
    for (KitButton* button : panel->validationButtons()) {
        EXPECT_TRUE(button->isBusy());
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(PaymentScreensTest, ThePhoneOpensOnePaymentSheetWithPrintingOffAndTheCashHelp) {
    start();
    signIn(terminalWithOperator({.hasReceiptPrinter = true}));
    auto* page = static_cast<PriseCmdPosMobilePage*>(show(new PriseCmdPosMobilePage(scope()), {390, 844}));
    auto& given = static_cast<GivenPaymentCheckout&>(container->notifier(posCheckoutProvider));
    given.give(openState(48, 10));
    PosCheckoutState again = openState(48, 10);
    again.paiementType = QStringLiteral("ESPECES");
    given.give(again);
    ASSERT_TRUE(waitForModal(QStringLiteral("encaissementSheet")));
    EXPECT_EQ(TavikModalOverlay::openIn(window.get()).size(), 1) << "one payment sheet only";
    const QPointer panel = page->paymentSheet()->findChild<PaymentPanel*>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitUntil([&] { return !checkoutState().printTicketToggle; }))
        << "printing starts off on the phone";
    ASSERT_TRUE(panel) << "panel went while the events ran";
    EXPECT_FALSE(panel->printSwitch()->isChecked());
    EXPECT_TRUE(panel->printRow()->isVisible());
    EXPECT_EQ(panel->amount()->amountText(), QStringLiteral("38,00 €"));
    EXPECT_FALSE(panel->cashPad()) << "the cash help starts closed";
    EXPECT_FALSE(panel->card(QStringLiteral("TAP_TO_PAY"))->isVisible());

    click(panel->card(QStringLiteral("ESPECES")));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    ASSERT_TRUE(panel->cashPad());
    EXPECT_TRUE(checkoutState().showCashPad);
    snapshot(QStringLiteral("pos_phone_payment_sheet_390"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get(), {{390, 844}}));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    click(panel->card(QStringLiteral("CARTE_BANCAIRE")));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    EXPECT_TRUE(panel->cashPad()) << "another means leaves the pad shown";
    click(findByName(panel, QStringLiteral("cashHelpToggle")));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    EXPECT_FALSE(panel->cashPad());
    EXPECT_EQ(checkoutState().paiementType, QStringLiteral("CARTE_BANCAIRE"));

    // The checkout closing by itself closes the sheet without closing the checkout again.
    const int deletesBefore = backend.count("DELETE", "/contenir/items/panier_serveur");
    PosCheckoutState closed;
    give(closed);
    ASSERT_TRUE(waitUntil([&] { return TavikModalOverlay::openIn(window.get()).isEmpty(); }));
    tavik::test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("DELETE", "/contenir/items/panier_serveur"), deletesBefore);

    // Dismissed by the user, the sheet closes the checkout.
    give(openState(12));
    ASSERT_TRUE(waitForModal(QStringLiteral("encaissementSheet")));
    tavik::test::pressKey(page->paymentSheet(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !checkoutState().isDrawerOpen; }));
    EXPECT_FALSE(page->paymentSheet());
}

TEST_F(PaymentScreensTest, QueuedReactionsShowInOrderOnceAndStopWithThePage) {
    start();
    const ProviderSubscription held = container->listen(posCheckoutProvider, [](const PosCheckoutState&) {});
    PosPage* page = showDesktop();
    PosCheckoutState state;
    state.pendingActions = {PosCheckoutPrintError{}, PosCheckoutSuccess{}, PosCheckoutPinOperator{}};
    give(state);
    ASSERT_TRUE(waitUntil([&] { return checkoutState().pendingActions.isEmpty(); }));
    tavik::test::flushEvents();
    EXPECT_EQ(toastTitles(),
              (QStringList{QStringLiteral("Erreur de connexion | Une erreur est survenue à la connexion avec "
                                          "l'imprimante/caisse"),
                           QStringLiteral("Paiement validé | La commande a été encaissée.")}));

    // A page gone before the drain leaves the queue for a later pass.
    delete page;
    PosCheckoutState kept;
    kept.pendingActions = {PosCheckoutOfflineSaved{}};
    give(kept);
    drainPosCheckoutActions(nullptr, scope(), kept.pendingActions);
    EXPECT_EQ(checkoutState().pendingActions, kept.pendingActions);
}

TEST_F(PaymentScreensTest, ACardSaleWithPrintingOffSendsNoPrintRequest) {
    start(false);
    answerTheSale();
    signIn(terminalWithOperator({.hasReceiptPrinter = true}));
    const QPointer<PaymentPanel> panel = openDrawerOnAWater();
    ASSERT_TRUE(panel);
    click(panel->printSwitch());
    EXPECT_FALSE(checkoutState().printTicketToggle);
    ASSERT_TRUE(panel) << "panel went while the events ran";
    click(panel->card(QStringLiteral("CARTE_BANCAIRE")));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    click(panel->validationButtons()[1]);
    ASSERT_TRUE(waitUntil([&] { return !checkoutState().isDrawerOpen; }));
    // The confirmation shows on the screen or waits as a toast: either ends the wait.
    ASSERT_TRUE(waitUntil([&] {
        return !tavik::test::findAllByText(window.get(), QStringLiteral("Paiement validé"),
                                           tavik::test::TextMatch::Contains)
                    .isEmpty() ||
               toastTitles().contains(QStringLiteral("Paiement validé | La commande a été encaissée."));
    }));
    EXPECT_EQ(backend.count("POST", "/pos/print-ticket"), 0);
    const QJsonObject paid =
        QJsonDocument::fromJson(backend.lastRequest("POST", "/paiements/")->body).object();
    EXPECT_EQ(paid["send_to_kds"].toBool(), false) << "served at once";
}

TEST_F(PaymentScreensTest, ADiscountFromTheDrawerShowsTheDiscountedTotal) {
    start(false);
    answerTheSale();
    backend.on("GET", "/contenir/shared-addition-details/",
               StandInResponse::json(QJsonObject{
                   {"total", "2.50"},
                   {"sections",
                    QJsonArray{QJsonObject{{"client_nom", "Comptoir"},
                                           {"items", QJsonArray{QJsonObject{{"ligne_id", "l1"},
                                                                            {"produit_nom", "Eau"},
                                                                            {"unit_price", "2.50"}}}}}}}}));
    backend.on("POST", "/remises/", StandInResponse::json(QJsonObject{{"id", "rm-1"}}, 201));
    const QPointer<PaymentPanel> panel = openDrawerOnAWater();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->amount()->amountText(), QStringLiteral("2,50 €"));
    // Once the discount is recorded, the pre-bill the server gives is the discounted one.
    backend.on("POST", "/ticket-addition/pre-addition/", StandInResponse::json(preTicketJson(2.25)));
    click(findByName<QWidget>(panel, QStringLiteral("paymentRemiseButton")));
    const QPointer<QWidget> choice = waitForModal(QStringLiteral("remiseOptionSheet"));
    ASSERT_TRUE(choice);
    // The dialog's layout is guarded with the bill's sheets; the desktop till has no phone width.
    snapshot(QStringLiteral("pos_payment_remise_choice_1440"));
    ASSERT_TRUE(clickText(choice, QStringLiteral("Créer une remise")));
    const QPointer<QWidget> sheet = waitForModal(QStringLiteral("createRemiseSheet"));
    ASSERT_TRUE(sheet);
    // A counter order's lines, on the current counter.
    ASSERT_TRUE(backend.waitForRequests("GET", "/contenir/shared-addition-details/", 1));
    const auto* lines = backend.lastRequest("GET", "/contenir/shared-addition-details/");
    EXPECT_EQ(lines->queryItem(QStringLiteral("commande_id")), QStringLiteral("cmd-1"));
    EXPECT_EQ(lines->queryItem(QStringLiteral("from_comptoir")), QStringLiteral("true"));
    EXPECT_EQ(lines->queryItem(QStringLiteral("id_table")), QStringLiteral("c1"));
    findByName<QLineEdit>(sheet, QStringLiteral("remiseNom"))->setText(QStringLiteral("Fidélité"));
    findByName<QLineEdit>(sheet, QStringLiteral("remiseMotif"))->setText(QStringLiteral("Habitué"));
    findByName<QLineEdit>(sheet, QStringLiteral("remiseValeur"))->setText(QStringLiteral("10"));
    const int preBills = backend.count("POST", "/ticket-addition/pre-addition/");
    ASSERT_TRUE(clickText(sheet, QStringLiteral("Créer")));
    ASSERT_TRUE(waitUntil([&] { return panel && panel->amount()->amountText() == QStringLiteral("2,25 €"); }))
        << panel->amount()->amountText().toStdString();
    EXPECT_EQ(topModal(), nullptr) << "the choice closes with the creation sheet";
    EXPECT_EQ(backend.count("POST", "/ticket-addition/pre-addition/"), preBills + 1);
    const QJsonObject sent = QJsonDocument::fromJson(backend.lastRequest("POST", "/remises/")->body).object();
    EXPECT_EQ(sent["id_commande"].toString(), QStringLiteral("cmd-1"));
    EXPECT_EQ(sent["scope"].toString(), QStringLiteral("COMMANDE"));
    EXPECT_EQ(sent["taux"].toDouble(), 10.0);
}

TEST_F(PaymentScreensTest, LockedLinesAskToCancelThePaymentInProgressAndWordARefusal) {
    start(false);
    answerTheSale();
    backend.on("POST", "/payment-sessions/",
               StandInResponse::json(QJsonObject{{"code", "PAYMENT_LINES_LOCKED"},
                                                 {"detail", "Lignes verrouillées"},
                                                 {"annulation_possible", true},
                                                 {"payment_session_ids", QJsonArray{"ps-a", "ps-b"}}},
                                     409));
    backend.on("PATCH", "/payment-sessions/ps-a/cancel", StandInResponse::json(QJsonObject{}));
    backend.on("PATCH", "/payment-sessions/ps-b/cancel",
               StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403));
    const QPointer<PaymentPanel> panel = openDrawerOnAWater();
    ASSERT_TRUE(panel);
    click(panel->card(QStringLiteral("CARTE_BANCAIRE")));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    click(panel->validationButtons()[0]);
    const QPointer<QWidget> dialog = waitForModal(QStringLiteral("confirmDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(tavik::test::waitForText(dialog, QStringLiteral("Encaissement déjà en cours")));
    snapshot(QStringLiteral("pos_payment_in_progress_1440"));
    ASSERT_TRUE(clickText(dialog, QStringLiteral("Annuler l'encaissement")));
    ASSERT_TRUE(waitUntil([&] {
        return toastTitles().contains(
            QStringLiteral("Annulation impossible | Seule la personne qui a lancé cet "
                           "encaissement, ou un responsable, peut l'annuler."));
    })) << toastTitles().join(u'\n').toStdString();
    EXPECT_EQ(backend.count("PATCH", "/payment-sessions/ps-a/cancel"), 1);
    EXPECT_EQ(backend.count("PATCH", "/payment-sessions/ps-b/cancel"), 1);
    EXPECT_TRUE(checkoutState().isDrawerOpen) << "nothing is validated again by itself";
}

TEST_F(PaymentScreensTest, ATapToPayFlowEndsInAToastByItsResult) {
    start(true, true);
    backend.on("POST", "/terminal/connection-token",
               StandInResponse::json(QJsonObject{{"secret", "tok_1"}, {"location_id", "tml_loc"}}));
    backend.on("PATCH", "/payment-sessions/ps-1/cancel", StandInResponse::json(QJsonObject{}));
    backend.on("GET", "/terminal/restos/r1/settings", StandInResponse::json(QJsonObject{}));
    reader->collectMode = SimulatedCardTerminal::CollectMode::WaitForCard;
    showDesktop();
    PosCheckoutState state;
    state.pendingActions = {PosCheckoutTapToPay{QStringLiteral("ps-1"), QStringLiteral("pi_1"),
                                                QStringLiteral("pi_1_secret"), 1250, true, std::nullopt}};
    give(state);
    const QPointer<QWidget> dialog = waitForModal(QStringLiteral("tapToPaySheet"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return reader->isWaitingForCard(); }));
    ASSERT_TRUE(clickText(dialog, QStringLiteral("Annuler")));
    ASSERT_TRUE(waitUntil(
        [&] { return toastTitles().contains(QStringLiteral("Paiement annulé | Aucun débit effectué.")); }));

    reader->collectMode = SimulatedCardTerminal::CollectMode::Fail;
    reader->collectError =
        TerminalSdkException(QStringLiteral("declinedByReader"), QStringLiteral("Refusée"));
    give(state);
    ASSERT_TRUE(waitUntil([&] {
        return toastTitles().contains(QStringLiteral("Tap to Pay | Carte refusée. Essayez une autre carte."));
    })) << toastTitles().join(u'\n').toStdString();
}

}  // namespace
}  // namespace tavik::pos::test
