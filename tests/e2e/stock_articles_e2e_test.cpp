// The stock articles against the demo back-end: the manager opens the articles, switches to the
// list, searches, opens an article, adds a barcode and a container, and records a manual exit that
// the article's figure and movements follow.

#include "core/permissions/current_permissions.h"
#include "e2e/demo_app.h"
#include "features/staff/stocks/articles_inventaire/articles_inventaire_page.h"
#include "features/staff/stocks/articles_inventaire/widgets/inventory_item_row.h"
#include "features/staff/stocks/sheets/barcode_add_sheet.h"
#include "features/staff/stocks/sheets/inventory_container_creation_modal.h"
#include "features/staff/stocks/sheets/manual_movement_sheets.h"
#include "features/staff/stocks/widgets/picker_field.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/labelled_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

TEST(StockArticlesE2e, TheManagerBrowsesAnArticleAndChangesItsCodesContainersAndStock) {
    DemoApp demo;
    demo.signInWithEmail(u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    QWidget* app = &demo.app();
    ASSERT_TRUE(test::waitUntil(
        [&] { return readPermission(demo.container().scope(), PermissionCode::stockRead); }, 10s));
    const std::shared_ptr<AppRouter> router = demo.container().read(appRouterProvider);
    launch(router.get(), router->router().go(RouteNames::staffStocksArticlesInventaire));
    ASSERT_TRUE(demo.reach(RouteNames::staffStocksArticlesInventaire)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(app, u"Fût de blonde 30 L"_s, test::TextMatch::Exact, 10s));
    demo.settleForm();
    demo.snapshotAtBothWidths(u"e2e_stock_articles_grille"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));

    test::click(test::findByName<QWidget>(app, u"inventoryViewListe"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<stocks::InventoryItemRow>(app, u"inventoryItemRow"_s); }));
    auto* page = app->findChild<stocks::ArticlesInventairePage*>();
    ASSERT_NE(page, nullptr);
    test::typeText(page->searchField()->edit(), u"farine"_s);
    // Once the search applies: the list's first rows leave it.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return !test::findByText(app, u"Fût de blonde 30 L"_s) && !test::findByText(app, u"Bacon fumé"_s);
        },
        10s));
    ASSERT_TRUE(test::waitForText(app, u"Farine T55"_s));
    demo.settleForm();
    demo.snapshotAtBothWidths(u"e2e_stock_articles_liste"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));

    // The row shown: a row the search took out lingers hidden until it is deleted.
    test::click(test::waitForShown<stocks::InventoryItemRow>(app, u"inventoryItemRow"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s)))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(app, u"12 kg"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(app, u"Aucun contenant"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(app, u"Aucun code-barres"_s, test::TextMatch::Exact, 10s));
    demo.settleForm();
    demo.snapshotAtBothWidths(u"e2e_stock_article_detail"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));

    // A barcode.
    test::click(test::findByName<QWidget>(app, u"barcodesAdd"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return qobject_cast<stocks::BarcodeAddSheet*>(DemoApp::topModal(app)); }));
    ASSERT_TRUE(test::waitForAnimations(app));
    auto* barcodeSheet = qobject_cast<stocks::BarcodeAddSheet*>(DemoApp::topModal(app));
    test::typeText(barcodeSheet->findChild<QLineEdit*>(), u"3017620422003"_s);
    demo.snapshotAtBothWidths(u"e2e_stock_article_barcode_sheet"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));
    barcodeSheet = qobject_cast<stocks::BarcodeAddSheet*>(DemoApp::topModal(app));
    ASSERT_NE(barcodeSheet, nullptr);
    test::clickText(barcodeSheet, u"Ajouter"_s);
    ASSERT_TRUE(demo.waitForToast(u"Code-barres ajouté"_s))
        << test::shownTexts(app).join(u" | "_s).toStdString();
    ASSERT_TRUE(test::waitForText(app, u"3017620422003"_s, test::TextMatch::Exact, 10s));

    // A container.
    test::click(test::findByName<QWidget>(app, u"contenantsAdd"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return qobject_cast<stocks::InventoryContainerCreationModal*>(DemoApp::topModal(app)); }));
    ASSERT_TRUE(test::waitForAnimations(app));
    QPointer<QWidget> containerModal = DemoApp::topModal(app);
    test::click(test::findByName<stocks::PickerField>(containerModal, u"containerNom"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(app) != containerModal; }));
    ASSERT_TRUE(test::waitForAnimations(app));
    ASSERT_TRUE(test::waitForText(DemoApp::topModal(app), u"Sac"_s));
    test::click(test::findByText<QPushButton>(DemoApp::topModal(app), u"Sac"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(app) == containerModal; }));
    test::replaceText(test::findByName<QLineEdit>(containerModal, u"containerContenance"_s), u"25"_s);
    ASSERT_TRUE(test::waitForAnimations(app));
    demo.snapshotAtBothWidths(u"e2e_stock_article_container_modal"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));
    containerModal = DemoApp::topModal(app);
    test::clickText(containerModal, u"Ajouter"_s);
    ASSERT_TRUE(demo.waitForToast(u"Contenant ajouté"_s));
    ASSERT_TRUE(test::waitForText(app, u"Contenance : 25 kg"_s, test::TextMatch::Exact, 10s));

    // A manual exit: the figure and the movements follow.
    test::click(test::findByName<QWidget>(app, u"ficheSortieManuelle"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return qobject_cast<stocks::ManualMovementSheet*>(DemoApp::topModal(app)); }));
    ASSERT_TRUE(test::waitForAnimations(app));
    auto* sheet = qobject_cast<stocks::ManualMovementSheet*>(DemoApp::topModal(app));
    test::replaceText(sheet->quantiteField()->edit(), u"2"_s);
    demo.snapshotAtBothWidths(u"e2e_stock_article_sortie"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));
    sheet = qobject_cast<stocks::ManualMovementSheet*>(DemoApp::topModal(app));
    ASSERT_NE(sheet, nullptr);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Sortie enregistrée"_s));
    ASSERT_TRUE(test::waitForText(app, u"10 kg"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(app, u"-2kg"_s, test::TextMatch::Exact, 10s));
    demo.settleForm();
    demo.snapshotAtBothWidths(u"e2e_stock_article_after_exit"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));
}

}  // namespace
}  // namespace tavik::e2e
