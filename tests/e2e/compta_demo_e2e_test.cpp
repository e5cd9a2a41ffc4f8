// The demo restaurant's bookkeeping, read and written through the application's own client by the
// signed-in owner: journals, fiscal years, entries of a period, a reversal and the chart.

#include "e2e/demo_app.h"
#include "features/staff/comptabilite/socle_compta/data/socle_compta_api.h"
#include "features/staff/comptabilite/socle_compta/pages/journaux_ecritures_page.h"
#include "features/staff/comptabilite/socle_compta/pages/plan_comptable_page.h"
#include "features/staff/comptabilite/socle_compta/sheets/contre_passation_motif_dialog.h"
#include "features/staff/comptabilite/socle_compta/state/socle_compta_providers.h"
#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_ecriture_tile.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include "core/api/app_exception.h"
#include "core/utils/business_day.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace comptabilite;

// Calls the client directly, without opening a bookkeeping page. The order of the reads matters:
// the totals taken before the reversal are the reference for those taken after it, and the second
// reversal is refused because the first one went through.
TEST(ComptaDemoE2e, TheOwnerReadsTheJournalsReversesAnEntryAndReadsTheChart) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    SocleComptaApi& api = *demo.container().read(socleComptaApiProvider);
    const QString resto = u"resto-bistrot-halles"_s;

    const QList<JournalComptable> journaux = test::runTask(api.listerJournaux(resto));
    // Sales, purchases, bank, till (inactive), miscellaneous and the opening entries.
    ASSERT_EQ(journaux.size(), 6);
    EXPECT_EQ(std::count_if(journaux.begin(), journaux.end(), [](const auto& j) { return !j.actif; }), 1);
    const QList<ExerciceComptable> exercices = test::runTask(api.listerExercices(resto));
    // An ASSERT, because the lines below index both years: the list is expected with last year
    // first and the current one second.
    ASSERT_EQ(exercices.size(), 2);
    // Last year is over and being closed until the restaurant closes it; this one opens on its
    // balances so far, provisionally.
    EXPECT_EQ(exercices[0].statut, StatutExercice::enCloture);
    EXPECT_EQ(exercices[1].statut, StatutExercice::ouvert);
    EXPECT_TRUE(exercices[1].aNouveauxProvisoires);

    const QDate today = QDate::currentDate();
    // The base query: the sales journal over the last 70 days, drafts left out, first page of 25.
    // The miscellaneous journal's query is a copy of it, so it keeps the same dates and the same
    // page size.
    EcrituresQuery ventes{.restoId = resto,
                          .journalId = u"jnl-vt"_s,
                          .dateDebut = today.addDays(-70),
                          .dateFin = today,
                          .q = std::nullopt,
                          .inclureBrouillons = false,
                          .offset = 0,
                          .limit = 25};
    const JournalEcrituresPage page = test::runTask(api.listerEcritures(ventes));
    // The list holds one page while totalCount covers the whole result: a full page of 25 with a
    // total above 25 shows that the limit was applied and that more entries follow.
    EXPECT_EQ(page.ecritures.size(), 25);
    EXPECT_GT(page.totalCount, 25);
    EXPECT_EQ(page.journalCode, u"VE"_s);

    EcrituresQuery od = ventes;
    od.journalId = u"jnl-od"_s;
    const JournalEcrituresPage sansBrouillon = test::runTask(api.listerEcritures(od));
    // The drafts flag is the one thing that differs between the two reads, so the gap of 2 in
    // their totals is the number of drafts in the period.
    od.inclureBrouillons = true;
    const JournalEcrituresPage avecBrouillon = test::runTask(api.listerEcritures(od));
    EXPECT_EQ(avecBrouillon.totalCount, sansBrouillon.totalCount + 2);
    // The flag stays on, as the entry looked for is itself a draft. Its debit and credit differ by
    // one cent, which is why ecartCentimes gives 1.
    od.q = u"arrondi"_s;
    const JournalEcrituresPage unbalanced = test::runTask(api.listerEcritures(od));
    ASSERT_EQ(unbalanced.ecritures.size(), 1);
    EXPECT_EQ(unbalanced.ecritures[0].statut, StatutEcriture::brouillon);
    EXPECT_EQ(unbalanced.ecritures[0].ecartCentimes(), 1);
    // Clears the search so that the read after the reversal uses the same filters as
    // avecBrouillon; otherwise their totals could not be compared.
    od.q.reset();

    // A month's payroll, booked at the month's end.
    const auto paie = std::find_if(avecBrouillon.ecritures.begin(), avecBrouillon.ecritures.end(),
                                   [](const auto& e) { return e.libelle.startsWith(u"Salaires "_s); });
    // Guards the dereference below. The search covers the page already read, so the payroll entry
    // has to be among its first 25 entries.
    ASSERT_NE(paie, avecBrouillon.ecritures.end());
    const EcritureJournal salaires = *paie;
    const ContrePassationResultat done = test::runTask(api.contrePasser(salaires.id, u"Montant erroné"_s));
    EXPECT_FALSE(done.newNumeroEcriture.isEmpty());
    const JournalEcrituresPage after = test::runTask(api.listerEcritures(od));
    // One more and not the same number: the original stays in the journal with a new status, and
    // its inverse is added beside it.
    EXPECT_EQ(after.totalCount, avecBrouillon.totalCount + 1);
    bool reversed = false;
    bool inverse = false;
    for (const EcritureJournal& e : after.ecritures) {
        // The flags add up over the loop with |=, so the two entries may come in either order and
        // a later row cannot reset a match.
        reversed |= e.id == salaires.id && e.statut == StatutEcriture::contrePassee;
        // The moment is turned to local time before its date is taken: 00:30 in Paris in winter is
        // 23:30 UTC the day before, which would give the wrong day.
        inverse |= e.id == done.newEcritureId && e.dateEcriture.toLocalTime().date() == today &&
                   e.totalDebit == salaires.totalCredit;
    }
    EXPECT_TRUE(reversed);
    EXPECT_TRUE(inverse);
    // The same entry cannot be reversed twice.
    try {
        test::runTask(api.contrePasser(salaires.id, u"Encore"_s));
        // Reached when nothing was thrown, so a reversal that is accepted fails the test as surely
        // as a wrong error code does.
        ADD_FAILURE() << "a second reversal must be refused";
    } catch (const AppException& e) {
        EXPECT_EQ(e.code(), u"ECRITURE_NON_CONTRE_PASSABLE"_s);
    }

    const QList<CompteComptableRacine> racines = test::runTask(api.listerComptesRacines());
    const QList<LigneCompteComptable> details = test::runTask(api.listerComptesDetailles());
    const QList<PlanComptableEntree> plan = fusionnerPlanComptable(racines, details);
    // The chart's page is expected to announce the same 235 in the tests below, so a change to the
    // demo's accounts touches them too.
    EXPECT_EQ(plan.size(), 235) << "the shared chart and the restaurant's twelve suppliers";
    for (const PlanComptableEntree& row : plan) {
        ASSERT_TRUE(row.classe().has_value()) << row.numero.toStdString();
    }
}

