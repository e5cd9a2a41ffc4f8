// The till's state against the demo back-end, as a waiter on the room's tablet uses it: the
// loading picks the bar counter and its catalogue, drinks and a lunch menu go into the cart,
// the order goes to preparation and shows at the top of the past orders.

#include "core/ws/tables/ws_table_status_handler.h"
#include "e2e/demo_app.h"
#include "features/staff/pos/state/past_orders_picker_notifier.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_catalog_provider.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/state/pos_on_load_orchestrator.h"
#include "features/staff/pos/state/pos_send_to_preparation_controller.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace tavik::pos;

TEST(PosTillStateE2e, AWaiterTakesAnOrderAndSendsItToPreparation) {
    DemoApp demo;
    ASSERT_TRUE(demo.unlockTerminal(QStringLiteral("SALLE-HALLES"), QStringLiteral("salle-halles-2026"),
                                    QStringLiteral("135790")));
    ProviderContainer& c = demo.container();

    const PosOnLoadOutcome outcome = test::runTask(c.read(posOnLoadOrchestratorProvider)->run(), 10s);
    ASSERT_EQ(outcome, PosOnLoadOutcome::ready);
    ASSERT_TRUE(c.read(currentTableProvider).has_value());
    EXPECT_EQ(c.read(currentTableProvider)->displayLabel(), QStringLiteral("Comptoir n°1"));
    const QList<CategoryWithProducts> catalogue = *c.read(posCatalogProvider).valueOrNull();
    ASSERT_EQ(catalogue.size(), 8);
    EXPECT_EQ(catalogue[0].libelle, QStringLiteral("Boissons"));

    PosCartNotifier& cart = c.notifier(posCartProvider);
    EXPECT_EQ(cart.orderAddSimpleDelta(QStringLiteral("prod-cafe")), 1);
    EXPECT_EQ(cart.orderAddSimpleDelta(QStringLiteral("prod-cafe")), 2);

    // A lunch menu: the burger for 3 more, cooked medium with cheddar, and a crème brûlée.
    PosMenuCompositionNotifier& menu = c.notifier(posMenuCompositionProvider);
    const QString table = c.read(currentTableProvider)->id;
    menu.orderMenuStart(QStringLiteral("menu-formule-midi"), table);
    menu.ensureMenuSectionRule(QStringLiteral("msec-midi-entree"), 1, 1);
    menu.ensureMenuSectionRule(QStringLiteral("msec-midi-plat"), 1, 1);
    menu.ensureMenuSectionRule(QStringLiteral("msec-midi-dessert"), 0, 1);
    menu.menuSelectProduct(QStringLiteral("msec-midi-entree"), QStringLiteral("prod-oeuf-mayo"), false, {},
                           1);
    menu.menuSelectProduct(QStringLiteral("msec-midi-plat"), QStringLiteral("prod-burger-halles"), true, {},
                           1);
    menu.menuInitAll(QStringLiteral("msec-midi-plat"), QStringLiteral("prod-burger-halles"),
                     QStringLiteral("psec-cuisson"), 1, 1);
    menu.menuInitAll(QStringLiteral("msec-midi-plat"), QStringLiteral("prod-burger-halles"),
                     QStringLiteral("psec-supplements"), 3, 0);
    menu.recomputeAddableToCart();
    EXPECT_FALSE(menu.state().isAddableToCart);
    menu.menuWriteMonoSelection(QStringLiteral("pc-apoint"), QStringLiteral("msec-midi-plat"),
                                QStringLiteral("prod-burger-halles"), QStringLiteral("psec-cuisson"));
    menu.menuSetQty(QStringLiteral("inv-cheddar"), QStringLiteral("msec-midi-plat"), 1,
                    QStringLiteral("prod-burger-halles"), QStringLiteral("psec-supplements"), 3);
    menu.menuSelectProduct(QStringLiteral("msec-midi-dessert"), QStringLiteral("prod-creme-brulee"), false,
                           {}, 1);
    menu.recomputeAddableToCart();
    ASSERT_TRUE(menu.state().isAddableToCart);
    menu.orderMenuSyncToDraft();
    cart.orderBuildPreviewFromCache();
    // 2 × 2.20 + 19.90 + 3.00 + 1.50
    EXPECT_DOUBLE_EQ(cart.state().orderPreview.total, 28.8);

    // The room's screens hear of the order the counter opens.
    ASSERT_TRUE(test::waitUntil([&] { return demo.backend().openSocketCount() > 0; }, 10s));
    c.read(wsTableStatusHandlerProvider);
    ProviderSubscription live = c.listen(wsTableStatusLiveProvider, [](const auto&) {});

    PosSendToPreparationController& sender = c.notifier(posSendToPreparationControllerProvider);
    ASSERT_TRUE(test::runTask(sender.preparer(), 10s)) << sender.state().toString().toStdString();
    EXPECT_TRUE(cart.state().orderDraft.items.isEmpty());
    EXPECT_EQ(cart.state().orderDraft.idTable, table);
    ASSERT_TRUE(test::waitUntil([&] {
        const auto& last = c.read(wsTableStatusLiveProvider).event;
        return last && last->event == QStringLiteral("table_occupancy_changed") && last->tableId == table &&
               last->kind == QStringLiteral("OPENED");
    }));

    const auto& picker = pastOrdersPickerProvider(QStringLiteral("resto-bistrot-halles"));
    ProviderSubscription sheet = c.listen(picker, [](const auto&) {});
    const PastOrdersPickerState orders = test::runTask(c.future(picker), 10s);
    ASSERT_EQ(orders.pageInitiale.size(), 15);
    EXPECT_TRUE(orders.ordersHasMore);
    // The counter had no open order: the lines opened order 1046, the newest (1043 is the order
    // the guests of table 4 share, 1044 and 1045 those of tables 7 and 12).
    const PastOrder& latest = orders.pageInitiale.first();
    EXPECT_EQ(latest.numeroCommande, 1046);
    EXPECT_EQ(latest.statutCommande, CommandeStatut::ouverte);
    EXPECT_EQ(latest.idTable, table);
    EXPECT_NEAR(latest.total, 28.8, 0.001);
    // The next page goes on into the year's past services.
    test::runTask(c.notifier(picker).loadMore(), 10s);
    EXPECT_EQ(c.read(picker).value().visibleCommandes().size(), 30);
    EXPECT_TRUE(c.read(picker).value().ordersHasMore);
}

}  // namespace
}  // namespace tavik::e2e
