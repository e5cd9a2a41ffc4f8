// The desktop and phone till pages over the stand-in back-end: the start-up, the catalogue
// views, a product tapped into the cart, the cart zone and the phone's cart bar.

#include "features/staff/pos/pages/pos_page.h"
#include "core/auth/auth_providers.h"
#include "features/staff/pos/pages/pos_header.h"
#include "features/staff/pos/pages/prise_cmd_pos_mobile_page.h"
#include "features/staff/pos/state/comptoir_settings_notifier.h"
#include "features/staff/pos/state/pos_catalog_provider.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/cfd_cart_publisher_host.h"
#include "features/staff/pos/widgets/pos_cart_lines.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "features/staff/pos/widgets/pos_categories_bar.h"
#include "features/staff/pos/widgets/pos_products_grid.h"
#include "pos_screen_fixture.h"
#include "shared/components/kit_button.h"
#include "shared/components/lottie_view.h"
#include "shared/utils/reduce_motion.h"
#include "support/accessible_tree.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace tavik::pos::test {
namespace {

using namespace std::chrono_literals;
using tavik::test::click;
using tavik::test::findAllByText;
using tavik::test::findByName;
using tavik::test::findByText;
using tavik::test::shownText;
using tavik::test::StandInResponse;
using tavik::test::waitUntil;

// The desktop till only shows from the desktop width up (the router sends narrower windows to the
// phone till), so it is laid out at desktop sizes.
const QList<tavik::test::ScreenSize> kDesktopSizes{{1100, 800}, {1280, 800}};

class PosPageTest : public PosScreenTest {
  protected:
    PosPage* openPage(QSize size = {1440, 900}) {
        page = new PosPage(scope());
        show(page, size);
        return page;
    }
    bool catalogueShown() {
        const bool shown =
            waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::products; });
        tavik::test::flushEvents();  // the catalogue reaches the cart after the drawing pass
        return shown;
    }
    PosProductCard* card(const QString& name) {
        for (PosProductCard* c : page->catalogZone()->grid()->cards()) {
            if (c->item().nom == name) {
                return c;
            }
        }
        return nullptr;
    }
    void selectCategory(const QString& label) {
        ASSERT_TRUE(tavik::test::clickText(page->catalogZone()->categoriesBar(), label));
        tavik::test::flushEvents();
    }

    PosPage* page = nullptr;
};

TEST_F(PosPageTest, StartsOnTheFirstCounterAndShowsItsCatalogueSortedByPrice) {
    startSession();
    openPage();
    ASSERT_TRUE(catalogueShown());
    EXPECT_EQ(shownText(page->cartZone()->locationChip()), QStringLiteral("Comptoir n°1"));
    QStringList prices;
    for (PosProductCard* c : page->catalogZone()->grid()->cards()) {
        prices << c->priceText();
    }
    // Eau 2,50, Café 2,00, Jus 4,00 as received; the desktop sorts them by price.
    EXPECT_EQ(prices,
              (QStringList{QStringLiteral("2,00 €"), QStringLiteral("2,50 €"), QStringLiteral("4,00 €")}));
    EXPECT_NE(findByText<QWidget>(page->cartZone(), QStringLiteral("Ajoutez des articles")), nullptr);
    // Above it the looping empty-cart animation.
    auto* animation = findByName<LottieView>(page->cartZone(), QStringLiteral("emptyCartAnimation"));
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->isLoaded());
    EXPECT_EQ(animation->isRunning(), animation->isVisible() && !reduceMotion());
    EXPECT_EQ(findByName<QPushButton>(page->cartZone(), QStringLiteral("cartEncaisserButton"))->isVisible(),
              false);
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get(), kDesktopSizes));
}

