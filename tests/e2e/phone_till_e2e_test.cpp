// A coffee sold on a phone against the demo back-end: the counter's register runs in a window
// 390 px wide, so the till shows its phone form; the cashier taps the coffee, opens the cart, pays
// in cash with the receipt on, and the receipt comes out of the register's printer. On the way, the
// window is widened to desktop width and back: the till changes form each time and keeps the cart.
// On a register whose session is closed, the float asked for by the cash payment opens it and
// the sale is taken with it, the validation buttons in view all along.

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
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace tavik::pos;

PosProductCard* cardNamed(PosProductsGrid* grid, const QString& name) {
    if (!grid) {
        return {};
    }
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
    QPointer page = qobject_cast<PriseCmdPosMobilePage*>(demo.app().currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitUntil(
        [&] { return page && page->catalogZone()->view() == PosCatalogZone::View::products; }, 10s));
    ASSERT_TRUE(test::waitForAnimations(window));

    // Four tiles across a phone, each wide enough for its name and its whole price.
    ASSERT_TRUE(page) << "page went while the events ran";
    PosProductsGrid* grid = page->catalogZone()->grid();
    EXPECT_EQ(grid->crossAxisCount(), 4);
    QPointer<PosProductCard> cafe;
    ASSERT_TRUE(test::waitUntil([&] { return (cafe = cardNamed(grid, QStringLiteral("Café"))) != nullptr; }));
    ASSERT_TRUE(cafe) << "cafe went while the events ran";
    EXPECT_GE(cafe->width(), 80);
    EXPECT_EQ(cafe->priceText(), QStringLiteral("2,20 €"));
    test::saveSnapshotAsShown(window, QStringLiteral("e2e_phone_till_grid_390"));
    EXPECT_TRUE(test::expectNothingClipped(window, {test::kPhoneScreen}));

    test::click(cafe);
    ASSERT_TRUE(test::waitUntil([&] { return page && page->voirPanier()->isVisible(); }, 10s));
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
    ASSERT_TRUE(test::waitUntil([&] { return page && page->voirPanier()->isVisible(); }, 10s));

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
    ASSERT_TRUE(test::waitUntil([&] { return page && page->paymentSheet() != nullptr; }, 10s));
    const QPointer panel = page->paymentSheet()->findChild<PaymentPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(test::waitUntil(
        [&] { return panel && panel->amount()->amountText() == QStringLiteral("2,20 €"); }, 10s));
    test::click(panel->card(QStringLiteral("ESPECES")));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    ASSERT_TRUE(panel->printRow()->isVisible());
    // On a phone printing starts off: the cashier turns it on.
    ASSERT_TRUE(
        test::waitUntil([&] { return !demo.container().read(posCheckoutProvider).printTicketToggle; }, 10s));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    test::click(panel->printSwitch());
    ASSERT_TRUE(demo.container().read(posCheckoutProvider).printTicketToggle);
    ASSERT_TRUE(test::waitForAnimations(window));
    test::saveSnapshotAsShown(window, QStringLiteral("e2e_phone_till_payment_390"));
    EXPECT_TRUE(test::expectNothingClipped(window, {test::kPhoneScreen}));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    ASSERT_FALSE(panel->validationButtons().isEmpty());
    test::click(panel->validationButtons().last());

    ASSERT_TRUE(demo.waitForToast(QStringLiteral("Paiement validé")));
    ASSERT_TRUE(test::waitUntil([&] { return printer.connectionCount() == 1 && printer.allClosed(); }, 10s));
    const QByteArray receipt = printer.connection(0).bytes;
    EXPECT_TRUE(receipt.contains("Bistrot des Halles"));
    EXPECT_TRUE(receipt.contains("TOTAL: 2.20 EUR")) << receipt.toStdString();
    EXPECT_TRUE(demo.container().read(posCartProvider).orderDraft.items.isEmpty());
    EXPECT_TRUE(test::waitUntil([&] { return page && page->paymentSheet() == nullptr; }, 10s));
}

