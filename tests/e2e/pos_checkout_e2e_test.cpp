// Taking payments at the counter against the demo back-end, as the cashier on the counter's
// register does it: in the session open since the morning, a sale paid in cash (receipt and drawer on
// the register's printer), another by card without a receipt, a float added and the cash of a
// sale taken on the room tablet deposited, then the session closed with its Z ticket.

#include "core/printing/loopback_printer.h"
#include "core/state/session_caisse_provider.h"
#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "e2e/tablet_cash_waiting.h"
#include "features/staff/pos/state/cloture_caisse_notifier.h"
#include "features/staff/pos/state/cloture_caisse_providers.h"
#include "features/staff/pos/state/mouvement_caisse_form_controller.h"
#include "features/staff/pos/state/ouvrir_caisse_session_notifier.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_on_load_orchestrator.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLabel>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace tavik::pos;

// The till page shown by the application performs the checkout's reactions: the queue empties
// and the toast with `title` shows.
bool toastShown(ProviderContainer& c, const QString& title) {
    return test::waitUntil(
        [&] {
            if (!c.read(posCheckoutProvider).pendingActions.isEmpty()) {
                return false;
            }
            for (const ToastConfig& toast : c.read(toastNotifierProvider)) {
                if (toast.title == title) {
                    return true;
                }
            }
            return false;
        },
        10s);
}

