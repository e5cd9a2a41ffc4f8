// Stock-takes against the demo back-end: the manager opens the list, creates a count, types the
// first quantities (saved on their own), counts the rest, validates, and finds it validated.

#include "core/permissions/current_permissions.h"
#include "e2e/demo_app.h"
#include "e2e/stock_take_counting.h"
#include "features/staff/stocks/inventaire_session/session_inventaire_page.h"
#include "features/staff/stocks/inventaire_session/state/session_inventaire_providers.h"
#include "features/staff/stocks/inventaire_session/utils/inventory_quantity_format.h"
#include "features/staff/stocks/inventaire_session/widgets/inventory_line_count_row.h"
#include "features/staff/stocks/inventaires/inventaires_page.h"
#include "features/staff/stocks/inventaires/widgets/inventory_count_card.h"
#include "features/staff/stocks/state/stock_inventory_providers.h"
#include "router/route_names.h"
#include "shared/components/kit_badge.h"
#include "shared/widgets/lazy_column.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace stocks;

// The count's id, read from the address after creation, ties the steps together: it selects the
// detail provider, the lines to fill and, at the end, the card in the list. Waits of up to ten
// seconds separate the steps that depend on loading or saving.
TEST(InventairesE2e, TheManagerCountsTheStockAndValidatesIt) {
    DemoApp demo;
    demo.signInWithEmail(u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    // Reaching the dashboard does not by itself show that the permission has been read, so the
    // test waits for it before it uses the sidebar entry.
    ASSERT_TRUE(test::waitUntil(
        [&] { return readPermission(demo.container().scope(), PermissionCode::inventaireRegister); }, 10s));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Relevés d'inventaire"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffStocksInventaires)) << demo.location().toStdString();
    QWidget* app = &demo.app();
    ASSERT_TRUE(test::waitForText(app, u"Inventaire du 15/12/2026"_s, test::TextMatch::Exact, 10s));
    EXPECT_NE(test::findByText(app, u"14 / 37 comptées"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_inventaires_liste"_s);

    QPointer list = app->findChild<InventairesPage*>();
    ASSERT_NE(list, nullptr);
    test::click(list->createButton());
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(app) != nullptr; }));
    ASSERT_TRUE(test::waitForText(app, u"Créer un nouvel inventaire ?"_s));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(app), u"Créer"_s));
    // The id is not known in advance, so only the start of the address is compared. Landing on it
    // shows that the new count was created and opened.
    ASSERT_TRUE(test::waitUntil(
        [&] { return demo.location().startsWith(u"/staff/stocks/inventaires/inv-count"_s); }, 10s))
        << demo.location().toStdString();
    // The last part of the path is the id: "/staff/stocks/inventaires/inv-count-x" gives
    // "inv-count-x".
    const QString countId = demo.location().section(u'/', -1);
    // Reads the provider afresh at each call and gives an empty string while the count has no
    // value or no lines, so the wait below can call it before the data has arrived.
    const auto firstLineId = [&]() -> QString {
        const auto count = demo.container().read(stockInventoryCountDetailProvider(countId)).valueOrNull();
        return count && !count->lignes.isEmpty() ? count->lignes.first().id : QString();
    };
    // The new address can be there before the page has anything to type in, so three things are
    // awaited together: the page, the count's first line and the row built for that line.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            SessionInventairePage* counting = stockTakePage(demo);
            const QString id = firstLineId();
            return counting && !id.isEmpty() && counting->rowFor(id) != nullptr;
        },
        10s));
    demo.snapshotAtBothWidths(u"e2e_inventaire_comptage"_s);

    // Two quantities typed: saved on their own after a quiet moment.
    const StockInventoryCount created =
        *demo.container().read(stockInventoryCountDetailProvider(countId)).valueOrNull();
    ASSERT_GE(created.lignes.size(), 2);
    QPointer<SessionInventairePage> page = stockTakePage(demo);
    for (int i = 0; i < 2; ++i) {
        InventoryLineCountRow* row = page->rowFor(created.lignes.at(i).id);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->field(), nullptr);
        // Focus is given first, so that the move to the second row also takes it away from the
        // first field, as it would for a person typing.
        row->field()->lineEdit()->setFocus();
        // One value has a decimal comma and the other is zero. Zero must count as a counted
        // quantity: with both typed the progress reads "2 / total", where an ignored zero would
        // leave it at 1.
        test::typeText(row->field()->lineEdit(), i == 0 ? u"3,5"_s : u"0"_s);
    }
    // No save button is pressed; the text appearing is the sign that the quantities were saved,
    // and the progress is read only after it.
    ASSERT_TRUE(test::waitForText(page, u"Enregistré"_s, test::TextMatch::Exact, 10s));
    EXPECT_NE(test::findByText(page, u"2 / %1"_s.arg(created.totalLignes)), nullptr);

    ASSERT_TRUE(countEveryStockTakeLine(demo, countId));
    // The page is looked up again after the helper has run, and the saved text awaited once more
    // before validation, so that validating follows the last entries.
    page = stockTakePage(demo);
    ASSERT_TRUE(test::waitForText(page, u"Enregistré"_s, test::TextMatch::Exact, 10s));
    // Validation goes through a confirmation: the click opens a modal, and it is the modal's own
    // button that validates.
    test::click(page->validateButton());
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(app) != nullptr; }));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(app), u"Valider"_s));
    ASSERT_TRUE(demo.waitForToast(u"Inventaire validé"_s));
    ASSERT_TRUE(test::waitForText(page, u"Inventaire validé — non modifiable"_s));
    demo.snapshotAtBothWidths(u"e2e_inventaire_valide"_s);

    page = stockTakePage(demo);
    test::click(test::findByName<QWidget>(page, u"sessionInventaireBack"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffStocksInventaires)) << demo.location().toStdString();
    // The list page is searched for again, since the one found at the start may have been replaced
    // while the count was open.
    list = app->findChild<InventairesPage*>();
    // The card may still be missing or show its former status when the list appears, so each try
    // goes through the cards again. A null list, a missing card or a missing badge gives false and
    // the wait goes on.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            if (!list) {
                return false;
            }
            for (InventoryCountCard* card : list->cards()) {
                // Matched by id, because another validated count in the list would carry the same
                // badge text.
                if (card->countId() == countId) {
                    auto* badge = card->findChild<KitBadgeLabel*>(u"inventoryCountStatut"_s);
                    return badge && badge->text() == u"Validé"_s;
                }
            }
            return false;
        },
        10s));
    demo.snapshotAtBothWidths(u"e2e_inventaires_liste_valide"_s);
}

}  // namespace
}  // namespace tavik::e2e
