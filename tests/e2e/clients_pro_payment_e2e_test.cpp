// Charging a sale to a professional customer's account against the demo back-end, at the till and
// on a table's bill: the cashier picks "Autre", then "Compte client", an active account and the
// colleague who consumes; the payment goes out on account and the account gets the uninvoiced line.

#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/exploitation/models/addition_route_args.h"
#include "features/staff/exploitation/pages/addition_opener.h"
#include "features/staff/exploitation/pages/main_staff_addition_pages.h"
#include "features/staff/exploitation/widgets/bill_settlement_panel.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/payment_drawer.h"
#include "features/staff/pos/widgets/payment_panel.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace tavik::pos;

// No modal left, not even one closing: its opener has had the answer.
bool noModalLeft(QWidget* window) {
    // A null window answers false, so a wait on a window that does not exist fails instead of
    // passing at once.
    if (!window) {
        return false;
    }
    // findChildren returns hidden overlays as well, so this turns true when the last one has been
    // destroyed.
    return window->findChildren<TavikModalOverlay*>().isEmpty();
}

// The card or tile that holds a text it shows.
QWidget* tapTarget(QWidget* root, const QString& text) {
    // The text sits in a label that does not handle the tap itself, so the search climbs from it
    // to the nearest button around it.
    QWidget* w = test::findByText<QLabel>(root, text);
    while (w && !qobject_cast<QAbstractButton*>(w)) {
        w = w->parentWidget();
    }
    // Null when the text is not shown or when no button surrounds it.
    return w;
}

// Reads the notifier's own list and not the widgets, so the answer does not depend on how the
// toast is drawn; the title must match exactly.
bool toastShown(DemoApp& demo, const QString& title) {
    for (const ToastConfig& toast : demo.container().read(toastNotifierProvider)) {
        if (toast.title == title) {
            return true;
        }
    }
    return false;
}

