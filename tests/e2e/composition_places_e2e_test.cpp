// A steak cooked medium with béarnaise, rung up at the counter of the demo: each place that tells
// the guest or the cashier what was sold reads its composition, the pre-bill of the payment drawer
// and the receipt printed once it is paid from the rows the till stored, the customer display
// from the cart it follows.

#include "backend/receipt_printer_stand_in.h"
#include "e2e/demo_app.h"
#include "features/staff/cfd/pages/cfd_page.h"
#include "features/staff/cfd/state/cfd_publisher.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/payment_drawer.h"
#include "features/staff/pos/widgets/payment_panel.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QMap>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::pos;

// The steak, medium, with béarnaise (+0,50 €), as the till's product sheet hands it to the cart.
void addMediumSteakWithBearnaise(PosCartNotifier& cart) {
    const Json components =
        Json::array({Json::object({{"inventory_item_id", Json(u"pc-apoint-steak"_s)},
                                   {"section_component_id", Json(u"psec-cuisson-steak"_s)},
                                   {"quantite", Json(1)}}),
                     Json::object({{"inventory_item_id", Json(u"inv-bearnaise"_s)},
                                   {"section_component_id", Json(u"psec-sauces"_s)},
                                   {"quantite", Json(1)}})});
    ASSERT_GT(cart.orderAddCustomConfirm(u"prod-steak-frites"_s, components, QString()), 0);
    cart.orderBuildPreviewFromCache();
    test::flushEvents();
}

TEST(CompositionPlacesE2e, ASteakMediumWithBearnaiseShowsItsCompositionWhereverTheSaleIsRead) {
    DemoApp demo({1440, 900});
    PosPage* page = demo.openCounterTill();
    ASSERT_NE(page, nullptr);
    QWidget* window = page->window();
    PosCartNotifier& cart = demo.container().notifier(posCartProvider);
    addMediumSteakWithBearnaise(cart);
    QMap<QString, QString> shown;

    // The drawer opens on the order the demo stored, and its pre-bill.
    const QPointer<PaymentDrawer> drawer = page->paymentDrawer();
    const QPointer<PaymentPanel> panel = drawer->panel();
    ASSERT_TRUE(test::clickText(page->cartZone(), u"Encaisser maintenant"_s));
    ASSERT_TRUE(test::waitUntil([&] { return drawer && drawer->isOpen(); }, 10s));
    ASSERT_TRUE(test::waitForText(panel, u"19,50 €"_s, test::TextMatch::Exact, 10s));
    test::click(panel->findChild<QWidget*>(u"paymentTicketButton"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(window);
            return top && top->findChild<QWidget*>(u"preTicketReceipt"_s) != nullptr;
        },
        10s));
    shown[u"pre-bill"_s] = test::shownTexts(DemoApp::topModal(window)).join(u'\n');
    test::click(DemoApp::topModal(window)->findChild<QWidget*>(u"preTicketClose"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(window) == nullptr; }));

    // Paid by card: the register prints the receipt.
    ASSERT_TRUE(panel) << "panel went while the events ran";
    test::click(panel->card(u"CARTE_BANCAIRE"_s));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    test::click(panel->validationButtons()[1]);
    ASSERT_TRUE(demo.waitForToast(u"Paiement validé"_s));
    ASSERT_NE(demo.backend().receiptPrinter(), nullptr);
    const demo::ReceiptPrinterStandIn& printer = *demo.backend().receiptPrinter();
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 1; }, 10s));
    shown[u"printed receipt"_s] = printer.jobs().first().text;

    // The next guest's steak, in the cart, on the counter's customer display.
    addMediumSteakWithBearnaise(cart);
    const OrderPreview preview = demo.container().read(posCartProvider).orderPreview;
    ProviderContainer& c = demo.container();
    launch(nullptr, c.read(appRouterProvider)->router().replace(RouteNames::cfd));
    ASSERT_TRUE(demo.reach(RouteNames::cfd)) << demo.location().toStdString();
    const QPointer display = test::findByName<cfd::CfdPage>(&demo.app(), u"cfdPage"_s);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return demo.backend().openSocketCount() > 0; }, 10s));
    c.read(cfd::cfdPublisherProvider)->publishCart(preview, u"Comptoir n°1"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return display && display->shownScreen() == cfd::CfdScreen::cart; }, 10s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    shown[u"customer display"_s] = test::shownTexts(display).join(u'\n');

    const struct {
        const char* place;
        QStringList texts;
    } places[] = {
        {"pre-bill",
         {u"Steak frites"_s, u"19,50 €"_s, u"Prix de base: 19,00 €"_s, u"Suppléments: +0,50 €"_s,
          u"  + Cuisson à point x1"_s, u"  + Sauce béarnaise maison x1 (0,50 €/u)"_s, u"+0,50 €"_s}},
        {"printed receipt",
         {u"Steak frites"_s, u"dont supplements: +0.5 EUR"_s, u"     * Cuisson : Cuisson à point\n"_s,
          // The paper is 42 characters wide: the supplement's mark goes to the next line.
          u"     * Sauces : Sauce béarnaise maison"_s, u"(+0.5)"_s}},
        {"customer display", {u"Steak frites"_s, u"Cuisson à point · Sauce béarnaise maison"_s}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.place);
        const QString text = shown.value(QString::fromUtf8(place.place));
        for (const QString& expected : place.texts) {
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\nin:\n" << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavik::e2e