TEST(PosCheckoutE2e, TheCashierSellsInCashAndByCardThenClosesTheRegister) {
    DemoApp demo;
    printing_test::LoopbackPrinter printer;
    demo.giveCounterRegisterAPrinter(printer.port());
    ASSERT_TRUE(demo.unlockTerminal(QStringLiteral("CAISSE-HALLES"), QStringLiteral("comptoir-halles-2026"),
                                    QStringLiteral("432100")));
    ProviderContainer& c = demo.container();
    ASSERT_EQ(test::runTask(c.read(posOnLoadOrchestratorProvider)->run(), 10s), PosOnLoadOutcome::ready);
    ProviderSubscription drawer = c.listen(posCheckoutProvider, [](const auto&) {});
    ProviderSubscription openingSheet = c.listen(ouvrirCaisseSessionNotifierProvider, [](const auto&) {});
    PosCheckoutNotifier& checkout = c.notifier(posCheckoutProvider);
    PosCartNotifier& cart = c.notifier(posCartProvider);

    // Two coffees paid in cash into the session open since the morning with its float of 150.
    ASSERT_TRUE(test::waitUntil([&] { return c.read(sessionCaisseProvider).has_value(); }, 10s));
    cart.orderAddSimpleDelta(QStringLiteral("prod-cafe"));
    cart.orderAddSimpleDelta(QStringLiteral("prod-cafe"));
    test::runTask(checkout.openCheckout(), 10s);
    ASSERT_TRUE(checkout.state().isDrawerOpen) << checkout.state().toString().toStdString();
    EXPECT_EQ(checkout.state().preTicket->restoNom, QStringLiteral("Le Bistrot des Halles"));
    EXPECT_DOUBLE_EQ(checkout.state().preTicket->totalTtc, 4.4);
    checkout.selectPaymentMethod(QStringLiteral("ESPECES"));
    test::runTask(checkout.valider(false), 10s);
    EXPECT_TRUE(toastShown(c, QStringLiteral("Paiement validé")));
    ASSERT_TRUE(test::waitUntil([&] { return printer.connectionCount() == 1 && printer.allClosed(); }, 10s));
    const QByteArray receipt = printer.connection(0).bytes;
    EXPECT_TRUE(receipt.startsWith(QByteArray::fromHex("1b7000"))) << receipt.left(8).toHex().toStdString();
    EXPECT_TRUE(receipt.contains("Bistrot des Halles"));
    EXPECT_FALSE(checkout.state().isDrawerOpen);
    EXPECT_TRUE(cart.state().orderDraft.items.isEmpty());

    // A coffee paid by card, without a receipt.
    cart.orderAddSimpleDelta(QStringLiteral("prod-cafe"));
    test::runTask(checkout.openCheckout(), 10s);
    checkout.selectPaymentMethod(QStringLiteral("CARTE_BANCAIRE"));
    checkout.setPrintTicketToggle(false);
    test::runTask(checkout.valider(true), 10s);
    EXPECT_TRUE(test::waitUntil([&] { return checkout.state().pendingActions.isEmpty(); }, 10s));
    EXPECT_FALSE(checkout.state().isDrawerOpen);
    test::runEventsFor(50ms);
    EXPECT_EQ(printer.connectionCount(), 1);

    // The cash of the sale: only the coffees paid in cash are in the drawer, beside the seed's
    // 4,00 € taken in cash at this register this morning (C-1042).
    ProviderSubscription recap = c.listen(soldeTiroirReleveProvider, [](const auto&) {});
    std::optional<SoldeTiroirReleve> solde = test::runTask(c.future(soldeTiroirReleveProvider), 10s);
    ASSERT_TRUE(solde.has_value());
    EXPECT_DOUBLE_EQ(solde->solde, 158.4);

    // A float added kicks the drawer; the tablet's cash sale is deposited.
    ProviderSubscription movements = c.listen(mouvementCaisseFormControllerProvider, [](const auto&) {});
    MouvementCaisseFormController& form = c.notifier(mouvementCaisseFormControllerProvider);
    form.selectType(QStringLiteral("APPORT"));
    EXPECT_EQ(test::runTask(form.submit(QStringLiteral("Monnaie"), 20), 10s),
              (MouvementCaisseSubmitResult{true, false}));
    ASSERT_TRUE(test::waitUntil([&] { return printer.connectionCount() == 2 && printer.allClosed(); }, 10s));
    EXPECT_EQ(printer.connection(1).bytes.toHex(' '), QByteArray("1b 70 00 19 fa"));
    (void)addTabletCashWaitingForDeposit(demo.backend());
    ProviderSubscription pendingSheet = c.listen(clotureCashPendingProvider, [](const auto&) {});
    const QList<CashPendingPayment> pending = test::runTask(c.future(clotureCashPendingProvider), 10s);
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].userPrenom, QStringLiteral("Léa"));
    form.selectCashPending(pending[0]);
    ASSERT_TRUE(test::runTask(form.submitDropCash(), 10s)) << form.state().toString().toStdString();
    EXPECT_DOUBLE_EQ(*c.read(sessionCaisseProvider)->soldeTheorique, 223.7);
    EXPECT_TRUE(test::runTask(c.future(clotureCashPendingProvider), 10s).isEmpty());

    // Closing with the counted cash issues the Z ticket.
    ProviderSubscription closingSheet = c.listen(clotureCaisseNotifierProvider, [](const auto&) {});
    const QString sessionId = c.read(sessionCaisseProvider)->id;
    const CloseSessionCaisseResponse closed =
        test::runTask(c.notifier(clotureCaisseNotifierProvider).close(std::nullopt, sessionId, 223.7), 10s);
    ASSERT_TRUE(closed.ticketZ.has_value());
    EXPECT_FALSE(closed.ticketZ->id.isEmpty());
    EXPECT_EQ(closed.ticketZError, std::nullopt);
    EXPECT_EQ(closed.session.ecartFermeture, 0.0);
    EXPECT_EQ(c.read(sessionCaisseProvider), std::nullopt);

    // The Z ticket holds the day's sales, line by line: two coffees in cash and one by card, and
    // the morning's 4,00 € in cash.
    const std::shared_ptr<AppRouter> router = c.read(appRouterProvider);
    launch(router.get(), router->router().go(RouteNames::staffVentesTicketZDetailFor(closed.ticketZ->id)));
    ASSERT_TRUE(test::waitForText(&demo.app(), QStringLiteral("SYNTHÈSE DU Z"), test::TextMatch::Exact, 10s))
        << demo.location().toStdString();
    const QString shown = test::shownTexts(&demo.app()).join(u'|');
    const auto showsInOrder = [&shown](const QStringList& cells) { return shown.contains(cells.join(u'|')); };
    EXPECT_EQ(test::findByName<QLabel>(&demo.app(), QStringLiteral("zCaTtc"))->text(),
              QStringLiteral("10,60 €"));
    EXPECT_EQ(test::findByName<QLabel>(&demo.app(), QStringLiteral("zTicketMoyen"))->text(),
              QStringLiteral("3,53 €"));
    EXPECT_TRUE(showsInOrder({"10 %", "9,64 €", "0,96 €", "10,60 €", "100,0 %"})) << shown.toStdString();
    EXPECT_TRUE(showsInOrder({"TOTAL", "9,64 €", "0,96 €", "10,60 €", "100 %"})) << shown.toStdString();
    EXPECT_FALSE(showsInOrder({"5,5 %", "0,00 €"})) << "no line for a rate nothing was sold at";
    EXPECT_TRUE(showsInOrder({"Espèces", "2", "8,40 €", "79,2 %"})) << shown.toStdString();
    EXPECT_TRUE(showsInOrder({"Carte bancaire", "1", "2,20 €", "20,8 %"})) << shown.toStdString();
    EXPECT_TRUE(showsInOrder({"Fond à l'ouverture de caisse", "150,00 €"})) << shown.toStdString();
    // The Z's cash sales are its cash payments; the tablet's 45,30 € of an earlier day, deposited
    // into the drawer, came in beside the 20,00 € added.
    EXPECT_TRUE(showsInOrder({"Ventes espèces", "+ 8,40 €"})) << shown.toStdString();
    EXPECT_TRUE(showsInOrder({"Apports", "+ 65,30 €"})) << shown.toStdString();
    EXPECT_TRUE(showsInOrder({"Compté à la fermeture", "223,70 €"})) << shown.toStdString();
    EXPECT_TRUE(showsInOrder({"ÉCART", "0,00 €"})) << shown.toStdString();
}

}  // namespace
}  // namespace tavik::e2e
