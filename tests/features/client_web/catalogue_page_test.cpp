#include "features/client_web/pages/catalogue_page.h"

#include "core/observability/log_capture.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customization_notifier.h"
#include "features/client_web/widgets/catalogue_product_row.h"
#include "features/client_web/widgets/catalogue_search.h"
#include "features/client_web/widgets/customer_choice_controls.h"
#include "features/client_web/widgets/customer_menu_sheet.h"
#include "features/client_web/widgets/customer_product_sheets.h"
#include "platform/time/fake_clock.h"
#include "shared/components/anchors/anchor_registry.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

const QDateTime kCatalogueTestNow(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);

MenuItem catalogueTestItem(const QString& id, const QString& nom, double prix, bool customisable = false,
                           bool isMenu = false) {
    return MenuItem{.id = id,
                    .nom = nom,
                    .description = u"Fait maison"_s,
                    .prix = prix,
                    .disponible = true,
                    .idResto = u"r1"_s,
                    .createdAt = kCatalogueTestNow,
                    .updatedAt = kCatalogueTestNow,
                    .isMenu = isMenu,
                    .estPersonnalisable = customisable};
}

QList<MenuCategory> catalogueTestMenu() {
    MenuItem formule = catalogueTestItem(u"m1"_s, u"Formule midi"_s, 19.9, false, true);
    formule.sectionsMenu = {
        MenuSectionEmbedded{.id = u"ms-plat"_s,
                            .nom = u"Plat"_s,
                            .maxChoix = 1,
                            .minChoix = 1,
                            .produitsMenu = {ProduitMenuEmbedded{.id = u"p-burger"_s,
                                                                 .nom = u"Burger"_s,
                                                                 .prix = 14,
                                                                 .idResto = u"r1"_s,
                                                                 .createdAt = kCatalogueTestNow,
                                                                 .updatedAt = kCatalogueTestNow,
                                                                 .estPersonnalisable = true},
                                             ProduitMenuEmbedded{.id = u"p-salade"_s,
                                                                 .nom = u"Salade César"_s,
                                                                 .prix = 12,
                                                                 .idResto = u"r1"_s,
                                                                 .createdAt = kCatalogueTestNow,
                                                                 .updatedAt = kCatalogueTestNow,
                                                                 .prixExtra = 1.5}},
                            .createdAt = kCatalogueTestNow,
                            .updatedAt = kCatalogueTestNow},
        MenuSectionEmbedded{.id = u"ms-dessert"_s,
                            .nom = u"Desserts"_s,
                            .maxChoix = 2,
                            .minChoix = 0,
                            .produitsMenu = {ProduitMenuEmbedded{.id = u"p-tarte"_s,
                                                                 .nom = u"Tarte Tatin"_s,
                                                                 .prix = 7,
                                                                 .idResto = u"r1"_s,
                                                                 .createdAt = kCatalogueTestNow,
                                                                 .updatedAt = kCatalogueTestNow},
                                             ProduitMenuEmbedded{.id = u"p-glace"_s,
                                                                 .nom = u"Glace"_s,
                                                                 .prix = 5,
                                                                 .idResto = u"r1"_s,
                                                                 .createdAt = kCatalogueTestNow,
                                                                 .updatedAt = kCatalogueTestNow},
                                             ProduitMenuEmbedded{.id = u"p-creme"_s,
                                                                 .nom = u"Crème brûlée"_s,
                                                                 .prix = 6,
                                                                 .idResto = u"r1"_s,
                                                                 .createdAt = kCatalogueTestNow,
                                                                 .updatedAt = kCatalogueTestNow}},
                            .createdAt = kCatalogueTestNow,
                            .updatedAt = kCatalogueTestNow}};
    return {
        MenuCategory{.id = u"cat-plats"_s,
                     .libelle = u"Plats"_s,
                     .createdAt = kCatalogueTestNow,
                     .updatedAt = kCatalogueTestNow,
                     .items = {catalogueTestItem(u"p-burger"_s, u"Burger"_s, 14, true),
                               catalogueTestItem(u"p-salade"_s, u"Salade César"_s, 12),
                               catalogueTestItem(u"p-pizza"_s, u"🍕"_s, 11)}},
        MenuCategory{.id = u"cat-boissons"_s,
                     .libelle = u"Boissons"_s,
                     .createdAt = kCatalogueTestNow,
                     .updatedAt = kCatalogueTestNow,
                     .items = {catalogueTestItem(u"p-coca"_s, u"Coca-Cola"_s, 3.5),
                               catalogueTestItem(u"p-limo"_s, u"Limonade"_s, 4)}},
        MenuCategory{.id = u"cat-formules"_s,
                     .libelle = u"Formules"_s,
                     .createdAt = kCatalogueTestNow,
                     .updatedAt = kCatalogueTestNow,
                     .items = {formule}},
    };
}

QByteArray catalogueTestJson(const QList<MenuCategory>& categories) {
    Json list = Json::array();
    for (const MenuCategory& category : categories) {
        list.append(category.toJson());
    }
    return list.toText().toUtf8();
}