// A category is chosen as a person chooses it, by a tap or by a screen reader's own action (the
// bridge's "toggle" on a checkable button): the grid shows its products and only it reads checked.
TEST_F(PosPageTest, ACategoryIsChosenByATapAndByAScreenReadersAction) {
    startSession();
    openPage();
    ASSERT_TRUE(catalogueShown());
    const QPointer<PosCategoriesBar> bar = page->catalogZone()->categoriesBar();
    ASSERT_EQ(bar->categoryButtons().size(), 3);
    struct Step {
        const char* how;
        int category;
        const char* product;  // shown in the grid after the step
    };
    const Step steps[] = {{"tap", 1, "Burger"},  {"reader", 2, "Menu midi"}, {"reader", 2, "Menu midi"},
                          {"reader", 0, "Café"}, {"tap", 0, "Café"},         {"reader", 1, "Burger"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.how) + " " + std::to_string(step.category));
        const QPointer<KitButton> button = bar->categoryButtons().value(step.category);
        if (QByteArray(step.how) == "tap") {
            click(button);
        } else {
            ASSERT_TRUE(tavik::test::doAccessibleAction(button));
        }
        tavik::test::flushEvents();
        QList<bool> checked;
        QList<bool> shownSelected;
        ASSERT_TRUE(bar) << "bar went while the events ran";
        for (KitButton* b : bar->categoryButtons()) {
            checked << tavik::test::accessibleOf(b)->state().checked;
            shownSelected << b->isSelected();
        }
        QList<bool> expected{false, false, false};
        expected[step.category] = true;
        EXPECT_EQ(checked, expected);
        EXPECT_EQ(shownSelected, expected);
        EXPECT_NE(card(QString::fromUtf8(step.product)), nullptr);
    }
}

// The layout guard's double tap on the till's place button: its picker opens once, the second tap
// neither closes it nor reaches what it holds.
TEST_F(PosPageTest, ADoubleTapOnThePlaceButtonOpensThePickerOnce) {
    startSession();
    openPage();
    ASSERT_TRUE(catalogueShown());
    EXPECT_TRUE(tavik::test::expectDoubleTapOpensOnce(page->cartZone()->locationChip()));
}

TEST_F(PosPageTest, ARestaurantWithoutCounterSaysSoOnceAndShowsTheEmptyPrompt) {
    backend.on("GET", "/tables/comptoirs-by-resto/r1", StandInResponse::json(QJsonArray{}));
    startSession();
    openPage();
    const QPointer<QWidget> sheet = waitForModal(QStringLiteral("creezUnComptoirSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Aucun comptoir configuré")), nullptr);
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get(), kDesktopSizes));
    ASSERT_TRUE(tavik::test::clickText(sheet, QStringLiteral("J'ai compris")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    tavik::test::runEventsFor(50ms);
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(page->catalogZone()->view(), PosCatalogZone::View::empty);
    EXPECT_EQ(shownText(page->cartZone()->locationChip()), QStringLiteral("Sélectionnez un emplacement"));
}

TEST_F(PosPageTest, WithoutRestaurantNothingOpensAndThePromptShows) {
    startSession(std::nullopt);
    openPage();
    ASSERT_TRUE(waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::empty; }));
    tavik::test::runEventsFor(50ms);
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_NE(findByText<QLabel>(
                  page, QStringLiteral("Veuillez sélectionner un emplacement afin que le menu s'adapte "
                                       "automatiquement à votre sélection.")),
              nullptr);
}

TEST_F(PosPageTest, ASimpleProductTappedTwiceMakesOneLineOfTwo) {
    startSession();
    openPage();
    ASSERT_TRUE(catalogueShown());
    click(card(QStringLiteral("Eau")));
    click(card(QStringLiteral("Eau")));
    tavik::test::flushEvents();
    EXPECT_EQ(cartLines(), QStringList{QStringLiteral("2 Eau")});
    const QList<PosCartLineTile*> tiles = page->cartZone()->lines()->tiles();
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(shownText(findByName<QLabel>(tiles[0], QStringLiteral("cartLineTitle"))),
              QStringLiteral("2 Eau"));
    EXPECT_EQ(shownText(findByName<QLabel>(tiles[0], QStringLiteral("cartLineTotal"))),
              QStringLiteral("5,00 €"));
    EXPECT_EQ(shownText(findByName<QLabel>(tiles[0], QStringLiteral("cartLineUnitPrice"))),
              QStringLiteral("2,50 €/u"));
    EXPECT_TRUE(tiles[0]->minusButton()->isVisible());
    EXPECT_FALSE(tiles[0]->binButton()->isVisible());
    EXPECT_TRUE(tiles[0]->plusButton()->isVisible());
    EXPECT_EQ(shownText(findByName<QLabel>(page->cartZone(), QStringLiteral("cartTotal"))),
              QStringLiteral("5,00 €"));
    EXPECT_TRUE(
        findByName<QPushButton>(page->cartZone(), QStringLiteral("cartEncaisserButton"))->isVisible());

    click(tiles[0]->minusButton());
    EXPECT_EQ(cartLines(), QStringList{QStringLiteral("1 Eau")});
    EXPECT_TRUE(page->cartZone()->lines()->tiles()[0]->binButton()->isVisible());
    snapshot(QStringLiteral("pos_page_cart_1440"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get(), kDesktopSizes));
    click(page->cartZone()->lines()->tiles()[0]->binButton());
    EXPECT_TRUE(cartLines().isEmpty());
}