// The first visible tile whose entry satisfies `wanted`, or null, which lets the callers use it
// directly as a wait condition. The tile belongs to the page: look it up again after events have
// run instead of keeping the pointer.
SocleComptaEcritureTile* shownTile(QWidget* root, const std::function<bool(const EcritureJournal&)>& wanted) {
    if (!root) {
        return {};
    }
    for (auto* tile : root->findChildren<SocleComptaEcritureTile*>()) {
        if (tile->isVisible() && wanted(tile->ecriture())) {
            return tile;
        }
    }
    return nullptr;
}

// The same reversal as above, this time through the widgets: sidebar, journal, period, tile
// button, dialog. The entry is copied before it is reversed, and the page is then searched for
// that copy's id and for an inverse that matches it.
TEST(ComptaDemoE2e, TheOwnerReversesAnEntryFromTheJournalsPageThenSearchesTheChart) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Journaux et écritures"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteJournauxEcritures)) << demo.location().toStdString();
    // The sales journal first, over this month: its sales, or, in the night that opens a month
    // (whose business day is still the last of the month before), the word that it has none yet.
    const bool monthOpened =
        jourReference(QDateTime::currentDateTime(), ConventionJournee::commerciale6h).month() ==
        QDate::currentDate().month();
    // With a business day that starts at 06:00, at 03:00 on 1 March the reference day is still in
    // February: the months differ, monthOpened is false and the empty message is awaited. At 07:00
    // both are in March and a tile is awaited.
    ASSERT_TRUE(test::waitUntil([&] {
        return monthOpened ? shownTile(&demo.app(), [](const auto&) { return true; }) != nullptr
                           : test::findByText(&demo.app(),
                                              u"Aucune écriture dans ce journal sur la période choisie."_s) !=
                                 nullptr;
    })) << test::shownTexts(&demo.app()).join(u" | "_s).toStdString();
    EXPECT_TRUE(test::findByText<QPushButton>(&demo.app(), u"VE · Ventes"_s)->isChecked());
    EXPECT_NE(test::findByText(&demo.app(), u"CA · Caisse (inactif)"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_journaux_ecritures"_s);
    test::expectNothingClipped(&demo.app());

    // The miscellaneous journal over the last three months.
    ASSERT_TRUE(test::clickText(&demo.app(), u"OD · Opérations diverses"_s));
    auto* page = test::findByName<JournauxEcrituresPage>(&demo.app(), u"journauxEcrituresPage"_s);
    ASSERT_NE(page, nullptr);
    test::click(page->periodeButton());
    ASSERT_TRUE(test::waitUntil([&] { return demo.app().findChild<DateRangePicker*>() != nullptr; }));
    const QPointer picker = demo.app().findChild<DateRangePicker*>();
    ASSERT_TRUE(test::clickText(picker->currentPage(), u"3 derniers mois"_s));
    // Choosing the preset runs events, and the range still has to be applied with its own button
    // on the picker's current page.
    ASSERT_TRUE(picker) << "picker went while the events ran";
    test::click(test::findByName<QWidget>(picker->currentPage(), u"dateRangeApply"_s));
    // Last month's payroll, booked on its last day.
    const QDate ceMois(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    // In March 2026, ceMois is 1 March, one month back is 1 February, and the awaited label is
    // "Salaires 02/2026".
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Salaires "_s + ceMois.addMonths(-1).toString(u"MM/yyyy"_s)));
    // A reversed entry is already listed before this test reverses one, so the status alone cannot
    // prove the reversal below; that check also compares the id.
    ASSERT_TRUE(test::waitUntil([&] {
        return shownTile(&demo.app(), [](const auto& e) { return e.statut == StatutEcriture::contrePassee; });
    }));

    // Reverse the first entry that may be reversed.
    SocleComptaEcritureTile* tile = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        // Reset on each try, so that a tile found earlier is not kept. A tile without a reversal
        // button gives null and is passed over.
        tile = nullptr;
        for (auto* t : demo.app().findChildren<SocleComptaEcritureTile*>()) {
            if (t->isVisible() && t->contrePasserButton()) {
                tile = t;
                break;
            }
        }
        return tile != nullptr;
    }));
    // A copy, not a reference into the tile: its id, number and credit total are still needed once
    // the list has changed.
    const EcritureJournal original = tile->ecriture();
    test::click(tile->contrePasserButton());
    QPointer<ContrePassationMotifDialog> dialog;
    ASSERT_TRUE(test::waitUntil([&] {
        dialog = demo.app().findChild<ContrePassationMotifDialog*>();
        // Finding the dialog is not enough: it must also be visible before its field is filled in.
        return dialog && dialog->isVisible();
    }));
    test::replaceText(dialog->motif(), u"Saisie en double"_s);
    test::saveSnapshotAsShown(&demo.app(), u"e2e_contre_passation_motif"_s);
    test::expectNothingClipped(&demo.app());
    ASSERT_TRUE(dialog) << "dialog went while the events ran";
    test::click(dialog->findChild<TavikSheetFooter*>()->primaryButton());
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Écriture contre-passée"_s));
    // The original comes back reversed, its inverse dated today beside it.
    ASSERT_TRUE(test::waitUntil([&] {
        // Both tiles are required in the same pass, so the wait does not end on a list that shows
        // just one of them.
        return shownTile(&demo.app(),
                         [&](const auto& e) {
                             return e.id == original.id && e.statut == StatutEcriture::contrePassee;
                         }) != nullptr &&
               shownTile(&demo.app(), [&](const auto& e) {
                   // The page does not hand back the new entry's id, so the inverse is recognised
                   // by its label, which carries the original's number, by today's date and by a
                   // debit equal to the original's credit.
                   return e.libelle.startsWith(u"Contre-passation de "_s +
                                               original.numeroEcriture.value_or(QString())) &&
                          e.dateEcriture.toLocalTime().date() == QDate::currentDate() &&
                          e.totalDebit == original.totalCredit;
               }) != nullptr;
    }));
    auto* reversed = shownTile(&demo.app(), [&](const auto& e) { return e.id == original.id; });
    EXPECT_NE(test::findByText(reversed, u"Contre-passée"_s), nullptr);
    EXPECT_NE(test::findByText(reversed, u"Écriture déjà contre-passée."_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_journaux_contre_passee"_s);
    test::expectNothingClipped(&demo.app());

    launch(&demo.app(),
           demo.container().read(appRouterProvider)->router().go(RouteNames::staffComptabilitePlanComptable));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabilitePlanComptable));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"235 comptes au plan comptable"_s));
    auto* plan = test::findByName<PlanComptablePage>(&demo.app(), u"planComptablePage"_s);
    ASSERT_NE(plan, nullptr);
    // The search narrows the rows but leaves the total alone: 161 accounts match and the other 74
    // of the 235 are filtered out.
    test::typeText(plan->searchField()->edit(), u"411C"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"161 compte(s) sur 235"_s));
    test::expectNothingClipped(&demo.app());
}

// Starts from a fresh application, so it does not depend on the reversal above. The expected
// counts are the same in both tests, as reversing an entry adds no account.
TEST(ComptaDemoE2e, TheOwnerSearchesTheChartOfAccounts) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    launch(&demo.app(),
           demo.container().read(appRouterProvider)->router().go(RouteNames::staffComptabilitePlanComptable));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabilitePlanComptable));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"235 comptes au plan comptable"_s));
    // Held in a QPointer because the snapshots below run events before the search field is used.
    const QPointer page = test::findByName<PlanComptablePage>(&demo.app(), u"planComptablePage"_s);
    ASSERT_NE(page, nullptr);
    demo.snapshotAtBothWidths(u"e2e_plan_comptable"_s);
    test::expectNothingClipped(&demo.app());
    ASSERT_TRUE(page) << "page went while the events ran";
    test::typeText(page->searchField()->edit(), u"411C"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"161 compte(s) sur 235"_s));
    test::expectNothingClipped(&demo.app());
}

}  // namespace
}  // namespace tavik::e2e
