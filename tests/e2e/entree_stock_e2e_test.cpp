// Goods receipts against the demo back-end: from the movements' "+", the owner receives a sent
// order (every line as ordered) and then a received e-invoice (after its matching step), and each
// time comes back to the movements with the new entries written.

#include "backend/demo_backend.h"
#include "core/permissions/current_permissions.h"
#include "e2e/demo_app.h"
#include "features/staff/stocks/entree_stock/entree_stock_pointage_page.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Clicks the named tile of the dialog on top, once it shows.
void tapInModal(QWidget* app, const QString& name) {
    // Looked up afresh on each poll and held weakly, since the dialog on top can change or be
    // deleted while events run.
    QPointer<QWidget> tile;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(app);
            tile = top ? test::findByName<QWidget>(top, name) : nullptr;
            return tile != nullptr && tile->isVisible();
        },
        10s))
        << name.toStdString();
    // Events run between the find and the click, so the tile can be deleted meanwhile; the
    // QPointer then reads null and the assertion below stops the helper before the click. An
    // ASSERT here leaves this helper only, not the test that called it.
    test::runEventsFor(300ms);
    ASSERT_TRUE(tile) << "tile went while the events ran";
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
}

// The picker tile whose first line reads `numero`.
void tapPickerTile(QWidget* app, const QString& numero) {
    QPointer<QWidget> label;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The search stays within the top dialog, so the same number shown on the page behind
            // is not taken for the tile.
            QWidget* top = DemoApp::topModal(app);
            label = top ? test::findByText(top, numero) : nullptr;
            return label != nullptr;
        },
        10s))
        << numero.toStdString();
    test::runEventsFor(300ms);
    ASSERT_TRUE(label) << "label went while the events ran";
    QWidget* tile = label->parentWidget();
    // The click is sent to the label's parent, in the parent's own coordinates: (6, 6) is just
    // inside its top left corner.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(6, 6));
}

// Waits until the page is visible and holds at least one card, so callers never start on an empty
// page that is still loading. Callers check the result, which is null when no page was found.
stocks::EntreeStockPointagePage* checkPage(QWidget* app) {
    if (!app) {
        return {};
    }
    stocks::EntreeStockPointagePage* page = nullptr;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so fit only
    // void functions. A timeout is recorded as a failure and the function still returns.
    EXPECT_TRUE(test::waitUntil(
        [&] {
            page = app->findChild<stocks::EntreeStockPointagePage*>();
            return page && page->isVisible() && !page->cards().isEmpty();
        },
        10s));
    return page;
}

void validateAndComeBack(DemoApp& demo, stocks::EntreeStockPointagePage* shown) {
    // Held weakly: the wait runs the events.
    const QPointer<stocks::EntreeStockPointagePage> page = shown;
    // The button is polled until enabled, as a click on a disabled button does nothing. If the
    // page is deleted meanwhile, the condition stays false and the wait times out instead of
    // reading a dead object.
    ASSERT_TRUE(test::waitUntil([&] { return page && page->validerButton()->isEnabled(); }, 10s));
    test::click(page->validerButton());
    // Both signs are needed: the toast tells that the stock was updated, the location that the
    // user was brought back to the movements, from where the next receipt starts.
    ASSERT_TRUE(demo.waitForToast(u"Stock mis à jour"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffStocksMouvements)) << demo.location().toStdString();
}

// Counts in the back-end's store and not on screen, so the result does not depend on what the list
// shows.
int movementsOf(DemoApp& demo, const QString& reference) {
    return int(demo.backend().store().where(u"stock_movements"_s, u"reference_id"_s, reference).size());
}