// Whether the widget shows whole inside the window.
bool inView(QWidget* widget, QWidget* window) {
    if (!widget) {
        return false;
    }
    if (!window) {
        return false;
    }
    return widget->isVisible() &&
           window->rect().contains(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

TEST(PhoneTillE2e, ACashSaleOnARegisterWithoutSessionIsTakenAtTheFirstTapAfterTheFloat) {
    DemoApp demo({390, 844});
    // The register's session of this morning was closed: none is open.
    demo.backend().store().merge(QStringLiteral("sessions_caisse"), QStringLiteral("session-halles-ouverte"),
                                 QJsonObject{{"statut", "CLOTUREE"}});
    ASSERT_TRUE(demo.unlockTerminal(QStringLiteral("CAISSE-HALLES"), QStringLiteral("comptoir-halles-2026"),
                                    QStringLiteral("432100")));
    ASSERT_TRUE(demo.reach(RouteNames::staffPosMobile)) << demo.location().toStdString();
    QWidget* window = &demo.app();
    if (QWidget* pin = DemoApp::topModal(window)) {
        ASSERT_TRUE(test::clickText(pin, QStringLiteral("Annuler")));
    }
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(window) == nullptr; }));
    const QPointer page = qobject_cast<PriseCmdPosMobilePage*>(demo.app().currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitUntil(
        [&] { return page && page->catalogZone()->view() == PosCatalogZone::View::products; }, 10s));
    QPointer<PosProductCard> cafe;
    ASSERT_TRUE(test::waitUntil([&] {
        return page && ((cafe = cardNamed(page->catalogZone()->grid(), QStringLiteral("Café"))) != nullptr);
    }));
    test::click(cafe);
    ASSERT_TRUE(test::waitUntil([&] { return page && page->voirPanier()->isVisible(); }, 10s));
    test::click(page->voirPanier());
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(window);
            return top && top->objectName() == QStringLiteral("panierServeurMobileSheet");
        },
        10s));
    test::click(
        test::findByName<QPushButton>(DemoApp::topModal(window), QStringLiteral("panierEncaisserButton")));
    ASSERT_TRUE(test::waitUntil([&] { return page && page->paymentSheet() != nullptr; }, 10s));
    const QPointer panel = page->paymentSheet()->findChild<PaymentPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(test::waitUntil(
        [&] { return panel && panel->amount()->amountText() == QStringLiteral("2,20 €"); }, 10s));

    // Cash opens the change pad: the buttons that validate stay in view under it.
    test::click(panel->card(QStringLiteral("ESPECES")));
    ASSERT_TRUE(test::waitUntil([&] { return panel && panel->cashPad() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(window));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    ASSERT_EQ(panel->validationButtons().size(), 2);
    for (KitButton* button : panel->validationButtons()) {
        EXPECT_TRUE(inView(button, window)) << button->text().toStdString();
    }
    test::saveSnapshotAsShown(window, QStringLiteral("e2e_phone_till_cash_pad_390"));
    const qsizetype paymentsBefore = demo.backend().store().rows(QStringLiteral("paiements")).size();
    ASSERT_TRUE(panel) << "panel went while the events ran";
    test::click(panel->validationButtons().last());

    // The float, then the sale: no second tap.
    QPointer<QWidget> sheet;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            sheet = test::findByName<QWidget>(window, QStringLiteral("ouvrirCaisseSessionSheet"));
            return sheet != nullptr;
        },
        10s));
    ASSERT_TRUE(test::waitForAnimations(window));
    auto* fond = test::findByText<QLineEdit>(sheet, QStringLiteral("Saisissez un montant..."));
    ASSERT_NE(fond, nullptr);
    test::typeText(fond, QStringLiteral("150"));
    ASSERT_TRUE(test::clickText(sheet, QStringLiteral("Démarrer la session")));
    ASSERT_TRUE(demo.waitForToast(QStringLiteral("Paiement validé")));
    const QList<QJsonObject> payments = demo.backend().store().rows(QStringLiteral("paiements"));
    ASSERT_EQ(payments.size(), paymentsBefore + 1);
    EXPECT_EQ(payments.last().value(QStringLiteral("type_paiement")).toString(), QStringLiteral("ESPECES"));
    EXPECT_NEAR(payments.last().value(QStringLiteral("montant")).toDouble(), 2.2, 0.001);
    EXPECT_TRUE(test::waitUntil([&] { return page && page->paymentSheet() == nullptr; }, 10s));
}

}  // namespace
}  // namespace tavik::e2e
