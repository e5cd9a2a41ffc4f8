// A coffee sold on a phone against the demo back-end: the counter's register runs in a window
// 390 px wide, so the till shows its phone form; the cashier taps the coffee, opens the cart, pays
// in cash with the receipt on, and the receipt comes out of the register's printer. On the way, the
// window is widened to desktop width and back: the till changes form each time and keeps the cart.

#include "core/printing/loopback_printer.h"
#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/pages/prise_cmd_pos_mobile_page.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/payment_panel.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "features/staff/pos/widgets/pos_products_grid.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace tavik::pos;

PosProductCard* cardNamed(PosProductsGrid* grid, const QString& name) {
    for (PosProductCard* card : grid->cards()) {
        if (card->item().nom == name) {
            return card;
        }
    }
    return nullptr;
}

TEST(PhoneTillE2e, TheCashierSellsACoffeeOnAPhoneFromTapToReceipt) {
    DemoApp demo({390, 844});
    printing_test::LoopbackPrinter printer;
    demo.giveCounterRegisterAPrinter(printer.port());
    ASSERT_TRUE(demo.unlockTerminal(QStringLiteral("CAISSE-HALLES"), QStringLiteral("comptoir-halles-2026"),
                                    QStringLiteral("432100")));
    ASSERT_TRUE(demo.reach(RouteNames::staffPosMobile)) << demo.location().toStdString();
    QWidget* window = &demo.app();
    if (QWidget* pin = DemoApp::topModal(window)) {
        ASSERT_TRUE(test::clickText(pin, QStringLiteral("Annuler")));
    }
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(window) == nullptr; }));
    auto* page = qobject_cast<PriseCmdPosMobilePage*>(demo.app().currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(
        test::waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::products; }, 10s));
    ASSERT_TRUE(test::waitForAnimations(window));

    // Four tiles across a phone, each wide enough for its name and its whole price.
    PosProductsGrid* grid = page->catalogZone()->grid();
    EXPECT_EQ(grid->crossAxisCount(), 4);
    PosProductCard* cafe = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (cafe = cardNamed(grid, QStringLiteral("Café"))) != nullptr; }));
    EXPECT_GE(cafe->width(), 80);
    EXPECT_EQ(cafe->priceText(), QStringLiteral("2,20 €"));
    test::saveSnapshotAsShown(window, QStringLiteral("e2e_phone_till_grid_390"));
    EXPECT_TRUE(test::expectNothingClipped(window, {test::kPhoneScreen}));

    test::click(cafe);
    ASSERT_TRUE(test::waitUntil([&] { return page->voirPanier()->isVisible(); }, 10s));
    EXPECT_TRUE(test::waitForText(page, QStringLiteral("2,20 €")));

    // Widened to a desktop's width, the desktop till shows the same cart; narrowed, the phone again.
    demo.app().resize(1440, 900);
    demo.settleForm();
    ASSERT_EQ(demo.location(), RouteNames::staffPos);
    auto* desktop = qobject_cast<PosPage*>(demo.app().currentPage());
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(test::waitForText(desktop->cartZone(), QStringLiteral("Café"), test::TextMatch::Contains));
    EXPECT_EQ(demo.container().read(posCartProvider).orderDraft.items.size(), 1);
    demo.app().resize(390, 844);
    demo.settleForm();
    ASSERT_EQ(demo.location(), RouteNames::staffPosMobile);
    page = qobject_cast<PriseCmdPosMobilePage*>(demo.app().currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return page->voirPanier()->isVisible(); }, 10s));

    // The cart, then the payment sheet: cash, with the receipt.
    test::click(page->voirPanier());
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(window);
            return top && top->objectName() == QStringLiteral("panierServeurMobileSheet");
        },
        10s));
    test::click(
        test::findByName<QPushButton>(DemoApp::topModal(window), QStringLiteral("panierEncaisserButton")));
    ASSERT_TRUE(test::waitUntil([&] { return page->paymentSheet() != nullptr; }, 10s));
    auto* panel = page->paymentSheet()->findChild<PaymentPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(
        test::waitUntil([&] { return panel->amount()->amountText() == QStringLiteral("2,20 €"); }, 10s));
    test::click(panel->card(QStringLiteral("ESPECES")));
    ASSERT_TRUE(panel->printRow()->isVisible());
    // On a phone printing starts off: the cashier turns it on.
    ASSERT_TRUE(
        test::waitUntil([&] { return !demo.container().read(posCheckoutProvider).printTicketToggle; }, 10s));
    test::click(panel->printSwitch());
    ASSERT_TRUE(demo.container().read(posCheckoutProvider).printTicketToggle);
    ASSERT_TRUE(test::waitForAnimations(window));
    test::saveSnapshotAsShown(window, QStringLiteral("e2e_phone_till_payment_390"));
    EXPECT_TRUE(test::expectNothingClipped(window, {test::kPhoneScreen}));
    ASSERT_FALSE(panel->validationButtons().isEmpty());
    test::click(panel->validationButtons().last());

    ASSERT_TRUE(demo.waitForToast(QStringLiteral("Paiement validé")));
    ASSERT_TRUE(test::waitUntil([&] { return printer.connectionCount() == 1 && printer.allClosed(); }, 10s));
    const QByteArray receipt = printer.connection(0).bytes;
    EXPECT_TRUE(receipt.contains("Bistrot des Halles"));
    EXPECT_TRUE(receipt.contains("TOTAL: 2.20 EUR")) << receipt.toStdString();
    EXPECT_TRUE(demo.container().read(posCartProvider).orderDraft.items.isEmpty());
    EXPECT_TRUE(test::waitUntil([&] { return page->paymentSheet() == nullptr; }, 10s));
}

}  // namespace
}  // namespace tavik::e2e
