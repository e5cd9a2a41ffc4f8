// A cashier who opens and closes the payment drawer several times before paying: the bill asked
// for, the payment recorded and the printed receipt stay those of the cart, once.

#include "backend/receipt_printer_stand_in.h"
#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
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

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace tavik::pos;

// Looks once at the toasts listed now and matches the whole title. It doesn't wait, so a caller
// expecting a toast still to come has to poll it, as the payment step does through waitUntil.
bool drawerToastShown(DemoApp& demo, const QString& title) {
    for (const ToastConfig& toast : demo.container().read(toastNotifierProvider)) {
        if (toast.title == title) {
            return true;
        }
    }
    return false;
}

// Every text the widget and its children show, joined.
QString textsOf(QWidget* root) {
    // A null root gives an empty string, so a text expected in it fails its check instead of
    // crashing on findChildren.
    if (!root) {
        return {};
    }
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // Visibility is judged relative to root: a label hidden itself, or inside a hidden child
        // of root, is skipped even though findChildren returns it. Only QLabel texts are gathered;
        // a button's caption is not.
        if (label->isVisibleTo(root)) {
            texts << label->text();
        }
    }
    // The newline keeps labels apart, so a search for one text can't match across the end of one
    // label and the start of the next.
    return texts.join(u'\n');
}