ProduitDetails catalogueTestBurger() {
    return ProduitDetails{
        .id = u"p-burger"_s,
        .nom = u"Burger"_s,
        .description = u"Bœuf, cheddar, oignons"_s,
        .prix = 14,
        .estPersonnalisable = true,
        .allergenes = {Allergene{.id = u"a1"_s, .name = u"Gluten"_s, .description = u"Blé"_s}},
        .sectionsProduit = {
            SectionComponent{
                .id = u"s-cuisson"_s,
                .nom = u"Cuisson"_s,
                .quantiteMax = 1,
                .quantiteMin = 1,
                .componentsProduit =
                    {ProductComponent{
                         .id = u"c1"_s, .inventoryItemId = u"i-saignant"_s, .nom = u"Saignant"_s},
                     ProductComponent{.id = u"c2"_s, .inventoryItemId = u"i-apoint"_s, .nom = u"À point"_s}}},
            SectionComponent{
                .id = u"s-supp"_s,
                .nom = u"Suppléments"_s,
                .quantiteMax = 3,
                .quantiteMin = 0,
                .componentsProduit = {
                    ProductComponent{.id = u"c3"_s,
                                     .inventoryItemId = u"i-cheddar"_s,
                                     .nom = u"Cheddar"_s,
                                     .prixUnitaire = 1.5},
                    ProductComponent{.id = u"c4"_s, .inventoryItemId = u"i-salade"_s, .nom = u"Salade"_s}}}}};
}

struct CatalogueSeed {
    bool session = true;
    std::optional<QString> commande = u"cmd-1"_s;
    std::optional<QString> numero = u"12"_s;
    std::optional<QString> reviewUrl{};
    bool blocked = false;
};

class CataloguePageTest : public test::StaffScreenTest {
  protected:
    void open(const CatalogueSeed& seed = {}, QSize size = {390, 844}) {
        if (seed.session) {
            const QrCodePublicResp scan{.idResto = u"r1"_s,
                                        .idTable = u"t4"_s,
                                        .tableNumero = 4,
                                        .paymentMode = PaymentMode::payBeforeOrder};
            ClientInfosState state{.idCommande = seed.commande,
                                   .idClient = u"cl-1"_s,
                                   .clientName = u"Léa"_s,
                                   .table = restoTableFromScan(scan),
                                   .resto = RestoPublicResp{.id = u"r1"_s,
                                                            .nom = u"Bistrot des Halles"_s,
                                                            .adresse = u"1 rue"_s,
                                                            .isOpen = true,
                                                            .googleReviewUrl = seed.reviewUrl},
                                   .qrCodeResolved = scan,
                                   .blockedCommande = seed.blocked,
                                   .numeroCommande = seed.numero};
            session.prefs->setString(u"ff_clientInfosState"_s, state.toJson().toText());
        }
        backend.on("GET", u"/produits/categories-with-products-dispo/r1/t4"_s,
                   StandInResponse::jsonText(catalogueTestJson(catalogueTestMenu())));
        backend.on("GET", u"/contenir/quantites-panier/"_s,
                   StandInResponse::json(
                       QJsonArray{QJsonObject{{u"id_produit"_s, u"p-coca"_s}, {u"quantite"_s, 2}},
                                  QJsonObject{{u"id_produit"_s, u"p-coca"_s}, {u"quantite"_s, 9}}}));
        backend.on("GET", u"/produits/sections-with-choices/p-burger"_s,
                   StandInResponse::jsonText(catalogueTestBurger().toJson().toText().toUtf8()));
        backend.on("GET", u"/produits/sections-with-choices/p-salade"_s,
                   StandInResponse::jsonText(
                       ProduitDetails{.id = u"p-salade"_s, .nom = u"Salade César"_s, .prix = 12}
                           .toJson()
                           .toText()
                           .toUtf8()));
        backend.on("GET", u"/customer-session/can-add-to-cart"_s,
                   StandInResponse::json(
                       QJsonObject{{u"is_resto_valid"_s, true}, {u"should_reset_cache"_s, false}}));
        start({}, size, kCatalogueTestNow);
        test::runTask(scope().future(currentClientStateProvider));
        test::runTask(scope().future(currentAndPastClientIdsProvider));
    }

    CataloguePage* showPage() {
        page = place(new CataloguePage(scope()));
        return page;
    }
    bool menuShown() {
        return test::waitUntil(
            [&] { return page && page->rowOf(u"p-coca"_s) && page->rowOf(u"p-coca"_s)->isVisibleTo(page); });
    }
    void clickAt(QWidget* widget, QPoint at) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        test::flushEvents();
    }
    QStringList shownNames() {
        QStringList names;
        for (CatalogueProductRow* row : page->rows()) {
            if (row->isVisibleTo(page)) {
                names.append(row->nom());
            }
        }
        return names;
    }
    // As typed (the keyboard of the tests types no emoji).
    void search(const QString& text) {
        page->searchField()->setFocus();
        page->searchField()->setText(text);
        Q_EMIT page->searchField()->textEdited(text);
        session.clock->advance(150ms);
        test::flushEvents();
    }

    CataloguePage* page = nullptr;
};

