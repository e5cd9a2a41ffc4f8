// The demo restaurant's fiscal event journal: the owner opens it from the sidebar, filters by
// type and level, pages on, opens an event and its object's history, and exports the journal as
// a spreadsheet.

#include "e2e/demo_app.h"
#include "features/staff/comptabilite/journal/pages/journal_evenements_page.h"
#include "features/staff/comptabilite/journal/state/journal_filtre_state.h"
#include "features/staff/comptabilite/journal/widgets/journal_evenement_detail_sheet.h"
#include "features/staff/comptabilite/journal/widgets/journal_evenement_row.h"
#include "features/staff/comptabilite/journal/widgets/journal_type_picker_sheet.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace comptabilite;

// findChildren also returns hidden rows, so these are left out and the size is the number of rows
// on show. A null root gives an empty list.
QList<JournalEvenementRow*> journalRowsShown(QWidget* root) {
    if (!root) {
        return {};
    }
    QList<JournalEvenementRow*> rows;
    for (auto* row : root->findChildren<JournalEvenementRow*>()) {
        if (row->isVisible()) {
            rows << row;
        }
    }
    return rows;
}

// Returns the text of the first visible paging label, or an empty string when there is none. The
// waits can therefore compare it directly while the page is loading: an empty string just does not
// match yet.
QString journalPagingShown(QWidget* root) {
    if (!root) {
        return {};
    }
    for (auto* label : root->findChildren<QLabel*>(u"journalPaginationTexte"_s)) {
        if (label->isVisible()) {
            return label->text();
        }
    }
    return {};
}