TEST_F(PosPageTest, ATapWithoutPlaceAsksForOneAndAddsNothing) {
    startSession();
    openPage();
    ASSERT_TRUE(catalogueShown());
    container->notifier(currentTableProvider).clear();
    // The catalogue of no place is empty: keep the grid by tapping the card held from before, now
    // hidden (test::click refuses a hidden widget), as a tap that reached it as the place went.
    CatalogItem eau;
    eau.id = QStringLiteral("p-eau");
    eau.nom = QStringLiteral("Eau");
    PosProductCard* held = card(QStringLiteral("Eau"));
    ASSERT_NE(held, nullptr);
    QTest::mouseClick(held, Qt::LeftButton, Qt::NoModifier, held->rect().center());
    QWidget* sheet = waitForModal(QStringLiteral("selectionnezTableSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Sélectionnez un emplacement")), nullptr);
    ASSERT_TRUE(tavik::test::clickText(sheet, QStringLiteral("Plus tard")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_TRUE(cartLines().isEmpty());
}

TEST_F(PosPageTest, TheGridFollowsTheWindowWidthUnlessTheSettingsSayHowMany) {
    startSession();
    struct Row {
        int width;
        qint64 setting;
        bool chosen;
        int across;
    };
    // Until a count is chosen on the device, the width decides, whatever the record's default.
    const Row rows[] = {{478, 6, true, 6},    {478, 6, false, 4},   {390, 6, false, 4}, {478, 0, true, 4},
                        {479, 1, true, 5},    {810, 25, true, 5},   {811, -3, true, 6}, {1440, 2, true, 2},
                        {1440, 24, true, 24}, {1440, 24, false, 6}, {600, 6, false, 5}};
    serve(QStringLiteral("c1"));
    auto* grid = new PosProductsGrid(PosCatalogVariant::phone, [](const CatalogItem&) {});
    show(grid, {478, 700});
    for (const Row& row : rows) {
        window->resize(row.width, 700);
        ComptoirSettings settings;
        settings.nbProduitsParLigne = row.setting;
        settings.nbProduitsParLigneChoisi = row.chosen;
        grid->setSettings(settings);
        EXPECT_EQ(grid->crossAxisCount(), row.across) << row.width << " " << row.setting;
    }
}

TEST_F(PosPageTest, RechargerLeMenuStartsTheCartAgainAndKeepsThePlace) {
    startSession();
    openPage();
    ASSERT_TRUE(catalogueShown());
    click(card(QStringLiteral("Eau")));
    ASSERT_EQ(cartLines().size(), 1);
    const int before = int(backend.requests("GET", "/produits/categories-with-products-dispo/r1/*").size());
    click(findByName<QPushButton>(page, QStringLiteral("posMoreMenuButton")));
    ASSERT_TRUE(waitUntil(
        [&] { return !findAllByText(window.get(), QStringLiteral("Recharger le menu")).isEmpty(); }));
    ASSERT_TRUE(tavik::test::clickText(window.get(), QStringLiteral("Recharger le menu")));
    ASSERT_TRUE(waitUntil([&] { return cartLines().isEmpty(); }));
    EXPECT_TRUE(backend.waitForRequests("GET", "/produits/categories-with-products-dispo/r1/*", before + 1));
    EXPECT_EQ(container->read(currentTableProvider)->id, QStringLiteral("c1"));
}

TEST_F(PosPageTest, AnOperatorsPinRefreshesTheCatalogueEvenWithLines) {
    startSession();
    container->notifier(authNotifierProvider);
    static_cast<SettableAuthNotifier&>(container->notifier(authNotifierProvider)).set(terminalLocked());
    openPage();
    ASSERT_TRUE(catalogueShown());
    click(card(QStringLiteral("Eau")));
    const int before = int(backend.requests("GET", "/produits/categories-with-products-dispo/r1/*").size());
    static_cast<SettableAuthNotifier&>(container->notifier(authNotifierProvider))
        .set(operatorSignedIn(QStringLiteral("u1")));
    EXPECT_TRUE(backend.waitForRequests("GET", "/produits/categories-with-products-dispo/r1/*", before + 1));
    static_cast<SettableAuthNotifier&>(container->notifier(authNotifierProvider))
        .set(operatorSignedIn(QStringLiteral("u2")));
    tavik::test::runEventsFor(100ms);
    EXPECT_EQ(backend.requests("GET", "/produits/categories-with-products-dispo/r1/*").size(), before + 1);
}

TEST_F(PosPageTest, TheHeaderMarginWidensUnderTheDesktopWidth) {
    startSession();
    openPage({1280, 800});
    EXPECT_EQ(page->header()->leftMargin(), 24);
    window->resize(1000, 800);
    tavik::test::flushEvents();
    EXPECT_EQ(page->header()->leftMargin(), 64);
}

class PosMobilePageTest : public PosScreenTest {
  protected:
    PriseCmdPosMobilePage* openPage(QSize size = {390, 844}) {
        page = new PriseCmdPosMobilePage(scope());
        show(page, size);
        return page;
    }
    PriseCmdPosMobilePage* page = nullptr;
};

TEST_F(PosMobilePageTest, TheCartBarShowsFromTheFirstLineWithTheTotalAndOpensTheCart) {
    startSession();
    openPage();
    ASSERT_TRUE(waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::products; }));
    tavik::test::flushEvents();
    EXPECT_FALSE(page->voirPanier()->isVisible());
    EXPECT_EQ(shownText(findByName<QPushButton>(page, QStringLiteral("tableChip"))),
              QStringLiteral("Comptoir n°1"));
    EXPECT_EQ(findByName<QPushButton>(page, QStringLiteral("mobileMoreMenuButton"))->size(), QSize(40, 40))
        << "the header's menu button keeps its touch size";
    QPointer<PosProductCard> eau;
    for (PosProductCard* c : page->catalogZone()->grid()->cards()) {
        if (c->item().nom == QStringLiteral("Eau")) {
            eau = c;
        }
    }
    ASSERT_NE(eau, nullptr);
    // The phone keeps the server's order.
    EXPECT_EQ(page->catalogZone()->grid()->cards().first()->item().nom, QStringLiteral("Eau"));
    click(eau);
    click(eau);
    click(eau);
    click(eau);
    click(eau);
    tavik::test::flushEvents();
    ASSERT_TRUE(page->voirPanier()->isVisible());
    EXPECT_EQ(shownText(findByName<QLabel>(page, QStringLiteral("voirPanierTotal"))),
              QStringLiteral("12,50 €"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    click(page->voirPanier());
    const QPointer<QWidget> sheet = waitForModal(QStringLiteral("panierServeurMobileSheet"));
    ASSERT_NE(sheet, nullptr);
    (void)tavik::test::waitForAnimations(window.get());
    EXPECT_EQ(shownText(findByName<QLabel>(sheet, QStringLiteral("cartLineTitle"))), QStringLiteral("Eau"));
    EXPECT_EQ(shownText(findByName<QLabel>(sheet, QStringLiteral("cartLineUnitPrice"))),
              QStringLiteral("2,50€/u"));
    snapshot(QStringLiteral("pos_mobile_cart_390"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    // Without a place the payment does not open: the page asks for one over the cart, which stays.
    container->notifier(currentTableProvider).clear();
    click(findByName<QPushButton>(sheet, QStringLiteral("panierEncaisserButton")));
    ASSERT_NE(waitForModal(QStringLiteral("selectionnezTableSheet")), nullptr);
    EXPECT_EQ(TavikModalOverlay::openIn(window.get()).first()->content(), sheet);
    EXPECT_FALSE(container->read(posCheckoutProvider).isDrawerOpen);
}

// Picked from the categories list, a category far along the row scrolls into view, selected.
TEST_F(PosMobilePageTest, ACategoryPickedFromTheListComesIntoViewInTheRow) {
    QJsonArray categories;
    for (int i = 1; i <= 12; ++i) {
        categories.append(
            QJsonObject{{"id", QStringLiteral("cat-%1").arg(i)},
                        {"libelle", QStringLiteral("Catégorie %1").arg(i)},
                        {"items", QJsonArray{QJsonObject{{"id", QStringLiteral("p-%1").arg(i)},
                                                         {"nom", QStringLiteral("Produit %1").arg(i)},
                                                         {"prix", 2.0}}}}});
    }
    backend.on("GET", "/produits/categories-with-products-dispo/r1/*", StandInResponse::json(categories));
    startSession();
    openPage();
    ASSERT_TRUE(waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::products; }));
    tavik::test::flushEvents();
    const QPointer<PosCategoriesBar> bar = page->catalogZone()->categoriesBar();
    click(bar->pickerButton());
    QWidget* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        picker = topModal();
        return picker && findByText<QWidget>(picker, QStringLiteral("Catégorie 12")) != nullptr;
    }));
    ASSERT_TRUE(tavik::test::clickText(picker, QStringLiteral("Catégorie 12")));
    QPointer<KitButton> last;
    ASSERT_TRUE(waitUntil([&] {
        if (!bar) {
            return false;
        }
        last = bar->categoryButtons().value(11);
        return topModal() == nullptr && last && last->isSelected();
    }));
    const QPointer viewport = findByName<QScrollArea>(bar, QStringLiteral("categoriesScroll"))->viewport();
    EXPECT_TRUE(waitUntil([&] {
        if (!last) {
            return false;
        }
        if (!viewport) {
            return false;
        }
        const QRect shown(last->mapTo(viewport, QPoint()), last->size());
        return viewport->rect().contains(shown);
    })) << "the selected category is off the row";
    EXPECT_NE(findByText<QWidget>(page->catalogZone()->grid(), QStringLiteral("Produit 12")), nullptr);
}

