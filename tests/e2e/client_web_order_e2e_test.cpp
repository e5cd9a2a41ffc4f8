// A guest at table 4 against the demo back-end, through the customer pages' state and clients
// (their pages come later): the QR code resolves the table, the guest joins the order the table
// already shares with another guest and the staff, adds a plain product, a customised one and a
// menu, keeps a line for later and takes it back, and sends the lines to the kitchen, whose
// display hears of them.

#include "e2e/demo_app.h"
#include "features/client_web/data/cart_api.h"
#include "features/client_web/data/client_web_public_api.h"
#include "features/client_web/data/menu_api.h"
#include "features/client_web/state/cart_notifier.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customization_notifier.h"
#include "features/client_web/state/menu_providers.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"

#include <QMap>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::client_web;

const QString kTable4Token = u"5824fcca6da0a5c95d084d07"_s;

// The first item of the card matching `wanted`.
std::optional<MenuItem> firstItem(const QList<MenuCategory>& card,
                                  const std::function<bool(const MenuItem&)>& wanted) {
    for (const MenuCategory& category : card) {
        for (const MenuItem& item : category.items) {
            if (wanted(item)) {
                return item;
            }
        }
    }
    return std::nullopt;
}

QStringList kdsUnits(DemoApp& demo) {
    QStringList units;
    for (const kds::WsOrderTournee& run :
         demo.container().read(kds::wsOrderDispatchNotifierProvider).view.tournees) {
        for (const kds::WsOrderItem& item : run.items) {
            units << item.contenirIds;
        }
    }
    return units;
}

int cartQuantity(DemoApp& demo, const QString& produitId) {
    for (const CartItemQty& q :
         demo.container().read(cartProvider).valueOrNull().value_or(QList<CartItemQty>{})) {
        if (q.idProduit == produitId) {
            return int(q.quantite);
        }
    }
    return 0;
}