TEST(EntreeStockE2e, TheManagerReceivesAnOrderThenAnEInvoice) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    QWidget* app = &demo.app();
    // Reaching the dashboard is not taken as proof that the permissions are loaded: the stock
    // permission is polled until it reads true before the stock route is asked for.
    ASSERT_TRUE(test::waitUntil(
        [&] { return readPermission(demo.container().scope(), PermissionCode::stockManage); }, 10s));
    const std::shared_ptr<AppRouter> router = demo.container().read(appRouterProvider);
    launch(router.get(), router->router().go(RouteNames::staffStocksMouvements));
    ASSERT_TRUE(demo.reach(RouteNames::staffStocksMouvements));
    ASSERT_TRUE(test::waitForText(app, u"Mouvements stock"_s));

    // From a sent order: every line as ordered, then validated.
    auto* add = test::findByName<QWidget>(app, u"mouvementsAdd"_s);
    ASSERT_NE(add, nullptr);
    test::click(add);
    tapInModal(app, u"chooserEntree"_s);
    demo.snapshotAtBothWidths(u"e2e_entree_stock_chooser_source"_s);
    tapInModal(app, u"chooserBonCommande"_s);
    // Its number is of the year of its date, which the seed counts back from today.
    const QString numero = demo.storedText(u"bons_commande"_s, u"bc-2026-041"_s, "numero");
    ASSERT_TRUE(test::waitUntil(
        [&] { return DemoApp::topModal(app) && test::findByText(DemoApp::topModal(app), numero); }, 10s));
    demo.snapshotAtBothWidths(u"e2e_entree_stock_picker_commandes"_s);
    tapPickerTile(app, numero);
    // The path carries the row's fixed id, unlike the shown number read from the store above. Its
    // origine parameter records that the user came from the movements.
    ASSERT_TRUE(demo.reach(u"/staff/stocks/entree-stock/bon-commande/bc-2026-041?origine=mouvements"_s))
        << demo.location().toStdString();
    QPointer<stocks::EntreeStockPointagePage> page = checkPage(app);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitForText(page, u"Bon de commande "_s + numero));
    demo.snapshotAtBothWidths(u"e2e_entree_stock_pointage_commande"_s);
    // Fetched again after the snapshots, as the page found earlier may have been replaced.
    page = checkPage(app);
    test::click(test::findByName<QPushButton>(page, u"toutMarquerConforme"_s));
    ASSERT_TRUE(test::waitForText(page, u"Toutes les lignes sont pointées"_s));
    // Taken just before validating, so movements already tied to this order do not count. From 0
    // the store must go to exactly 6: a line left out or a receipt written twice would fail.
    const int before = movementsOf(demo, u"bc-2026-041"_s);
    validateAndComeBack(demo, page);
    EXPECT_EQ(movementsOf(demo, u"bc-2026-041"_s), before + 6);
    EXPECT_EQ(demo.backend().store().find(u"bons_commande"_s, u"bc-2026-041"_s)->value("statut").toString(),
              u"RECUE"_s);

    // From a received e-invoice: no order, the matching step, then its lines bound by the server.
    test::click(test::findByName<QWidget>(app, u"mouvementsAdd"_s));
    tapInModal(app, u"chooserEntree"_s);
    tapInModal(app, u"chooserFactureElectronique"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return DemoApp::topModal(app) && test::findByText(DemoApp::topModal(app), u"FX-90311"_s); },
        10s));
    demo.snapshotAtBothWidths(u"e2e_entree_stock_picker_e_factures"_s);
    tapPickerTile(app, u"FX-90311"_s);
    tapInModal(app, u"chooserSansCommande"_s);
    // Choosing to go without an order leads to this question, which must be on top before the
    // snapshot and before the click that searches the top dialog.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return DemoApp::topModal(app) &&
                   test::findByText(DemoApp::topModal(app), u"Relier les lignes automatiquement ?"_s);
        },
        10s));
    demo.snapshotAtBothWidths(u"e2e_entree_stock_analyse"_s);
    test::clickText(DemoApp::topModal(app), u"Lancer l'analyse automatique"_s);
    // The id at the end of the path is not known to the test, so the start of the path is compared
    // here and its origine parameter separately below.
    ASSERT_TRUE(test::waitUntil(
        [&] { return demo.location().startsWith(u"/staff/stocks/entree-stock/facture-electronique/"_s); },
        10s))
        << demo.location().toStdString();
    EXPECT_TRUE(demo.location().endsWith(u"?origine=mouvements"_s));
    page = checkPage(app);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitForText(page, u"Facture électronique · "_s, test::TextMatch::Contains));
    demo.snapshotAtBothWidths(u"e2e_entree_stock_pointage_e_facture"_s);
    page = checkPage(app);
    // No reference is at hand here as with the order, so the whole table is counted: with 40 rows
    // before, 42 are expected after. The count must stay next to the validation, or other
    // movements would enter the difference.
    const int entries = int(demo.backend().store().rows(u"stock_movements"_s).size());
    // No line is marked by hand this time: the helper waits for the button to become enabled
    // without the click that the order needed.
    validateAndComeBack(demo, page);
    EXPECT_EQ(int(demo.backend().store().rows(u"stock_movements"_s).size()), entries + 2);
    EXPECT_EQ(demo.backend().store().find(u"einvoice_inbox"_s, u"e-01"_s)->value("statut").toString(),
              u"RECEPTION_CREE"_s);
}

}  // namespace
}  // namespace tavik::e2e