TEST_F(CataloguePageTest, ShowsTheMenuWithTheGuestsQuantities) {
    open();
    showPage();
    ASSERT_TRUE(menuShown());
    ASSERT_TRUE(test::waitUntil([&] { return page->rowOf(u"p-coca"_s)->quantity() == 2; }))
        << "the first entry of a product counts";
    EXPECT_EQ(page->rowOf(u"p-burger"_s)->quantity(), 0);
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Bistrot des Halles"_s));
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Table 4 • Commande #12"_s));
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"PLATS"_s));
    EXPECT_TRUE(test::findByText<QWidget>(w(), u"3,50 €"_s));
    EXPECT_FALSE(page->rowOf(u"p-coca"_s)->addButtonRect().isValid());
    EXPECT_TRUE(page->rowOf(u"p-burger"_s)->addButtonRect().isValid());
    test::saveSnapshot(w(), u"client_catalogue_quantities"_s);
    test::expectNothingClipped(w());
    EXPECT_EQ(
        backend.lastRequest("GET", u"/contenir/quantites-panier/"_s)->query.queryItemValue(u"client_id"_s),
        u"cl-1"_s);
}

// On a wide window the rows keep their width, centred with the search and the chips.
TEST_F(CataloguePageTest, OnAWideWindowTheRowsKeepTheirWidthCentred) {
    open({}, {1280, 800});
    showPage();
    ASSERT_TRUE(menuShown());
    test::flushEvents();
    CatalogueProductRow* row = page->rowOf(u"p-coca"_s);
    const int centre = page->width() / 2;
    for (QWidget* part : {static_cast<QWidget*>(row), static_cast<QWidget*>(page->searchField()),
                          test::findByName<QWidget>(page, u"catalogueChips"_s)}) {
        SCOPED_TRACE(part->objectName().toStdString());
        EXPECT_LE(part->width(), 760);
        EXPECT_GT(part->width(), 600);
        EXPECT_LE(std::abs(part->mapTo(page, part->rect().center()).x() - centre), 12);
    }
    test::saveSnapshot(w(), u"client_catalogue_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// A phone turned sideways leaves the page a short strip: the title, the search and the chips
// scroll away with the list, which keeps most of the height; upright again, they stand above it.
TEST_F(CataloguePageTest, SidewaysOnAPhoneTheHeadScrollsAwayWithTheList) {
    open({}, {844, 390});
    showPage();
    ASSERT_TRUE(menuShown());
    test::flushEvents();
    const QPointer list = test::findByName<QScrollArea>(page, u"catalogueList"_s);
    const QPointer title = test::findByText<QLabel>(page, u"Bistrot des Halles"_s);
    ASSERT_TRUE(list && title);
    EXPECT_GE(list->height(), page->height() * 9 / 10);
    EXPECT_EQ(test::whyNotShownWhole(title), QString());
    EXPECT_EQ(test::whyNotShownWhole(page->searchField()), QString());
    test::saveSnapshot(w(), u"client_catalogue_sideways"_s);
    test::expectNothingClipped(w(), {{844, 390}});
    // The wheel over the list draws the head away with the dishes.
    ASSERT_TRUE(list) << "list went while the events ran";
    test::turnWheel(list->viewport(), -6);
    test::flushEvents();
    ASSERT_TRUE(list) << "list went while the events ran";
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    EXPECT_NE(test::whyNotShownWhole(title), QString());

    // Upright, the head stands above the list again, whatever the list's scroll.
    w()->resize(390, 844);
    test::flushEvents();
    EXPECT_EQ(test::whyNotShownWhole(title), QString());
    ASSERT_TRUE(list) << "list went while the events ran";
    ASSERT_TRUE(title) << "title went while the events ran";
    EXPECT_LT(title->mapTo(page, QPoint(0, 0)).y(), list->mapTo(page, QPoint(0, 0)).y());
    EXPECT_FALSE(list->isAncestorOf(page->searchField()));
    test::expectNothingClipped(w());
}

TEST_F(CataloguePageTest, HeaderLineWithoutAnOrderNumber) {
    open({.numero = std::nullopt});
    showPage();
    ASSERT_TRUE(menuShown());
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Table 4 • Commande #"_s));
    stop();
    open({.commande = std::nullopt, .numero = std::nullopt});
    showPage();
    ASSERT_TRUE(menuShown());
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Table 4"_s));
}

TEST_F(CataloguePageTest, EmptyMenuAndErrorViews) {
    open();
    backend.on("GET", u"/produits/categories-with-products-dispo/r1/t4"_s,
               StandInResponse::json(QJsonArray{}));
    showPage();
    ASSERT_TRUE(test::waitForText(w(), u"Aucun produit disponible"_s));
    test::saveSnapshot(w(), u"client_catalogue_empty"_s);
    test::expectNothingClipped(w());
    stop();

    open();
    backend.on("GET", u"/produits/categories-with-products-dispo/r1/t4"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Interdit"_s}}, 403));
    showPage();
    ASSERT_TRUE(test::waitForText(w(), u"Impossible de charger le menu"_s));
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Vérifiez votre connexion et réessayez."_s));
    test::saveSnapshot(w(), u"client_catalogue_error"_s);
    test::expectNothingClipped(w());
    backend.on("GET", u"/produits/categories-with-products-dispo/r1/t4"_s,
               StandInResponse::jsonText(catalogueTestJson(catalogueTestMenu())));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(menuShown());
}

TEST_F(CataloguePageTest, WithoutASessionTheMenuShowsItsErrorView) {
    open({.session = false});
    showPage();
    ASSERT_TRUE(test::waitForText(w(), u"Impossible de charger le menu"_s));
    test::expectNothingClipped(w());
    EXPECT_EQ(backend.count("GET", u"/contenir/quantites-panier/"_s), 0);
}

TEST_F(CataloguePageTest, SearchFiltersAfterItsPauseAndKeepsWhatWasTyped) {
    open();
    showPage();
    ASSERT_TRUE(menuShown());
    test::typeText(page->searchField(), u"limonad"_s);
    EXPECT_EQ(shownNames().size(), 6) << "nothing filters before the pause";
    session.clock->advance(149ms);
    test::flushEvents();
    EXPECT_EQ(shownNames().size(), 6);
    session.clock->advance(1ms);
    test::flushEvents();
    EXPECT_EQ(shownNames(), QStringList{u"Limonade"_s});
    EXPECT_FALSE(AnchorRegistry::of(u"cat-plats"_s)) << "a category without a match leaves, anchor included";
    EXPECT_TRUE(AnchorRegistry::of(u"cat-boissons"_s) ||
                test::waitUntil([] { return AnchorRegistry::of(u"cat-boissons"_s); }));
    EXPECT_TRUE(test::findByText<QPushButton>(w(), u"Plats"_s)) << "the chips stay";

    test::replaceText(page->searchField(), u"l"_s);
    session.clock->advance(150ms);
    test::flushEvents();
    page->searchField()->setFocus();
    test::replaceText(page->searchField(), u"limo"_s);
    session.clock->advance(150ms);
    test::flushEvents();
    ASSERT_EQ(page->suggestions(), QStringList{u"Limonade"_s});
    test::saveSnapshot(w(), u"client_catalogue_search_suggestions"_s);
    test::expectNothingClipped(w());
    page->chooseSuggestion(0);
    EXPECT_EQ(page->searchField()->text(), u"Limonade"_s);
    EXPECT_EQ(page->query(), u"limo"_s) << "a chosen suggestion keeps the filter of what was typed";
    EXPECT_FALSE(page->searchField()->hasFocus());

    page->searchField()->findChild<QAction*>(u"catalogueSearchClear"_s)->trigger();
    test::flushEvents();
    EXPECT_EQ(shownNames().size(), 6) << "clearing shows everything at once";
    EXPECT_TRUE(page->query().isEmpty());
}

TEST_F(CataloguePageTest, AnExactNameShowsWhenTheFuzzySearchMissesIt) {
    open();
    showPage();
    ASSERT_TRUE(menuShown());
    EXPECT_TRUE(catalogueSearchMatches({u"🍕"_s}, u"🍕"_s).isEmpty()) << "no letter or digit to compare";
    search(u"🍕"_s);
    EXPECT_EQ(shownNames(), QStringList{u"🍕"_s});
    search(u"zzzz"_s);
    EXPECT_TRUE(shownNames().isEmpty());
}

TEST_F(CataloguePageTest, PlusOfACustomisableProductOrAMenuOpensItsSheet) {
    open();
    showPage();
    ASSERT_TRUE(menuShown());
    CatalogueProductRow* burger = page->rowOf(u"p-burger"_s);
    clickAt(burger, burger->addButtonRect().center());
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<ProductDetailsSheet>(w(), u"productDetailsSheet"_s); }));
    EXPECT_EQ(backend.count("POST", u"/contenir/"_s), 0);
    ASSERT_TRUE(test::waitForText(w(), u"Cuisson"_s));
    test::click(test::findByName<QWidget>(w(), u"detailSheetClose"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));

    CatalogueProductRow* formule = page->rowOf(u"m1"_s);
    clickAt(formule, formule->addButtonRect().center());
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<MenuDetailsSheet>(w(), u"menuDetailsSheet"_s); }));
}