// The account's stored lines are counted before and after the payment, so the test holds whatever
// number the demo data starts with.
TEST(ClientsProPaymentE2e, TheCashierChargesTwoCoffeesToACustomerAccount) {
    DemoApp demo({1440, 900});
    const QPointer<PosPage> page = demo.openCounterTill();
    ASSERT_NE(page, nullptr);
    QWidget* window = &demo.app();

    // The cart is filled through its notifier, because the subject here is the payment and not the
    // catalogue.
    PosCartNotifier& cart = demo.container().notifier(posCartProvider);
    cart.orderAddSimpleDelta(QStringLiteral("prod-cafe"));
    cart.orderAddSimpleDelta(QStringLiteral("prod-cafe"));
    // Called after both additions, so that the preview covers the two coffees: 4,40 € in all, the
    // amount awaited in the panel below.
    cart.orderBuildPreviewFromCache();
    // Lets the page react to the new cart before its pay button is looked for.
    test::flushEvents();
    ASSERT_TRUE(page) << "page went while the events ran";
    ASSERT_TRUE(test::clickText(page->cartZone(), QStringLiteral("Encaisser maintenant")));
    // The page is tested again at each poll, as the events run by the wait could destroy it.
    ASSERT_TRUE(test::waitUntil([&] { return page && page->paymentDrawer()->isOpen(); }, 10s));
    // Held in a QPointer because the panel is used again after the modals have opened and closed.
    const QPointer<PaymentPanel> panel = page->paymentDrawer()->panel();
    ASSERT_TRUE(test::waitForText(panel, QStringLiteral("4,40 €"), test::TextMatch::Exact, 10s));

    // "Autre", then "Compte client": the active accounts of the restaurant.
    test::click(panel->card(QStringLiteral("AUTRE")));
    // A first modal offers the other means of payment, and choosing "Compte client" in it leads to
    // the list of accounts.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(window) != nullptr; }, 10s));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(window), QStringLiteral("Compte client")));
    // Both the modal's name and an account's name are awaited: the top modal may still be the
    // previous one, and the sheet can open before its list is loaded.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(window);
            return top && top->objectName() == QStringLiteral("clientsProListeSheet") &&
                   test::findByText<QWidget>(top, QStringLiteral("Atelier Lumière SARL"));
        },
        10s));
    QWidget* picker = DemoApp::topModal(window);
    // These absences mean something because the list is known to be loaded by now; on an empty
    // sheet they would pass without proving anything.
    EXPECT_EQ(test::findByText<QWidget>(picker, QStringLiteral("Transports Rivet")), nullptr);
    EXPECT_EQ(test::findByText<QWidget>(picker, QStringLiteral("Galerie Vernet")), nullptr);
    demo.snapshotAtBothWidths(QStringLiteral("e2e_clients_pro_picker"));
    // tapTarget is needed because clicking the label would not necessarily reach the tile that
    // holds it.
    test::click(tapTarget(picker, QStringLiteral("Atelier Lumière SARL")));

    // Who consumes: Karim Benali.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(window);
            return top && top->objectName() == QStringLiteral("consommateursListeSheet") &&
                   test::findByText<QWidget>(top, QStringLiteral("Karim Benali"));
        },
        10s));
    demo.snapshotAtBothWidths(QStringLiteral("e2e_clients_pro_consommateurs"));
    test::click(tapTarget(DemoApp::topModal(window), QStringLiteral("Karim Benali")));
    // The choice reaches the checkout when the modals have given their answer, so the state is
    // read after they are all gone.
    ASSERT_TRUE(test::waitUntil([&] { return noModalLeft(window); }, 10s));

    const PosCheckoutState& checkout = demo.container().notifier(posCheckoutProvider).state();
    // Must hold before the optional is followed on the next line.
    ASSERT_TRUE(checkout.consommateur.has_value());
    EXPECT_EQ(checkout.consommateur->id, QStringLiteral("cons-atlum-benali"));
    EXPECT_EQ(checkout.paiementType, QStringLiteral("COMPTE_PRO"));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    // The card must stay marked after the modals close, so that the cashier sees which means of
    // payment was kept.
    EXPECT_TRUE(panel->card(QStringLiteral("AUTRE"))->isChosen());

    // Counted just before the payment is validated, so that the one line added can be put down to
    // it.
    const int linesBefore =
        int(demo.backend()
                .store()
                .where(QStringLiteral("lignes_encours_clients_pro"), QStringLiteral("id_client_pro"),
                       QStringLiteral("cp-atelier-lumiere"))
                .size());
    // Picked by position, the second of the panel's validation buttons, so a change in their order
    // would change what this test presses.
    test::click(panel->validationButtons()[1]);
    // The store is read after the toast, which tells that the payment has gone through.
    ASSERT_TRUE(test::waitUntil([&] { return toastShown(demo, QStringLiteral("Paiement validé")); }, 10s));
    const QList<QJsonObject> lines =
        demo.backend().store().where(QStringLiteral("lignes_encours_clients_pro"),
                                     QStringLiteral("id_client_pro"), QStringLiteral("cp-atelier-lumiere"));
    // Exactly one line for the two coffees, not one per coffee; this also ensures the list is not
    // empty before last() is called.
    ASSERT_EQ(lines.size(), linesBefore + 1);
    // Takes the new line to be the last one the store returns. It must carry the colleague as well
    // as the account.
    EXPECT_EQ(lines.last().value(QStringLiteral("id_consommateur_pro")).toString(),
              QStringLiteral("cons-atlum-benali"));
    // The line holds the whole sale, 4.40, compared with gtest's tolerance for doubles.
    EXPECT_DOUBLE_EQ(lines.last().value(QStringLiteral("montant_ttc")).toDouble(), 4.40);
}