TEST(JournalEvenementsE2e, TheOwnerFiltersPagesOpensAnEventWithItsHistoryAndExports) {
    // Declared first so that it is destroyed last: the folder is deleted with this object, and the
    // app that writes the export into it must be gone by then.
    QTemporaryDir dossier;
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(dossier.path());
    // The recording services replace the system's, so opening the exported file is noted as a call
    // instead of starting another program. `os` is kept to read those calls at the end.
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    QWidget* app = &demo.app();
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Journal des évènements"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteJournalEvenements));
    // Fifty rows make a full first page, which matches the "1 à 50" range checked next and shows
    // that the rows are loaded before the snapshot.
    ASSERT_TRUE(test::waitUntil([&] { return journalRowsShown(app).size() == 50; }))
        << test::shownTexts(app).join(u" | "_s).toStdString();
    EXPECT_EQ(journalPagingShown(app), u"Évènements 1 à 50"_s);
    demo.snapshotAtBothWidths(u"e2e_journal_evenements"_s);
    test::expectNothingClipped(app);

    // Pages on.
    test::click(test::findByName<QWidget>(app, u"journalPageSuivante"_s));
    // The second page starts after the first fifty, at 50 + 1, and ends at 100. Waiting for the
    // range to change avoids acting on the first page's rows.
    ASSERT_TRUE(test::waitUntil([&] { return journalPagingShown(app) == u"Évènements 51 à 100"_s; }))
        << journalPagingShown(app).toStdString();

    // By level: back to the first page, warnings only.
    test::click(test::findByName<QWidget>(app, u"journalFiltreNiveau"_s));
    // The level is picked in the menu, not on a row's badge that shows the same word.
    QWidget* menu = nullptr;
    // The popover is looked up on each try, as it may not exist or be visible yet just after the
    // click.
    ASSERT_TRUE(test::waitUntil([&] {
        menu = test::findByName<QWidget>(app, u"popoverItems"_s);
        return menu && menu->isVisible();
    }));
    ASSERT_TRUE(test::clickText(menu, u"Anomalie"_s));
    // std::all_of is true for an empty list, so the rows must also be non-empty, or the moment
    // when the list is being reloaded would pass. Fewer than fifty rows shows that the filter
    // narrowed the list.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto rows = journalRowsShown(app);
        return !rows.isEmpty() && rows.size() < 50 &&
               std::all_of(rows.begin(), rows.end(),
                           [](JournalEvenementRow* row) { return row->evenement().niveau == u"WARNING"_s; });
    }));
    EXPECT_TRUE(test::findByText<QWidget>(app, u"Effacer les filtres"_s));

    // By type, through the picker's search.
    test::click(test::findByName<QWidget>(app, u"journalFiltreType"_s));
    // The modal can be destroyed while the event loop runs, so it is held in a QPointer and
    // checked again after the animations, before its search field is used.
    QPointer<JournalTypePickerSheet> picker;
    ASSERT_TRUE(test::waitUntil([&] {
        picker = qobject_cast<JournalTypePickerSheet*>(DemoApp::topModal(app));
        return picker != nullptr;
    }));
    EXPECT_TRUE(test::waitForAnimations(app));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    test::typeText(picker->recherche(), u"écart"_s);
    ASSERT_TRUE(test::waitForText(picker, u"Écart de caisse constaté"_s));
    ASSERT_TRUE(test::clickText(picker, u"Écart de caisse constaté"_s));
    demo.snapshotAtBothWidths(u"e2e_journal_type_picker"_s);
    ASSERT_TRUE(test::clickText(picker, u"Appliquer"_s));
    // The rows are compared by the event's type code, not by the label picked in the sheet. The
    // level filter is still set, so the two filters now apply together, which the exported file
    // confirms below.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto rows = journalRowsShown(app);
        return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [](JournalEvenementRow* row) {
            return row->evenement().type == u"CAISSE_ECART_DETECTE"_s;
        });
    }));

    // An event and its object's history.
    test::click(journalRowsShown(app).first());
    QPointer<JournalEvenementDetailSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = qobject_cast<JournalEvenementDetailSheet*>(DemoApp::topModal(app));
        return sheet != nullptr;
    }));
    EXPECT_TRUE(test::waitForAnimations(app));
    ASSERT_TRUE(test::waitForText(sheet, u"DÉTAILS TECHNIQUES"_s));
    ASSERT_TRUE(test::clickText(sheet, u"Historique de cet objet"_s));
    // The history arrives after the click, and `sheet` is tested in each try because it may go
    // away during the wait.
    ASSERT_TRUE(test::waitUntil(
        [&] { return sheet && !sheet->findChildren<QWidget*>(u"journalHistoriqueLigne"_s).isEmpty(); }));
    demo.snapshotAtBothWidths(u"e2e_journal_evenement_detail"_s);
    ASSERT_TRUE(test::clickText(sheet, u"Fermer"_s));
    // The sheet must be gone before the export button is clicked, since that button belongs to the
    // page beneath it.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(app) == nullptr; }));

    // The filtered journal as a spreadsheet, opened by the system.
    test::click(test::findByName<QWidget>(app, u"journalExport"_s));
    ASSERT_TRUE(test::waitForText(app, u"Tableur (.csv)"_s));
    ASSERT_TRUE(test::clickText(app, u"Tableur (.csv)"_s));
    ASSERT_TRUE(demo.waitForToast(u"Journal des évènements"_s));
    // last() needs a non-empty list, hence the check before it.
    ASSERT_FALSE(os->calls().isEmpty());
    EXPECT_EQ(os->calls().last().name, u"openFile"_s);
    // The call's first argument is the path of the exported file. If it were absent, value(0)
    // would give an empty string and the open below would fail the test.
    QFile csv(os->calls().last().arguments.value(0));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = csv.readAll().split('\n');
    EXPECT_TRUE(lignes.first().startsWith("id;event_at;type"));
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        if (!lignes[i].trimmed().isEmpty()) {
            // Type and level are looked for side by side with their separators, so a row that
            // matched only one of the two filters would fail.
            EXPECT_TRUE(lignes[i].contains(";CAISSE_ECART_DETECTE;WARNING;")) << lignes[i].toStdString();
        }
    }
    test::expectNothingClipped(app);
}

}  // namespace
}  // namespace tavik::e2e