TEST_F(CataloguePageTest, PlainPlusAddsAndARefusedMinusSaysWhy) {
    open();
    backend.on("POST", u"/contenir/"_s, StandInResponse::json(QJsonObject{{u"id"_s, u"l-1"_s}}, 201));
    showPage();
    ASSERT_TRUE(menuShown());
    CatalogueProductRow* limo = page->rowOf(u"p-limo"_s);
    clickAt(limo, limo->addButtonRect().center());
    ASSERT_TRUE(backend.waitForRequests("POST", u"/contenir/"_s, 1));

    struct RemoveCase {
        StandInResponse answer;
        QString shown;
    };
    const RemoveCase cases[] = {
        {StandInResponse::json(QJsonObject{{u"detail"_s, u"Introuvable"_s}}, 404),
         u"Impossible | Cet article n'est plus dans votre panier."_s},
        {StandInResponse::drop(), u"Impossible | Vérifiez votre connexion et réessayez."_s},
        {StandInResponse::json(QJsonObject{{u"detail"_s, u"Non"_s}}, 409),
         u"Impossible | Une erreur est survenue. Réessayez."_s},
    };
    const QPointer<CatalogueProductRow> coca = page->rowOf(u"p-coca"_s);
    ASSERT_TRUE(test::waitUntil([&] { return coca && coca->quantity() == 2; }));
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        backend.on("DELETE", u"/contenir/delete-by-product/"_s, c.answer);
        clickAt(coca, coca->minusRect().center());
        ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(c.shown); }));
        ASSERT_TRUE(coca) << "coca went while the events ran";
        EXPECT_EQ(coca->quantity(), 2) << "the row keeps what it showed";
    }
}

