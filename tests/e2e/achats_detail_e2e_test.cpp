// The demo restaurant's purchase detail as its owner uses it: a draft invoice by product lines
// validated, a validated credit note with its declared VAT and mention, and a suspected duplicate
// compared with the invoice it resembles.

#include "e2e/demo_app.h"
#include "features/staff/achats/factures/pages/details_facture_page.h"
#include "features/staff/achats/factures/pages/factures_liste_page.h"
#include "features/staff/achats/factures/widgets/doublon/doublon_comparaison_sheet.h"
#include "features/staff/achats/factures/widgets/facture_row_tile.h"
#include "router/route_names.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/list_search_field.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace achats;

// Finds the purchase in its list by its number and opens it from its row.
void detailE2eOuvrirDepuisListe(DemoApp& demo, const QString& listePage, const QString& numero,
                                const QString& id) {
    const QPointer page = test::findByName<FacturesListePage>(&demo.app(), listePage);
    ASSERT_NE(page, nullptr);
    page->searchField()->edit()->clear();
    test::typeText(page->searchField()->edit(), numero);
    // The list that answers the number (every row shown carries it), not the rows shown before the
    // search: those are replaced as its answer comes.
    FactureRowTile* found = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        if (!page) {
            return false;
        }
        found = nullptr;
        if (page->searchField()->isSearchPending()) {
            return false;
        }
        for (auto* row : page->findChildren<FactureRowTile*>()) {
            if (!row->isVisible()) {
                continue;
            }
            if (!test::findByText(row, numero, test::TextMatch::Contains)) {
                return false;
            }
            if (row->property("factureId").toString() == id) {
                found = row;
            }
        }
        return found != nullptr;
    })) << test::shownTexts(page).join(u" | "_s).toStdString();
    const QPointer<FactureRowTile> row = found;
    ASSERT_TRUE(test::waitForAnimations(page));
    // A row just shown takes its place when its list is next laid out; clicked before, the press
    // and the release fall on different geometries and the tap is lost. Lay the list out first.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    ASSERT_FALSE(row.isNull());
    test::click(row);
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().endsWith(u"/"_s + id); }))
        << demo.location().toStdString();
}

bool detailE2eComparaisonOuverte(DemoApp& demo) {
    QWidget* top = DemoApp::topModal(&demo.app());
    return top && (qobject_cast<DoublonComparaisonSheet*>(top) || top->findChild<DoublonComparaisonSheet*>());
}

TEST(AchatsDetailE2e, TheOwnerValidatesADraftReadsACreditNoteAndComparesADuplicate) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures d'achat"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesAchats));

    // A draft entered by product lines, validated.
    detailE2eOuvrirDepuisListe(demo, u"facturesAchatsPage"_s, u"MET-24207"_s, u"achat-19"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Facture n°MET-24207"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"4 lignes"_s));
    demo.snapshotAtBothWidths(u"e2e_achats_detail_brouillon"_s);
    ASSERT_TRUE(test::clickText(&demo.app(), u"Passer la facture au statut validée"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    auto* confirm = DemoApp::topModal(&demo.app())->findChild<ConfirmDialog*>();
    ASSERT_TRUE(confirm);
    test::click(confirm->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Facture validée"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByName<QWidget>(&demo.app(), u"carteActions"_s); }));

    // A credit note net of tax, with its origin, warning and period.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures d'avoir"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesAvoir));
    detailE2eOuvrirDepuisListe(demo, u"facturesAvoirPage"_s, u"AV-CDC-15"_s, u"avoir-04"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Net de taxe — aucune TVA à reverser"_s));
    EXPECT_TRUE(test::findByText(&demo.app(), u"−50,00 €"_s));
    EXPECT_TRUE(test::findByText(&demo.app(), u"Sans TVA"_s));
    demo.snapshotAtBothWidths(u"e2e_achats_detail_avoir"_s);

    // A suspected duplicate compared with the invoice it resembles.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures d'achat"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesAchats));
    detailE2eOuvrirDepuisListe(demo, u"facturesAchatsPage"_s, u"MET-24118"_s, u"achat-16"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Comparer"_s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Comparer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return detailE2eComparaisonOuverte(demo); }));
    EXPECT_TRUE(test::findByText(DemoApp::topModal(&demo.app()), u"Est-ce la même facture ?"_s));
    demo.snapshotAtBothWidths(u"e2e_achats_detail_doublon"_s);
}

}  // namespace
}  // namespace tavik::e2e