// Reads the store afresh at each call, so the lists taken before and after the payment are
// independent.
QList<QJsonObject> linesOf(DemoApp& demo, const QString& clientId) {
    return demo.backend().store().where(QStringLiteral("lignes_encours_clients_pro"),
                                        QStringLiteral("id_client_pro"), clientId);
}

TEST(ClientsProPaymentE2e, TheOwnerChargesAnnasLinesOfTableOneToTheLawFirm) {
    using namespace tavik::exploitation;
    // The window is large enough for the bill to open in its large page, which the route and the
    // cast below both expect.
    DemoApp demo({1440, 900});
    demo.signInWithEmail(QStringLiteral("camille@bistrot-halles.fr"), QStringLiteral("Halles2026!"));
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    // Opens the bill directly from its order and table, without going through the floor plan.
    pushAdditionForContext(
        demo.container().scope(),
        AdditionRouteArgs{QStringLiteral("cmd-halles-1042"), QStringLiteral("table-halles-1"),
                          QStringLiteral("1042"), QStringLiteral("1"), false});
    ASSERT_TRUE(demo.reach(RouteNames::staffExploitationAdditionLarge));
    QPointer<MainStaffAdditionLargePage> page;
    // Waits for the settlement part too: the page can be current before it has been built.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            page = qobject_cast<MainStaffAdditionLargePage*>(demo.app().currentPage());
            return page && page->settlement() != nullptr;
        },
        10s));
    QWidget* window = &demo.app();
    // The guest's name comes with the bill's data, hence the wait before it is clicked.
    ASSERT_TRUE(test::waitForText(page, QStringLiteral("Anna Martin"), test::TextMatch::Exact, 10s));
    // Choosing Anna first limits the payment to her lines; the amount checked at the end is hers.
    ASSERT_TRUE(test::clickText(page, QStringLiteral("Anna Martin")));
    ASSERT_TRUE(test::clickText(page, QStringLiteral("Autre")));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(window) != nullptr; }, 10s));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(window), QStringLiteral("Compte client")));
    // From here the modals are the same as at the till: account first, then the colleague who
    // consumes.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(window);
            return top && top->objectName() == QStringLiteral("clientsProListeSheet") &&
                   test::findByText<QWidget>(top, QStringLiteral("Cabinet Morel Avocats"));
        },
        10s));
    test::click(tapTarget(DemoApp::topModal(window), QStringLiteral("Cabinet Morel Avocats")));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(window);
            return top && top->objectName() == QStringLiteral("consommateursListeSheet") &&
                   test::findByText<QWidget>(top, QStringLiteral("Sophie Lenoir"));
        },
        10s));
    test::click(tapTarget(DemoApp::topModal(window), QStringLiteral("Sophie Lenoir")));
    // Validating while a modal is still closing could come before the bill has received the
    // account and the colleague.
    ASSERT_TRUE(test::waitUntil([&] { return noModalLeft(window); }, 10s));
    // Taken after the choices and before validation, so that a line written too early would make
    // the count below fail.
    const qsizetype before = linesOf(demo, QStringLiteral("cp-cabinet-morel")).size();
    ASSERT_TRUE(page) << "page went while the events ran";
    test::click(page->settlement()->validateButton());
    // The message confirms the payment, after which the new line can be read from the store.
    ASSERT_TRUE(test::waitForText(window, QStringLiteral("Le paiement a été enregistré."),
                                  test::TextMatch::Exact, 10s));
    const QList<QJsonObject> lines = linesOf(demo, QStringLiteral("cp-cabinet-morel"));
    // One line for all of Anna's items together, put on the law firm's account.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.last().value(QStringLiteral("id_consommateur_pro")).toString(),
              QStringLiteral("cons-cmorel-lenoir"));
    // 31 € is the sum charged for Anna's lines, which the stored line must hold in full.
    EXPECT_DOUBLE_EQ(lines.last().value(QStringLiteral("montant_ttc")).toDouble(), 31.0);
}

}  // namespace
}  // namespace tavik::e2e