TEST_F(CataloguePageTest, TheReviewInvitationWaitsFiveMinutes) {
    open({.reviewUrl = u"https://g.page/r/bistrot"_s});
    showPage();
    ASSERT_TRUE(menuShown());
    session.clock->advance(299s);
    test::flushEvents();
    EXPECT_FALSE(topModal());
    session.clock->advance(1s);
    ASSERT_TRUE(test::waitForText(w(), u"Vous avez aimé votre visite ?"_s));
    stop();

    open();
    showPage();
    ASSERT_TRUE(menuShown());
    session.clock->advance(301s);
    test::flushEvents();
    EXPECT_FALSE(topModal()) << "no review address";
    stop();

    // A set menu being chosen when the time comes: the invitation waits for its sheet to close.
    open({.reviewUrl = u"https://g.page/r/bistrot"_s});
    showPage();
    ASSERT_TRUE(menuShown());
    CatalogueProductRow* formule = page->rowOf(u"m1"_s);
    clickAt(formule, formule->addButtonRect().center());
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<MenuDetailsSheet>(w(), u"menuDetailsSheet"_s); }));
    session.clock->advance(301s);
    test::flushEvents();
    EXPECT_FALSE(test::findByText(w(), u"Vous avez aimé votre visite ?"_s)) << "over the set menu";
    test::click(test::findByName<QWidget>(w(), u"detailSheetClose"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    session.clock->advance(16s);
    ASSERT_TRUE(test::waitForText(w(), u"Vous avez aimé votre visite ?"_s));
    stop();

    open({.reviewUrl = u"https://g.page/r/bistrot"_s});
    showPage();
    ASSERT_TRUE(menuShown());
    delete page;
    page = nullptr;
    session.clock->advance(301s);
    test::flushEvents();
    EXPECT_FALSE(topModal()) << "the page has gone";
}

// --- controls and section lines ---

TEST_F(CataloguePageTest, ControlsChooseTheirModeAndRespectTheirSection) {
    const std::tuple<int, int, bool> modes[] = {
        {1, 1, true}, {0, 1, false}, {2, 1, true}, {1, 3, false}, {0, 0, false}};
    for (const auto& [min, max, circle] : modes) {
        EXPECT_EQ(isSingleChoice(min, max), circle) << min << "/" << max;
    }
    open();
    auto* holder = place(new QWidget);
    auto* layout = new QVBoxLayout(holder);
    auto* cheddar = new ProduitChoiceControl(
        scope(), {.sectionId = u"s"_s, .inventoryItemId = u"a"_s, .min = 0, .max = 3}, holder);
    auto* bacon = new ProduitChoiceControl(
        scope(), {.sectionId = u"s"_s, .inventoryItemId = u"b"_s, .min = 0, .max = 3}, holder);
    auto* first = new ProduitChoiceControl(
        scope(), {.sectionId = u"c"_s, .inventoryItemId = u"x"_s, .min = 1, .max = 1}, holder);
    auto* second = new ProduitChoiceControl(
        scope(), {.sectionId = u"c"_s, .inventoryItemId = u"y"_s, .min = 1, .max = 1}, holder);
    auto* open = new ProduitChoiceControl(
        scope(), {.sectionId = u"o"_s, .inventoryItemId = u"z"_s, .min = 0, .max = 0}, holder);
    for (QWidget* control : std::initializer_list<QWidget*>{cheddar, bacon, first, second, open}) {
        layout->addWidget(control);
    }
    test::flushEvents();
    EXPECT_EQ(scope().read(customizationStateProvider).sectionRules.value(u"s"_s), (SectionRule{0, 3}));
    test::click(cheddar->plusButton());
    test::click(cheddar->plusButton());
    test::click(bacon->plusButton());
    EXPECT_FALSE(cheddar->plusButton()->isEnabled()) << "the section holds its maximum";
    EXPECT_FALSE(bacon->plusButton()->isEnabled());
    EXPECT_TRUE(cheddar->minusButton()->isEnabled());
    EXPECT_EQ(cheddar->quantityLabel()->text(), u"2"_s);
    for (int i = 0; i < 5; ++i) {
        test::click(open->plusButton());
    }
    EXPECT_TRUE(open->plusButton()->isEnabled()) << "no maximum, no limit";

    ASSERT_TRUE(first->isCircle());
    test::click(first->circle());
    EXPECT_TRUE(first->circle()->isChecked());
    test::click(second->circle());
    EXPECT_FALSE(first->circle()->isChecked());
    EXPECT_TRUE(second->circle()->isChecked());
    test::click(second->circle());
    EXPECT_TRUE(second->circle()->isChecked()) << "a tap on the chosen circle changes nothing";
}

TEST(CatalogueSectionLinesTest, RuleLinesOfSections) {
    QWidget context;
    const std::tuple<int, int, const char*, const char*> lines[] = {
        {0, 3, "Choisissez entre 0 et 3", "Choisissez entre 0 et 3"},
        {2, 2, "Choisissez-en 2", "Choisissez-en 2"},
        {1, 1, "Choisissez-en 1", "Choisissez-en 1"},
        {1, 3, "Choisissez entre 1 et 3", "Choisissez entre 1 et 3"},
        {2, 0, "", "0"},
    };
    for (const auto& [min, max, product, menu] : lines) {
        EXPECT_EQ(sectionRuleLine(&context, min, max).value_or(QString()), QString::fromUtf8(product));
        EXPECT_EQ(menuSectionRuleLine(&context, min, max), QString::fromUtf8(menu));
    }
}

// --- product and menu sheets ---

TEST_F(CataloguePageTest, ProductSheetShowsItsSectionsAndSendsOneRequestForADoubleTap) {
    open();
    backend.on("POST", u"/contenir/with-components/"_s,
               StandInResponse::json(QJsonObject{{u"id"_s, u"l-9"_s}}, 201).heldUntilReleased());
    QCoro::Task<> sheet = showProductDetailsSheet(w(), scope(), false, u"p-burger"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Choisissez entre 0 et 3"_s));
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Choisissez-en 1"_s));
    EXPECT_EQ(test::findAllByText(w(), u"Requis"_s).size(), 1);
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"+1,50 €"_s));
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"14,00 €"_s));
    EXPECT_EQ(backend.lastRequest("GET", u"/produits/sections-with-choices/p-burger"_s)
                  ->query.queryItemValue(u"resto_id"_s),
              u"r1"_s);
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_product_sheet"_s);
    test::expectNothingClipped(w());

    auto controls = w()->findChildren<ProduitChoiceControl*>();
    ASSERT_EQ(controls.size(), 4);
    test::flushEvents();
    // The option's words choose it as its circle does.
    ASSERT_TRUE(controls.at(0)->circle());
    auto* words = controls.at(0)->parentWidget()->findChild<QLabel*>(u"componentName"_s);
    ASSERT_TRUE(words);
    test::click(words);
    EXPECT_TRUE(controls.at(0)->circle()->isChecked());
    const QPointer add = test::findByName<QPushButton>(w(), u"productSheetAddToCart"_s);
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(backend.waitForHeld(1));
    test::flushEvents();
    EXPECT_EQ(backend.count("POST", u"/contenir/with-components/"_s), 1)
        << "a second tap while adding sends nothing";
    ASSERT_TRUE(add) << "add went while the events ran";
    EXPECT_FALSE(add->isEnabled());
    backend.releaseHeld();
    test::runTask(std::move(sheet));
    EXPECT_FALSE(topModal()) << "closed once added";
    EXPECT_EQ(backend.count("POST", u"/contenir/with-components/"_s), 1);
}