TEST(PosDrawerReopenE2e, OpeningTheDrawerFiveTimesAsksForTheCartOnceAndPaysIt) {
    DemoApp demo({1440, 900});
    // Held weakly, as are the drawer and panel below: the waits and clicks run events that may
    // delete widgets, and a QPointer then reads null instead of dangling.
    const QPointer<PosPage> page = demo.openCounterTill();
    ASSERT_NE(page, nullptr);
    QWidget* window = &demo.app();
    // The current table has to be the counter before anything is added: the ticket preview is
    // later expected to name the counter and no table.
    const std::optional<TableEntity> counter = demo.container().read(currentTableProvider);
    ASSERT_TRUE(counter.has_value());
    ASSERT_EQ(counter->id, QStringLiteral("comptoir-halles-bar"));

    // One coffee (2,20 €) and two cans of Coca-Cola (3,50 € each): 9,20 €.
    PosCartNotifier& cart = demo.container().notifier(posCartProvider);
    cart.orderAddSimpleDelta(QStringLiteral("prod-cafe"));
    cart.orderAddSimpleDelta(QStringLiteral("prod-coca"));
    cart.orderAddSimpleDelta(QStringLiteral("prod-coca"));
    cart.orderBuildPreviewFromCache();
    test::flushEvents();

    ASSERT_TRUE(page) << "page went while the events ran";
    const QPointer<PaymentDrawer> drawer = page->paymentDrawer();
    const QPointer<PaymentPanel> panel = drawer->panel();
    // Five openings but four closings: the last round leaves the loop with the drawer open, as the
    // ticket preview and the payment need it.
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(test::clickText(page->cartZone(), QStringLiteral("Encaisser maintenant")));
        ASSERT_TRUE(test::waitUntil([&] { return drawer && drawer->isOpen(); }, 10s));
        ASSERT_TRUE(test::waitForText(panel, QStringLiteral("9,20 €"), test::TextMatch::Exact, 10s));
        // The bill is checked at each opening, so a cart added again on reopening shows up in the
        // round where it happens: 18,40 € in the second round instead of 9,20 €.
        EXPECT_EQ(demo.container().read(posCheckoutProvider).preTicket->totalTtc, 9.20);
        if (round == 5) {
            break;
        }
        auto* close = panel->findChild<QToolButton*>(QStringLiteral("paymentDrawerClose"));
        ASSERT_NE(close, nullptr);
        test::click(close);
        ASSERT_TRUE(test::waitUntil([&] { return drawer && !drawer->isOpen(); }, 10s));
    }

    // The ticket preview names each product and the counter.
    ASSERT_TRUE(panel) << "panel went while the events ran";
    test::click(panel->findChild<QWidget*>(QStringLiteral("paymentTicketButton")));
    // Waits for a modal that holds the receipt, not just for any modal, since the texts are read
    // from it right after.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(window);
            return top && top->findChild<QWidget*>(QStringLiteral("preTicketReceipt")) != nullptr;
        },
        10s));
    QWidget* preview = DemoApp::topModal(window);
    const QString shown = textsOf(preview);
    EXPECT_TRUE(shown.contains(QStringLiteral("Café"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Coca-Cola 33 cl"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("x2"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Comptoir n°1"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Table 1"))) << shown.toStdString();
    // This is a substring check: an amount such as 10,00 € would match too. The cart's own amounts
    // (2,20, 3,50, 7,00 and 9,20) don't.
    EXPECT_FALSE(shown.contains(QStringLiteral("0,00 €"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("9,20 €"))) << shown.toStdString();
    test::click(preview->findChild<QWidget*>(QStringLiteral("preTicketClose")));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(window) == nullptr; }));

    // Paid by card: the payment recorded is the cart's amount, once.
    const qsizetype paymentsBefore = demo.backend().store().rows(QStringLiteral("paiements")).size();
    ASSERT_TRUE(panel) << "panel went while the events ran";
    test::click(panel->card(QStringLiteral("CARTE_BANCAIRE")));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    // The button is picked by its position: reordering the panel's validation buttons changes
    // which one is pressed here.
    test::click(panel->validationButtons()[1]);
    // The toast marks the payment as done; the drawer's state and the store's rows are read after
    // it without a further wait.
    ASSERT_TRUE(
        test::waitUntil([&] { return drawerToastShown(demo, QStringLiteral("Paiement validé")); }, 10s));
    ASSERT_TRUE(drawer) << "drawer went while the events ran";
    EXPECT_FALSE(drawer->isOpen());
    const QList<QJsonObject> payments = demo.backend().store().rows(QStringLiteral("paiements"));
    // Fatal on a mismatch, because last() below is taken to be the row this payment added.
    ASSERT_EQ(payments.size(), paymentsBefore + 1);
    EXPECT_DOUBLE_EQ(payments.last().value(QStringLiteral("montant")).toDouble(), 9.20);
    const QString orderId = payments.last().value(QStringLiteral("id_commande")).toString();
    const std::optional<QJsonObject> order =
        demo.backend().store().find(QStringLiteral("commandes"), orderId);
    ASSERT_TRUE(order.has_value());
    EXPECT_DOUBLE_EQ(order->value(QStringLiteral("total")).toDouble(), 9.20);
    EXPECT_EQ(order->value(QStringLiteral("statut_commande")).toString(), QStringLiteral("FERMEE"));
    // One row per product, not per article: the coffee and the two cans make 2 rows for 3
    // articles. Five openings each writing the order's lines would leave 10.
    EXPECT_EQ(demo.backend()
                  .store()
                  .where(QStringLiteral("contenir"), QStringLiteral("id_commande"), orderId)
                  .size(),
              2);

    // The register prints to the demo's receipt printer: the two products and the total, once.
    ASSERT_NE(demo.backend().receiptPrinter(), nullptr);
    const demo::ReceiptPrinterStandIn& printer = *demo.backend().receiptPrinter();
    // Printing may end after the toast, so the job is waited for; jobs() is read again at each
    // poll through the reference.
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 1; }, 10s));
    const QString receipt = printer.jobs().first().text;
    EXPECT_TRUE(receipt.contains(QStringLiteral("1 Café"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("2 Coca-Cola 33 cl"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("TOTAL: 9.20 EUR"))) << receipt.toStdString();
    // 18.4 is twice 9.20, the total of a cart billed twice; without its last zero it matches both
    // 18.4 and 18.40.
    EXPECT_FALSE(receipt.contains(QStringLiteral("18.4"))) << receipt.toStdString();
}

}  // namespace
}  // namespace tavik::e2e
