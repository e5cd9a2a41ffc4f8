// The stock ledger against the demo back-end: the manager searches the movements, records a
// manual exit that moves the list and the losses card, then generates the draft purchase orders
// from the stock dashboard's alerts.

#include "core/permissions/current_permissions.h"
#include "e2e/demo_app.h"
#include "features/staff/stocks/dashboard_stock_page.h"
#include "features/staff/stocks/mouvements_stock/mouvements_stock_page.h"
#include "features/staff/stocks/sheets/manual_movement_sheets.h"
#include "features/staff/stocks/sheets/sortie_manuelle_item_picker_sheet.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/labelled_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

void goToStockPage(DemoApp& demo, const QString& location) {
    // The routes admit only a loaded permission set that holds the right.
    ASSERT_TRUE(test::waitUntil(
        [&] { return readPermission(demo.container().scope(), PermissionCode::stockRead); }, 10s));
    const std::shared_ptr<AppRouter> router = demo.container().read(appRouterProvider);
    launch(router.get(), router->router().go(location));
    ASSERT_TRUE(demo.reach(location)) << demo.location().toStdString();
}

// The amount of the totals card with this caption.
QString cardAmount(QWidget* app, const QString& caption) {
    if (!app) {
        return {};
    }
    for (QWidget* card : app->findChildren<QWidget*>(u"mouvementsStockStatCard"_s)) {
        if (card->isVisible() && test::findByText(card, caption)) {
            return card->findChild<QLabel*>(u"statAmount"_s)->text();
        }
    }
    return {};
}

// Once the answers are in, the rows have taken their height (the list is laid out on the next pass).
bool rowsLaidOut(QWidget* app) {
    if (!app) {
        return false;
    }
    return test::waitUntil(
        [&] {
            const QList<QWidget*> rows = app->findChildren<QWidget*>(u"mouvementStockRow"_s);
            return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [](QWidget* row) {
                return !row->isVisible() || row->height() >= row->minimumSizeHint().height();
            });
        },
        10s);
}

TEST(StocksE2e, TheManagerRecordsAnExitAndGeneratesTheDraftOrders) {
    DemoApp demo;
    demo.signInWithEmail(u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    QWidget* app = &demo.app();

    goToStockPage(demo, RouteNames::staffStocksMouvements);
    ASSERT_TRUE(test::waitForText(app, u"Mouvements stock"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return !app->findChildren<QWidget*>(u"mouvementStockRow"_s).isEmpty(); }, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return !cardAmount(app, u"PERTES VALORISÉES"_s).isEmpty(); }, 10s));
    ASSERT_TRUE(rowsLaidOut(app));
    demo.settleForm();
    ASSERT_TRUE(rowsLaidOut(app));
    demo.snapshotAtBothWidths(u"e2e_stocks_mouvements"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));

    const QPointer page = app->findChild<stocks::MouvementsStockPage*>();
    ASSERT_NE(page, nullptr);
    test::typeText(page->searchField()->edit(), u"Salade"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const QList<QWidget*> rows = app->findChildren<QWidget*>(u"mouvementStockRow"_s);
            return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [](QWidget* row) {
                return !row->isVisible() || test::findByText(row, u"Salade romaine"_s) != nullptr;
            });
        },
        10s));
    test::click(test::findByName<QWidget>(app, u"listSearchClear"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page && page->searchField()->edit()->text().isEmpty(); }));

    const QString pertesBefore = cardAmount(app, u"PERTES VALORISÉES"_s);
    test::click(page->addButton());
    ASSERT_TRUE(test::waitForText(app, u"Sortie de stock"_s));
    ASSERT_TRUE(test::waitForAnimations(app));
    demo.snapshotAtBothWidths(u"e2e_stocks_chooser"_s);
    ASSERT_TRUE(test::clickText(DemoApp::topModal(app), u"Sortie de stock"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return qobject_cast<stocks::ManualMovementSheet*>(DemoApp::topModal(app)); }, 10s));
    QPointer sheet = qobject_cast<stocks::ManualMovementSheet*>(DemoApp::topModal(app));
    ASSERT_TRUE(test::waitForAnimations(app));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->articleBox());
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return qobject_cast<stocks::SortieManuelleItemPickerSheet*>(DemoApp::topModal(app)) != nullptr;
        },
        10s));
    QPointer picker = qobject_cast<stocks::SortieManuelleItemPickerSheet*>(DemoApp::topModal(app));
    ASSERT_TRUE(test::waitUntil([&] { return picker && picker->shownCount() > 0; }, 10s));
    test::typeText(picker->searchEdit(), u"sal"_s);
    ASSERT_TRUE(test::waitForText(picker, u"Salade romaine"_s));
    ASSERT_TRUE(test::waitForAnimations(app));
    demo.snapshotAtBothWidths(u"e2e_stocks_article_picker"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));
    picker = qobject_cast<stocks::SortieManuelleItemPickerSheet*>(DemoApp::topModal(app));
    ASSERT_NE(picker, nullptr);
    test::click(test::findByText(picker, u"Salade romaine"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(app) == sheet; }, 10s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::replaceText(sheet->quantiteField()->edit(), u"2"_s);
    ASSERT_TRUE(test::waitForAnimations(app));
    demo.snapshotAtBothWidths(u"e2e_stocks_sortie_manuelle"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));
    sheet = qobject_cast<stocks::ManualMovementSheet*>(DemoApp::topModal(app));
    ASSERT_NE(sheet, nullptr);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Sortie enregistrée"_s));
    // The list is asked again: the exit heads it, and the losses card counts it.
    ASSERT_TRUE(test::waitForText(app, u"-2 u"_s));
    ASSERT_TRUE(test::waitUntil([&] { return cardAmount(app, u"PERTES VALORISÉES"_s) != pertesBefore; }, 10s))
        << pertesBefore.toStdString();

    goToStockPage(demo, RouteNames::staffStocksDashboard);
    ASSERT_TRUE(test::waitForText(app, u"Articles sous le seuil"_s));
    ASSERT_TRUE(test::waitForText(app, u"Derniers mouvements"_s));
    ASSERT_TRUE(test::waitForText(app, u"à régler"_s, test::TextMatch::Contains));
    ASSERT_TRUE(test::waitForText(app, u"Flux stock 7 jours glissants"_s));
    EXPECT_NE(test::findByText(app, u"8"_s), nullptr);
    EXPECT_NE(test::findByText(app, u"3 fournisseurs concernés"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_stocks_dashboard"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));

    ASSERT_TRUE(test::clickText(app, u"Générer commandes"_s));
    ASSERT_TRUE(test::waitForText(app, u"Générer les commandes"_s));
    ASSERT_TRUE(test::waitForAnimations(app));
    ASSERT_TRUE(test::waitForText(app, u"3 fournisseurs concernés"_s));
    demo.snapshotAtBothWidths(u"e2e_stocks_generate_bc"_s);
    EXPECT_TRUE(test::expectNothingClipped(app));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(app), u"Générer"_s));
    ASSERT_TRUE(demo.waitForToast(u"Commandes générées"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsBonsCommande)) << demo.location().toStdString();
}

}  // namespace
}  // namespace tavik::e2e