// The customer display's publisher lives in the loaded view only; the cart bar shows over a
// loaded catalogue, empty or not, while the cart has lines.
TEST_F(PosMobilePageTest, TheCartBarAndTheDisplayPublisherFollowTheLoadedView) {
    startSession();
    openPage();
    ASSERT_TRUE(waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::products; }));
    EXPECT_NE(page->findChild<pos::CfdCartPublisherHost*>(), nullptr);
    click(page->catalogZone()->grid()->cards().first());
    tavik::test::flushEvents();
    ASSERT_TRUE(page->voirPanier()->isVisible());

    // No place any more: an empty catalogue, the cart and its bar stay.
    container->notifier(currentTableProvider).clear();
    ASSERT_TRUE(waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::empty; }));
    tavik::test::flushEvents();
    EXPECT_TRUE(page->voirPanier()->isVisible());
    EXPECT_NE(page->findChild<pos::CfdCartPublisherHost*>(), nullptr);

    // A failed catalogue: neither.
    backend.on("GET", "/produits/categories-with-products-dispo/r1/*",
               StandInResponse::json(QJsonObject{}, 404));
    container->notifier(currentTableProvider).set(place(QStringLiteral("c1")));
    ASSERT_TRUE(waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::failed; }));
    tavik::test::flushEvents();
    EXPECT_FALSE(page->voirPanier()->isVisible());
    EXPECT_EQ(page->findChild<pos::CfdCartPublisherHost*>(), nullptr);
}

