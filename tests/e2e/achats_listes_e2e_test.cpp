// The demo restaurant's purchase lists as its owner uses them: the invoices from the sidebar over
// the last three months, filtered by a status, a supplier shortcut and a search, a row opened; then
// the credit notes.

#include "e2e/demo_app.h"
#include "features/staff/achats/factures/pages/factures_liste_page.h"
#include "features/staff/achats/factures/widgets/achats_filtres_bar.h"
#include "features/staff/achats/factures/widgets/facture_row_tile.h"
#include "router/route_names.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/period_selector.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace achats;

// Gathers the visible rows under root in findChildren order and leaves out those whose id is
// "skeleton-id", so a wait for a non-empty result ends on real purchases. A null root gives an
// empty list, which lets the polling lambdas pass a QPointer whose page has gone.
QList<FactureRowTile*> shownRows(QWidget* root) {
    if (!root) {
        return {};
    }
    QList<FactureRowTile*> out;
    for (auto* row : root->findChildren<FactureRowTile*>()) {
        if (row->isVisible() && row->property("factureId").toString() != u"skeleton-id"_s) {
            out << row;
        }
    }
    return out;
}

TEST(AchatsListesE2e, TheOwnerFiltersTheInvoicesOpensOneThenReadsTheCreditNotes) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures d'achat"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesAchats));
    // Kept as a QPointer because clicks and waits run the event loop, where the page can be
    // destroyed; it then reads null and the ASSERT_TRUE(page) checks stop the test before it is
    // used.
    QPointer page = test::findByName<FacturesListePage>(&demo.app(), u"facturesAchatsPage"_s);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !shownRows(page).isEmpty(); }));

    // The last three months.
    ASSERT_TRUE(page) << "page went while the events ran";
    page->periodSelector()->openPicker();
    ASSERT_TRUE(test::waitUntil([&] { return demo.app().findChild<DateRangePicker*>() != nullptr; }));
    const QPointer picker = demo.app().findChild<DateRangePicker*>();
    ASSERT_TRUE(test::clickText(picker->currentPage(), u"3 derniers mois"_s));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    test::click(test::findByName<QWidget>(picker->currentPage(), u"dateRangeApply"_s));
    // The selector reads "Sélectionnez" as long as no period is chosen, so any other text means
    // the range was applied.
    ASSERT_TRUE(
        test::waitUntil([&] { return page && page->periodSelector()->periodText() != u"Sélectionnez"_s; }));
    ASSERT_TRUE(test::waitUntil([&] { return !shownRows(page).isEmpty(); }));
    demo.snapshotAtBothWidths(u"e2e_achats_factures"_s);
    // Looked up again by name after the snapshots at both widths, so the steps below work on the
    // page the app holds now.
    page = test::findByName<FacturesListePage>(&demo.app(), u"facturesAchatsPage"_s);

    // A status chip, then back to every status.
    const QPointer<AchatsFiltresBar> bar = page->filtresBar();
    test::click(bar->chip(u"PAYEE"_s));
    // The chip is keyed "PAYEE" while the row shows "Payée". The emptiness test comes first
    // because first() must not be called on an empty list.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto rows = shownRows(page);
        return !rows.isEmpty() && test::findByText(rows.first(), u"Payée"_s) != nullptr;
    }));
    ASSERT_TRUE(bar) << "bar went while the events ran";
    test::click(bar->chip(u"PAYEE"_s));

    // A supplier shortcut fills the search; tapped again it clears it.
    ASSERT_TRUE(test::waitUntil([&] { return bar && !bar->pills().isEmpty(); }));
    // The supplier name is read before the tap, and this pointer is not used after it: the tap may
    // rebuild the pills, so the second tap asks the bar for its first pill again.
    QPushButton* pill = bar->pills().first();
    const QString fournisseur = pill->property("nom").toString();
    test::click(pill);
    ASSERT_TRUE(page) << "page went while the events ran";
    // Checked without a wait: the shortcut must write the supplier into the field during the click
    // itself. Only the rows are waited for.
    EXPECT_EQ(page->searchField()->edit()->text(), fournisseur);
    // all_of is true on an empty range, so an empty list has to be ruled out for the filter to be
    // proved by at least one row.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto rows = shownRows(page);
        return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [&](FactureRowTile* r) {
            return test::shownTexts(r).contains(fournisseur);
        });
    }));
    ASSERT_TRUE(bar) << "bar went while the events ran";
    // Relies on the tapped supplier still being the first pill once its filter is on.
    test::click(bar->pills().first());
    ASSERT_TRUE(page) << "page went while the events ran";
    EXPECT_EQ(page->searchField()->edit()->text(), u""_s);

    // A search by number, then the row opens its purchase.
    test::typeText(page->searchField()->edit(), u"MET-24118"_s);
    FactureRowTile* found = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        const auto rows = shownRows(page);
        // Cleared at each poll, so that a row remembered from an earlier pass, perhaps replaced
        // since, is never the one clicked.
        found = nullptr;
        for (FactureRowTile* row : rows) {
            // One row without the number means the list does not answer the search yet, so the
            // whole poll fails. The number alone does not settle which row to open, since achat-01
            // and achat-16 both carry MET-24118; the id does.
            if (!test::shownTexts(row).contains(u"MET-24118"_s)) {
                return false;
            }
            if (row->property("factureId").toString() == u"achat-01"_s) {
                found = row;
            }
        }
        return found != nullptr;
    }));
    test::click(found);
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.location().startsWith(u"/staff/achats/factures/achats/achat-01"_s);
    })) << demo.location().toStdString();

    // The credit notes.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures d'avoir"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesAvoir));
    const QPointer avoirs = test::findByName<FacturesListePage>(&demo.app(), u"facturesAvoirPage"_s);
    ASSERT_NE(avoirs, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !shownRows(avoirs).isEmpty(); }));
    EXPECT_TRUE(test::findByText(avoirs, u"Remboursé ou imputé"_s));
    // U+2212 is the typographic minus sign, not the keyboard hyphen. Contains is needed because it
    // stands inside an amount, as in "−50,00 €".
    EXPECT_TRUE(test::findByText(avoirs, u"\u2212"_s, test::TextMatch::Contains));
    demo.snapshotAtBothWidths(u"e2e_achats_avoirs"_s);
}

}  // namespace
}  // namespace tavik::e2e