TEST_F(CataloguePageTest, PlainProductSheetInMenuModeHidesThePriceAndKeepsTheRemark) {
    open();
    QCoro::Task<> sheet = showProductNoCustomDetailsSheet(w(), scope(), true, u"p-salade"_s, u"ms-plat"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Salade César"_s));
    EXPECT_FALSE(test::findByText<QLabel>(w(), u"12,00 €"_s)) << "no price in a menu";
    EXPECT_TRUE(test::findByText<QPushButton>(w(), u"Ajouter"_s));
    EXPECT_FALSE(test::findByText<QPushButton>(w(), u"Ajouter au panier"_s));
    EXPECT_FALSE(test::findByText<QPushButton>(w(), u"Sauvegarder pour plus tard"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_product_sheet_menu_mode"_s);
    test::expectNothingClipped(w());
    auto* remark = test::findByName<QPlainTextEdit>(w(), u"productSheetRemark"_s);
    remark->setPlainText(u"Sans croûtons"_s);
    test::click(test::findByName<QWidget>(w(), u"detailSheetClose"_s));
    test::runTask(std::move(sheet));
    EXPECT_EQ(scope().read(customizationStateProvider).menuRemarks.value(u"ms-plat-p-salade"_s),
              u"Sans croûtons"_s);
}

TEST_F(CataloguePageTest, MenuSheetComposesSectionsAndShowsWhatIsIncomplete) {
    open();
    backend.on("GET", u"/produits/categories-with-products-dispo/r1/t4"_s,
               StandInResponse::jsonText(catalogueTestJson(catalogueTestMenu())));
    backend.on("POST", u"/contenir/add_menu_with_components/"_s,
               StandInResponse::json(QJsonArray{QJsonObject{{u"id"_s, u"l-m"_s}}}, 201).heldUntilReleased());
    QCoro::Task<> sheet = showMenuDetailsSheet(w(), scope(), catalogueTestMenu().at(2).items.at(0));
    ASSERT_TRUE(test::waitForText(w(), u"Formule midi"_s));
    EXPECT_EQ(backend.lastRequest("GET", u"/produits/categories-with-products-dispo/r1/t4"_s)
                  ->query.queryItemValue(u"hydrate_all"_s),
              u"true"_s);
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Choisissez-en 1"_s));
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Choisissez entre 0 et 2"_s));
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"+1,50 €"_s));
    test::flushEvents();
    auto radios = w()->findChildren<MenuSectionProductRadio*>();
    ASSERT_EQ(radios.size(), 5);
    auto radioOf = [&](const QString& key) -> MenuSectionProductRadio* {
        for (auto* radio : radios) {
            if (radio->property("menuProductKey").toString() == key) {
                return radio;
            }
        }
        return nullptr;
    };

    // The burger asks for its cooking: its sheet opens first, closed without a choice.
    test::click(radioOf(u"ms-plat-p-burger"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Cuisson"_s));
    auto closes = w()->findChildren<QWidget*>(u"detailSheetClose"_s);
    test::click(closes.last());
    ASSERT_TRUE(test::waitUntil([&] { return radioOf(u"ms-plat-p-burger"_s)->isChecked(); }));
    ASSERT_TRUE(test::waitForText(w(), u"À compléter"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_menu_sheet_to_complete"_s);
    test::expectNothingClipped(w());

    // A single-choice section moves its choice; the readiness of the burger goes.
    test::click(radioOf(u"ms-plat-p-salade"_s));
    ASSERT_TRUE(test::waitUntil([&] { return radioOf(u"ms-plat-p-salade"_s)->isChecked(); }));
    EXPECT_FALSE(radioOf(u"ms-plat-p-burger"_s)->isChecked());
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByText<QLabel>(w(), u"À compléter"_s); }));

    // A full section keeps a third product out; a deselected one leaves its section empty.
    test::click(radioOf(u"ms-dessert-p-tarte"_s));
    test::click(radioOf(u"ms-dessert-p-glace"_s));
    test::click(radioOf(u"ms-dessert-p-creme"_s));
    test::flushEvents();
    EXPECT_FALSE(radioOf(u"ms-dessert-p-creme"_s)->isChecked());
    test::click(radioOf(u"ms-dessert-p-tarte"_s));
    test::click(radioOf(u"ms-dessert-p-glace"_s));
    test::flushEvents();

    auto* toCart = test::findByName<QPushButton>(w(), u"menuSheetAddToCart"_s);
    QTest::mouseClick(toCart, Qt::LeftButton);
    QTest::mouseClick(toCart, Qt::LeftButton);
    ASSERT_TRUE(backend.waitForHeld(1));
    test::flushEvents();
    EXPECT_EQ(backend.count("POST", u"/contenir/add_menu_with_components/"_s), 1)
        << "a second tap while the menu is being added sends nothing";
    const QJsonObject body =
        backend.lastRequest("POST", u"/contenir/add_menu_with_components/"_s)->jsonObject();
    const QByteArray sent = QJsonDocument(body).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(sent.contains(R"("id_section":"ms-dessert","produits":[])")) << sent.toStdString();
    EXPECT_TRUE(sent.contains(R"("id_produit":"p-salade")")) << sent.toStdString();
    backend.releaseHeld();
    test::runTask(std::move(sheet));
    EXPECT_FALSE(topModal());
}

// A course left out is said at "Ajouter au panier", by its name, before anything is asked of the
// server (no joining, no name): the menu then goes once the course is chosen.
TEST_F(CataloguePageTest, AMissingCourseIsNamedAtAddBeforeTheTableIsJoined) {
    open();
    backend.on("POST", u"/contenir/add_menu_with_components/"_s,
               StandInResponse::json(QJsonArray{QJsonObject{{u"id"_s, u"l-m"_s}}}, 201));
    QCoro::Task<> sheet = showMenuDetailsSheet(w(), scope(), catalogueTestMenu().at(2).items.at(0));
    ASSERT_TRUE(test::waitForText(w(), u"Formule midi"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    const int asked = backend.requests().size();
    test::click(test::findByName<QPushButton>(w(), u"menuSheetAddToCart"_s));
    const QString why = u"Veuillez respecter la sélection : choisissez votre « Plat »."_s;
    ASSERT_TRUE(test::waitForText(w(), why));
    EXPECT_EQ(backend.requests().size(), asked) << "nothing asked of the server";
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::expectNothingClipped(w());
    ASSERT_TRUE(test::clickText(topModal(), u"Fermer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByText(w(), why); }));
    for (auto* radio : w()->findChildren<MenuSectionProductRadio*>()) {
        if (radio->property("menuProductKey").toString() == u"ms-plat-p-salade"_s) {
            test::click(radio);
        }
    }
    test::flushEvents();
    test::click(test::findByName<QPushButton>(w(), u"menuSheetAddToCart"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", u"/contenir/add_menu_with_components/"_s, 1));
    test::runTask(std::move(sheet));
}

// Scrolled, the menu's choices slide under a band behind the close button: no radio shows
// beside or under it, where a tap meant for the choice would close the sheet.
TEST_F(CataloguePageTest, ScrolledMenuChoicesPassUnderTheCloseButtonsBand) {
    open({}, {390, 640});
    QCoro::Task<> sheet = showMenuDetailsSheet(w(), scope(), catalogueTestMenu().at(2).items.at(0));
    ASSERT_TRUE(test::waitForText(w(), u"Formule midi"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    const QPointer close = test::findByName<QWidget>(w(), u"detailSheetClose"_s);
    const QPointer scroll = test::findByName<QScrollArea>(w(), u"menuSheetScroll"_s);
    ASSERT_TRUE(close && scroll);
    // At the top the picture lies under the button, as the sheet opens.
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    QWidget* frame = close->parentWidget();
    const QRect row(0, close->y(), frame->width(), close->height());
    auto contentBesideTheButton = [&] {
        QStringList shown;
        for (int x = 4; x < row.right(); x += 8) {
            for (int y = row.top(); y <= row.bottom(); y += 8) {
                QWidget* under = frame->childAt(x, y);
                for (QWidget* up = under; up && up != frame; up = up->parentWidget()) {
                    if (up == scroll) {
                        shown << under->objectName() + u"@"_s + QString::number(x) + u","_s +
                                     QString::number(y);
                        break;
                    }
                }
            }
        }
        return shown;
    };
    for (int turn = 0; turn < 3 && scroll->verticalScrollBar()->value() < 300; ++turn) {
        test::turnWheel(scroll->viewport(), -3);
        test::flushEvents();
    }
    ASSERT_TRUE(test::waitForAnimations(w()));
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    ASSERT_GT(scroll->verticalScrollBar()->value(), 200);
    EXPECT_EQ(contentBesideTheButton(), QStringList()) << "the choices pass under the band";
    test::saveSnapshot(w(), u"client_menu_sheet_scrolled"_s);
    test::expectNothingClipped(w());

    // Back at the top, the band goes and the picture shows under the button again.
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    for (int turn = 0; turn < 6 && scroll->verticalScrollBar()->value() > 0; ++turn) {
        test::turnWheel(scroll->viewport(), 5);
        test::flushEvents();
    }
    ASSERT_TRUE(test::waitForAnimations(w()));
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(contentBesideTheButton().isEmpty());
    test::click(close);
    test::runTask(std::move(sheet));
}

TEST_F(CataloguePageTest, AnotherLanguageReloadsTheMenuWithItsCode) {
    open();
    QCoro::Task<> sheet = showMenuDetailsSheet(w(), scope(), catalogueTestMenu().at(2).items.at(0));
    ASSERT_TRUE(test::waitForText(w(), u"Formule midi"_s));
    const int before = backend.count("GET", u"/produits/categories-with-products-dispo/r1/t4"_s);
    scope().notifier(localeProvider).setLocale(u"en"_s);
    ASSERT_TRUE(
        backend.waitForRequests("GET", u"/produits/categories-with-products-dispo/r1/t4"_s, before + 1));
    EXPECT_EQ(backend.lastRequest("GET", u"/produits/categories-with-products-dispo/r1/t4"_s)
                  ->query.queryItemValue(u"lang"_s),
              u"en"_s);
    test::click(test::findByName<QWidget>(w(), u"detailSheetClose"_s));
    test::runTask(std::move(sheet));
}

// --- the product sheet under quick hands ---

TEST_F(CataloguePageTest, ASecondQuickTapOnAddStopsWithTheClosingSheetAndEscapeCloses) {
    open();
    backend.on("POST", u"/contenir/"_s, StandInResponse::json(QJsonObject{{u"id"_s, u"l-1"_s}}, 201));
    showPage();
    ASSERT_TRUE(menuShown());
    const QPointer<CatalogueProductRow> salade = page->rowOf(u"p-salade"_s);
    clickAt(salade, salade->rect().center());
    QPointer<ProductNoCustomDetailsSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] { return (sheet = w()->findChild<ProductNoCustomDetailsSheet*>()); }));
    ASSERT_TRUE(test::waitForText(w(), u"Ajouter au panier"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    auto* add = test::findByName<QPushButton>(w(), u"productSheetAddToCart"_s);
    ASSERT_TRUE(add);

    // The add answers at once: the second tap comes as the sheet starts closing, as a quick
    // hand's does.
    QPointer<TavikModalOverlay> shown = topModal();
    ASSERT_TRUE(test::tapTwiceQuickly(add, 40ms, [&] { return !shown || shown->isClosing(); }));
    ASSERT_TRUE(backend.waitForRequests("POST", u"/contenir/"_s, 1));
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::flushEvents();
    EXPECT_FALSE(topModal()) << "the second tap opened no other sheet";
    EXPECT_EQ(backend.count("POST", u"/contenir/"_s), 1) << "nor added anything";
    EXPECT_EQ(backend.count("GET", u"/produits/sections-with-choices/*"_s), 1);

    // Escape, with the focus where the sheet put it, closes it as a tap outside does.
    ASSERT_TRUE(salade) << "salade went while the events ran";
    clickAt(salade, salade->rect().center());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForText(w(), u"Ajouter au panier"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::pressEscape(w());
    EXPECT_TRUE(test::waitUntil([&] { return !topModal(); }));
}

// A guest who still owes at another table taps the add button twice before the server answers:
// one sheet says so, and one "Fermer" closes it.
TEST_F(CataloguePageTest, TwoQuickAddsOfABlockedGuestShowOneWrongTableSheet) {
    open({.blocked = true});
    backend.on(
        "GET", u"/customer-session/can-add-to-cart"_s,
        StandInResponse::json(QJsonObject{{u"is_resto_valid"_s, true}, {u"should_reset_cache"_s, false}})
            .heldUntilReleased());
    showPage();
    ASSERT_TRUE(menuShown());
    const QPointer<CatalogueProductRow> salade = page->rowOf(u"p-salade"_s);
    clickAt(salade, salade->addButtonRect().center());
    ASSERT_TRUE(salade) << "salade went while the events ran";
    clickAt(salade, salade->addButtonRect().center());
    ASSERT_TRUE(backend.waitForHeld(2));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitForText(
        w(), u"Veuillez payer vos articles avant de changer de table, ou re-scannez le QR code initial."_s));
    test::runEventsFor(100ms);
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_EQ(TavikModalOverlay::openIn(w()).size(), 1);
    ASSERT_TRUE(test::clickText(topModal(), u"Fermer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    test::runEventsFor(100ms);
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_FALSE(topModal()) << "no second sheet to close";
    EXPECT_EQ(backend.count("POST", u"/contenir/"_s), 0);
}

}  // namespace
}  // namespace tavik::client_web