TEST_F(PosMobilePageTest, WithoutPlaceThePromptOffersOneAndAProductTapOpensThePicker) {
    backend.on("GET", "/tables/comptoirs-by-resto/r1", StandInResponse::json(QJsonArray{}));
    startSession();
    openPage();
    QWidget* guard = waitForModal(QStringLiteral("creezUnComptoirSheet"));
    ASSERT_NE(guard, nullptr);
    ASSERT_TRUE(tavik::test::clickText(guard, QStringLiteral("J'ai compris")));
    ASSERT_TRUE(waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::empty; }));
    EXPECT_EQ(shownText(findByName<QPushButton>(page, QStringLiteral("tableChip"))),
              QStringLiteral("Emplacement"));
    ASSERT_NE(findByText<QPushButton>(page, QStringLiteral("Choisir un emplacement")), nullptr);
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    click(findByText<QPushButton>(page, QStringLiteral("Choisir un emplacement")));
    const QPointer<QWidget> picker = waitForModal(QStringLiteral("tablesMapMobileSheet"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return !picker->findChildren<QAbstractButton*>(QStringLiteral("emplacementTile")).isEmpty();
    }));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    for (QAbstractButton* tile : picker->findChildren<QAbstractButton*>(QStringLiteral("emplacementTile"))) {
        if (tile->property("placeId").toString() == QStringLiteral("t12")) {
            click(tile);
        }
    }
    ASSERT_TRUE(waitUntil([&] { return container->read(currentTableProvider).has_value(); }));
    EXPECT_EQ(container->read(currentTableProvider)->id, QStringLiteral("t12"));
    ASSERT_TRUE(waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::products; }));
    EXPECT_EQ(shownText(findByName<QPushButton>(page, QStringLiteral("tableChip"))),
              QStringLiteral("Table n°12"));
}

}  // namespace
}  // namespace tavik::pos::test