TEST(ClientWebOrderE2e, AGuestJoinsTable4AndSendsTheirLinesToTheKitchen) {
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffKdsPreparation));
    ASSERT_TRUE(demo.reach(RouteNames::staffKdsPreparation)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return !kdsUnits(demo).isEmpty(); }, 15s));

    ProviderContainer& c = demo.container();
    ClientWebPublicApi& publicApi = *c.read(clientWebPublicApiProvider);
    CartApi& cart = *c.read(cartApiProvider);
    MenuApi& menu = *c.read(menuApiProvider);
    auto& session = c.notifier(currentClientStateProvider);
    test::runTask(c.future(currentClientStateProvider));

    // The QR code of table 4.
    const QrCodePublicResp scan = test::runTask(publicApi.resolveQrCodesPublic(kTable4Token));
    EXPECT_EQ(scan.idTable, u"table-halles-4"_s);
    EXPECT_EQ(scan.paymentMode, PaymentMode::payAtEnd);
    const RestoPublicResp resto = test::runTask(publicApi.getPublicRestos(scan.idResto));
    EXPECT_EQ(resto.wifiName, u"Bistrot-Halles-Invites"_s);
    session.applyResolved(false, scan, resto);

    // The table's open order, shared by Léa, Hugo and the staff: the guest joins it.
    const std::optional<OpenCommandeResp> open = test::runTask(cart.getLastOpenCommandeByTable(scan.idTable));
    ASSERT_TRUE(open);
    session.applyCommande(open->idCommande, open->numeroCommande);
    const ClientCreateResp me = test::runTask(cart.postClient(open->idCommande, u"Inès"_s));
    session.applyClient(u"Inès"_s, me.id);
    test::runTask(c.future(currentAndPastClientIdsProvider));
    c.notifier(currentAndPastClientIdsProvider).addClientId(me.id);
    const SharedCartResp shared =
        test::runTask(cart.getSharedCartDetails(open->idCommande, scan.idResto, scan.idTable));
    ASSERT_EQ(shared.sections.size(), 4);
    EXPECT_TRUE(shared.sections[2].isEmployee);

    // The card of the table.
    const QList<MenuCategory> card =
        test::runTask(c.future(menuProvider(MenuKey{scan.idResto, scan.idTable})));
    const std::optional<MenuItem> beer =
        firstItem(card, [](const MenuItem& i) { return i.id == u"prod-biere"_s; });
    const std::optional<MenuItem> burger = firstItem(
        card, [](const MenuItem& i) { return i.estPersonnalisable && !i.sectionsProduit.isEmpty(); });
    ASSERT_TRUE(beer && burger);

    // A plain product.
    test::runTask(c.future(cartProvider));
    test::runTask(c.notifier(cartProvider).postItemAndRefresh(beer->id, false, std::nullopt));
    EXPECT_EQ(cartQuantity(demo, beer->id), 1);

    // A customised product: each required section gets its first component.
    auto& composing = c.notifier(customizationStateProvider);
    composing.clear();
    for (const SectionComponent& section : burger->sectionsProduit) {
        composing.ensureSectionRule(int(section.quantiteMax.value_or(0)),
                                    int(section.quantiteMin.value_or(0)), section.id);
        composing.recomputeIsAddable();
        if (section.quantiteMin.value_or(0) > 0 && !section.componentsProduit.isEmpty()) {
            composing.writeMonoSelection(section.componentsProduit[0].inventoryItemId, section.id);
        }
    }
    ASSERT_TRUE(c.read(customizationStateProvider).isAddableToCart);
    const QString burgerLine = test::runTask(cart.postContenirWithComponents(
        c.read(customizationStateProvider).bodyListChoices, me.id, me.id, burger->id, u"Sans oignon"_s));
    test::runTask(c.notifier(cartProvider).refresh());
    EXPECT_EQ(cartQuantity(demo, burger->id), 1);

    // A menu, composed from its full card: one plain product per section, the dessert chosen
    // first and the starter last.
    const QList<MenuCategory> hydrated =
        test::runTask(menu.getCatalogueDispo(u"fr"_s, scan.idResto, scan.idTable, true));
    const std::optional<MenuItem> formule =
        firstItem(hydrated, [](const MenuItem& i) { return i.isMenu && i.id == u"menu-formule-midi"_s; });
    ASSERT_TRUE(formule);
    composing.clear();
    QStringList courseDishes;
    for (auto section = formule->sectionsMenu.crbegin(); section != formule->sectionsMenu.crend();
         ++section) {
        composing.registerMenuSectionRule(int(section->maxChoix), section->id, int(section->minChoix));
        for (const ProduitMenuEmbedded& produit : section->produitsMenu) {
            if (!produit.estPersonnalisable) {
                composing.menuSelectProduct(false, section->id, produit.id, int(section->maxChoix));
                courseDishes.prepend(produit.nom);
                break;
            }
        }
    }
    composing.recomputeAddableMenuLevel();
    ASSERT_TRUE(c.read(customizationStateProvider).isAddableToCart);
    QList<SectionChoixWithProducts> sections;
    for (const Json& section : c.read(customizationStateProvider).menuSectionsPayload) {
        sections << SectionChoixWithProducts::fromJson(section);
    }
    const QStringList menuLines =
        test::runTask(cart.addMenuWithComponents(me.id, me.id, formule->id, scan.idTable, sections));
    ASSERT_EQ(menuLines.size(), 1);
    composing.clear();

    // The burger waits in the wish list, then comes back.
    test::runTask(cart.markPanierSecondaire(burgerLine, scan.idTable));
    SharedCartSection kept =
        test::runTask(cart.getPanierSecondaireDetails(me.id, scan.idResto, scan.idTable));
    ASSERT_EQ(kept.items.size(), 1);
    EXPECT_EQ(kept.items[0].ligneId, burgerLine);
    test::runTask(c.notifier(cartProvider).refresh());
    EXPECT_EQ(cartQuantity(demo, burger->id), 0);
    test::runTask(cart.moveToPanier(burgerLine, scan.idTable));
    kept = test::runTask(cart.getPanierSecondaireDetails(me.id, scan.idResto, scan.idTable));
    EXPECT_TRUE(kept.items.isEmpty());

    // The guest's own lines go to the kitchen, whose display receives them.
    test::runTask(
        cart.sendContenirsToPreparation(me.id, open->idCommande, std::nullopt, u"COMMAND_CLIENT_PANIER"_s));
    EXPECT_TRUE(test::waitUntil(
        [&] {
            const QStringList units = kdsUnits(demo);
            return units.contains(burgerLine) && units.contains(menuLines[0] + u"-0"_s);
        },
        15s))
        << kdsUnits(demo).join(u", "_s).toStdString();
    // The menu's dishes reach the kitchen numbered course by course as the menu serves them,
    // whatever the order they were chosen in (the display then plans them by their times).
    QMap<QString, QString> menuDishes;
    for (const kds::WsOrderTournee& run :
         demo.container().read(kds::wsOrderDispatchNotifierProvider).view.tournees) {
        for (const kds::WsOrderItem& item : run.items) {
            for (const QString& unit : item.contenirIds) {
                if (unit.startsWith(menuLines[0] + u"-"_s)) {
                    menuDishes.insert(unit, item.nomProduit);
                    EXPECT_EQ(item.nomMenu, formule->nom);
                }
            }
        }
    }
    EXPECT_EQ(menuDishes.values(), courseDishes);
    test::runTask(c.notifier(cartProvider).refresh());
    EXPECT_EQ(cartQuantity(demo, beer->id), 0) << "sent lines leave the cart";
    const SharedCartResp after =
        test::runTask(cart.getSharedCartDetails(open->idCommande, scan.idResto, scan.idTable));
    for (const SharedCartSection& member : after.sections) {
        if (member.clientNom == u"Hugo"_s) {
            EXPECT_EQ(member.items.size(), 1) << "the other guests' lines stay in the cart";
        }
    }
}

}  // namespace
}  // namespace tavik::e2e
