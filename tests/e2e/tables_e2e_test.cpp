// The tables and counters against the demo back-end: the owner finds a table in the list, gives it
// more seats on its page, cuts its online ordering, and names a new preparation station.

#include "e2e/demo_app.h"
#include "features/staff/etablissement/prep_stations/sheets/prep_stations_picker_sheet.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Starts the navigation and returns without waiting for it, so each call in the test is followed
// by reach() on the same path before anything on the page is looked up.
void goToTables(DemoApp& demo, const QString& path) {
    launch(&demo.app(), demo.container().read(appRouterProvider)->router().go(path));
}

// Gives the content of the last overlay in the list, or null when no modal is open. With two
// modals stacked, that is the one opened over the other, and once it closes the same call gives
// the first again; callers therefore call it anew at each step instead of keeping the pointer.
QWidget* openModalContent(DemoApp& demo) {
    const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(&demo.app());
    return open.isEmpty() ? nullptr : open.last()->content();
}

TEST(TablesE2e, TheOwnerEditsATableCutsItsOrderingAndAddsAStation) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();

    goToTables(demo, RouteNames::staffEtablissementTablesComptoirs);
    ASSERT_TRUE(demo.reach(RouteNames::staffEtablissementTablesComptoirs)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"27 emplacements"_s));
    // The two counts have to agree with the total above: 24 + 3 = 27.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"24 tables + 3 comptoirs"_s));
    EXPECT_TRUE(test::waitForText(&demo.app(), u"COMPTOIRS"_s));
    demo.snapshotAtBothWidths(u"e2e_tables_list"_s);
    test::typeText(test::findByName<QLineEdit>(&demo.app(), u"tablesSearch"_s), u"24"_s);
    // Row 24 may already be there before the filter applies, so its presence alone proves nothing;
    // the absence of row 1 shows that the list was narrowed.
    ASSERT_TRUE(test::waitUntil([&] {
        return test::findByName<QWidget>(&demo.app(), u"tablesListRow_table-halles-24"_s) &&
               !test::findByName<QWidget>(&demo.app(), u"tablesListRow_table-halles-1"_s);
    }));
    test::click(test::findByName<QWidget>(&demo.app(), u"tablesListRow_table-halles-24"_s));
    const QString detail = RouteNames::staffEtablissementTableDetailFor(u"table-halles-24"_s);
    ASSERT_TRUE(demo.reach(detail)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Table 24"_s));
    // A QPointer turns null if the page destroys the field, so the wait below would fail instead
    // of reading a deleted widget.
    const QPointer places = test::findByName<QLineEdit>(&demo.app(), u"tablePlaces"_s);
    // Waits for the stored 4 places to reach the field before replacing them; typing sooner could
    // let the loaded value land over the 6.
    ASSERT_TRUE(test::waitUntil([&] { return places && places->text() == u"4"_s; }));
    test::replaceText(places, u"6"_s);
    test::clickText(&demo.app(), u"Enregistrer"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Étage : 0 • Places : 6"_s));
    demo.snapshotAtBothWidths(u"e2e_table_detail"_s);

    goToTables(demo, RouteNames::staffEtablissementCommandeEnLigneTables);
    ASSERT_TRUE(demo.reach(RouteNames::staffEtablissementCommandeEnLigneTables))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Commande en ligne ouverte sur tous les emplacements."_s));
    // The last table is further down: scrolled to, as a user would.
    const QPointer<QWidget> cut =
        test::findByName<QWidget>(&demo.app(), u"commandeEnLigneSwitch_table-halles-24"_s);
    // Checked first, because the lines below hand this pointer to the scroll area and to the
    // click.
    ASSERT_NE(cut, nullptr);
    test::findByName<QWidget>(&demo.app(), u"commandeEnLigneTablesPage"_s)
        ->findChild<QScrollArea*>()
        ->ensureWidgetVisible(cut);
    // Lets the events caused by the scroll run before the click, so the switch is at its new
    // position.
    test::runEventsFor(100ms);
    test::click(cut);
    ASSERT_TRUE(test::waitUntil([&] { return openModalContent(demo) != nullptr; }));
    test::runEventsFor(300ms);
    // The search is limited to the modal's content, so the same word elsewhere on the page can't
    // be clicked.
    test::clickText(openModalContent(demo), u"Couper"_s);
    // Of the 27 places counted in the list, just table 24 was cut.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"1 emplacement coupé sur 27."_s));
    demo.snapshotAtBothWidths(u"e2e_commande_en_ligne"_s);

    // A station for the grill, ticked as soon as it exists.
    std::optional<QStringList> picked;
    // Kept apart from picked, which may stay empty even after the picker has ended: this flag says
    // that the coroutine finished, picked says what it gave.
    bool closed = false;
    // The coroutine suspends at co_await while the picker is open, which leaves the test free to
    // click in it; the two locals are written when it resumes.
    launch(&demo.app(), [&]() -> QCoro::Task<> {
        auto shown = etablissement::showPrepStationsPicker(&demo.app(), demo.container().scope(), {});
        picked = co_await shown;
        closed = true;
    });
    ASSERT_TRUE(test::waitForText(&demo.app(), u"CUISINE"_s));
    test::clickText(openModalContent(demo), u"Ajouter un poste"_s);
    // Two overlays mean that the form is now open over the picker, so openModalContent gives the
    // form from here on.
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&demo.app()).size() == 2; }));
    test::runEventsFor(300ms);
    test::typeText(test::findByName<QLineEdit>(openModalContent(demo), u"prepStationNom"_s), u"Grill"_s);
    test::clickText(openModalContent(demo), u"Créer"_s);
    // Back to one overlay, the form is gone and the label is searched in the picker. The size is
    // tested first, so the content is not null when findByText runs.
    ASSERT_TRUE(test::waitUntil([&] {
        return TavikModalOverlay::openIn(&demo.app()).size() == 1 &&
               test::findByText<QLabel>(openModalContent(demo), u"Grill"_s) != nullptr;
    }));
    demo.snapshotAtBothWidths(u"e2e_prep_stations"_s);
    test::clickText(openModalContent(demo), u"Valider"_s);
    ASSERT_TRUE(test::waitUntil([&] { return closed; }));
    ASSERT_TRUE(picked.has_value());
    // The test clicks no station in the picker, so the single entry comes from creating Grill; a
    // size of 0 would mean it was not ticked on creation.
    EXPECT_EQ(picked->size(), 1);
}

}  // namespace
}  // namespace tavik::e2e
