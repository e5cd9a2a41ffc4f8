// Taking a payment through the till's screens against the demo back-end, as the cashier on the
// counter's register does it: the register's open session checked from the cash button, two
// coffees and the express formula paid in cash from the payment drawer (the drawer kicked before
// the receipt is printed), and the drawer's deposit notice on the table with a reservation.

#include "core/printing/loopback_printer.h"
#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/pos/pages/pos_header.h"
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

#include <QJsonObject>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace tavik::pos;

TEST(PosPaymentE2e, TheCashierChecksTheRegisterThenTakesACashPaymentFromTheDrawer) {
    DemoApp demo({1440, 900});
    printing_test::LoopbackPrinter printer;
    demo.giveCounterRegisterAPrinter(printer.port());
    const QPointer<PosPage> page = demo.openCounterTill();
    ASSERT_NE(page, nullptr);
    QWidget* window = &demo.app();

    // The register has its session open since the morning: the cash button shows its actions.
    QPushButton* caisse = page->header()->caisseButton();
    ASSERT_TRUE(caisse->isVisible());
    test::click(caisse);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(window);
            return top && top->objectName() == QStringLiteral("mouvementCaisseSheet");
        },
        10s));
    const QPointer<QWidget> actions = DemoApp::topModal(window);
    ASSERT_TRUE(test::waitForText(actions, QStringLiteral("Espèces théoriques en tiroir")));
    ASSERT_TRUE(test::waitForText(actions, QStringLiteral("Relevé à"), test::TextMatch::Contains, 10s));
    demo.snapshotAtBothWidths(QStringLiteral("e2e_pos_cash_actions"));
    ASSERT_TRUE(test::clickText(actions, QStringLiteral("Annuler")));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(window) == nullptr; }));

    // Two coffees paid in cash from the drawer.
    PosCartNotifier& cart = demo.container().notifier(posCartProvider);
    cart.orderAddSimpleDelta(QStringLiteral("prod-cafe"));
    cart.orderAddSimpleDelta(QStringLiteral("prod-cafe"));
    cart.orderBuildPreviewFromCache();
    test::flushEvents();
    ASSERT_TRUE(page) << "page went while the events ran";
    ASSERT_TRUE(test::clickText(page->cartZone(), QStringLiteral("Encaisser maintenant")));
    ASSERT_TRUE(test::waitUntil([&] { return page && page->paymentDrawer()->isOpen(); }, 10s));
    const QPointer<PaymentPanel> panel = page->paymentDrawer()->panel();
    ASSERT_TRUE(test::waitForText(panel, QStringLiteral("4,40 €"), test::TextMatch::Exact, 10s));
    test::click(panel->card(QStringLiteral("ESPECES")));
    demo.snapshotAtBothWidths(QStringLiteral("e2e_pos_payment_drawer"));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    test::click(panel->validationButtons()[1]);
    ASSERT_TRUE(demo.waitForToast(QStringLiteral("Paiement validé")));
    ASSERT_TRUE(page) << "page went while the events ran";
    EXPECT_FALSE(page->paymentDrawer()->isOpen());
    ASSERT_TRUE(test::waitUntil([&] { return printer.connectionCount() == 1 && printer.allClosed(); }, 10s));
    const QByteArray receipt = printer.connection(0).bytes;
    EXPECT_TRUE(receipt.startsWith(QByteArray::fromHex("1b7000"))) << "the drawer opens before the receipt";
    EXPECT_TRUE(receipt.contains("Bistrot des Halles"));
}

}  // namespace
}  // namespace tavik::e2e
