// The customer display against the demo back-end: the counter's terminal shows the display while
// its till publishes a cart, a cash payment and the thanks; the demo relays each publication to
// the restaurant's sockets. Staff then choose the counter till and leave the display, which signs
// the operator out first.

#include "core/auth/auth_providers.h"
#include "e2e/demo_app.h"
#include "features/staff/cfd/pages/cfd_page.h"
#include "features/staff/cfd/state/cfd_publisher.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;

OrderPreview lunchCart() {
    OrderPreview preview;
    preview.total = 26.5;
    OrderPreviewItemMenu menu{.menuName = "Formule midi", .unitPriceTotal = 19.5, .qty = 1, .subtotal = 19.5};
    menu.sections = {OrderPreviewMenuSection{.products = {OrderPreviewMenuProduct{.productName = "Burger"}}},
                     OrderPreviewMenuSection{.products = {OrderPreviewMenuProduct{.productName = "Tarte"}}}};
    preview.items = {
        menu, OrderPreviewItemSimple{.qty = 2, .productName = "Café", .unitPrice = 3.5, .subtotal = 7}};
    return preview;
}

TEST(CfdE2e, TheCounterDisplayFollowsItsTillAndLeavesThroughThePin) {
    DemoApp demo;
    ASSERT_TRUE(demo.unlockTerminal(QStringLiteral("CAISSE-HALLES"), QStringLiteral("comptoir-halles-2026"),
                                    QStringLiteral("432100")));
    ProviderContainer& c = demo.container();
    launch(nullptr, c.read(appRouterProvider)->router().replace(RouteNames::cfd));
    ASSERT_TRUE(demo.reach(RouteNames::cfd)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return demo.backend().openSocketCount() > 0; }, 10s));
    ASSERT_TRUE(test::waitForText(&demo.app(), QStringLiteral("Le Bistrot des Halles")));
    const QPointer page = test::findByName<cfd::CfdPage>(&demo.app(), QStringLiteral("cfdPage"));
    ASSERT_NE(page, nullptr);

    cfd::CfdPublisher& till = *c.read(cfd::cfdPublisherProvider);
    till.publishCart(lunchCart(), QStringLiteral("Comptoir n°1"));
    ASSERT_TRUE(test::waitUntil([&] { return page && page->shownScreen() == cfd::CfdScreen::cart; }, 10s));
    EXPECT_TRUE(test::waitForAnimations(&demo.app()));
    EXPECT_NE(test::findByText<QWidget>(page, QStringLiteral("Burger · Tarte")), nullptr);
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(page, QStringLiteral("cfdCartTotal"))),
              QStringLiteral("26,50 €"));
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(page, QStringLiteral("cfdTableLabel"))),
              QStringLiteral("Comptoir n°1"));
    demo.snapshotAtBothWidths(QStringLiteral("e2e_cfd_cart"));

    till.publishPaying(QStringLiteral("ESPECES"), 26.5);
    ASSERT_TRUE(test::waitUntil([&] { return page && page->shownScreen() == cfd::CfdScreen::paying; }, 10s));
    EXPECT_TRUE(test::waitForText(page, QStringLiteral("Réglez en espèces auprès de votre serveur")));
    till.publishThanks(26.5);
    ASSERT_TRUE(test::waitUntil([&] { return page && page->shownScreen() == cfd::CfdScreen::thanks; }, 10s));
    EXPECT_TRUE(test::waitForText(page, QStringLiteral("Paiement de 26,50 € accepté")));

    // Staff choose the counter till from the restaurant's devices.
    test::click(test::findByName<QWidget>(page, QStringLiteral("cfdSettingsButton")));
    ASSERT_TRUE(test::waitForText(&demo.app(), QStringLiteral("Écran client comptoir")));
    EXPECT_TRUE(test::waitForAnimations(&demo.app()));
    EXPECT_NE(test::findByText<QWidget>(&demo.app(), QStringLiteral("Tablette salle")), nullptr);
    demo.snapshotAtBothWidths(QStringLiteral("e2e_cfd_source_sheet"));
    test::click(test::findByText<QWidget>(&demo.app(), QStringLiteral("Caisse comptoir")));
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&demo.app()).isEmpty(); }));
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(page, QStringLiteral("cfdFilterLabel"))),
              QStringLiteral("Caisse comptoir"));

    // Leaving the display locks the terminal: the customer never reaches the staff pages.
    test::click(test::findByName<QWidget>(page, QStringLiteral("cfdSettingsButton")));
    ASSERT_TRUE(test::waitForText(&demo.app(), QStringLiteral("Quitter l'écran client")));
    EXPECT_TRUE(test::waitForAnimations(&demo.app()));
    test::click(test::findByText<QWidget>(&demo.app(), QStringLiteral("Quitter l'écran client")));
    ASSERT_TRUE(demo.reach(RouteNames::pin)) << demo.location().toStdString();
    EXPECT_TRUE(std::holds_alternative<AuthStateAuthenticatedDevicePending>(c.read(authNotifierProvider)));
}

}  // namespace
}  // namespace tavik::e2e
