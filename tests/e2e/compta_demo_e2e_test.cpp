// The demo restaurant's bookkeeping, read and written through the application's own client by the
// signed-in owner: journals, fiscal years, entries of a period, a reversal and the chart.

#include "e2e/demo_app.h"
#include "features/staff/comptabilite/socle_compta/data/socle_compta_api.h"
#include "features/staff/comptabilite/socle_compta/pages/plan_comptable_page.h"
#include "features/staff/comptabilite/socle_compta/state/socle_compta_providers.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include "core/api/app_exception.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace comptabilite;

TEST(ComptaDemoE2e, TheOwnerReadsTheJournalsReversesAnEntryAndReadsTheChart) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    SocleComptaApi& api = *demo.container().read(socleComptaApiProvider);
    const QString resto = u"resto-bistrot-halles"_s;

    const QList<JournalComptable> journaux = test::runTask(api.listerJournaux(resto));
    ASSERT_EQ(journaux.size(), 5);
    EXPECT_EQ(std::count_if(journaux.begin(), journaux.end(), [](const auto& j) { return !j.actif; }), 1);
    const QList<ExerciceComptable> exercices = test::runTask(api.listerExercices(resto));
    ASSERT_EQ(exercices.size(), 2);
    EXPECT_EQ(exercices[0].statut, StatutExercice::cloture);
    EXPECT_EQ(exercices[1].statut, StatutExercice::ouvert);

    const QDate today = QDate::currentDate();
    EcrituresQuery ventes{.restoId = resto,
                          .journalId = u"jnl-vt"_s,
                          .dateDebut = today.addDays(-70),
                          .dateFin = today,
                          .q = std::nullopt,
                          .inclureBrouillons = false,
                          .offset = 0,
                          .limit = 25};
    const JournalEcrituresPage page = test::runTask(api.listerEcritures(ventes));
    EXPECT_EQ(page.ecritures.size(), 25);
    EXPECT_GT(page.totalCount, 25);
    ventes.q = u"arrondi"_s;
    const JournalEcrituresPage unbalanced = test::runTask(api.listerEcritures(ventes));
    ASSERT_EQ(unbalanced.ecritures.size(), 1);
    EXPECT_EQ(unbalanced.ecritures[0].ecartCentimes(), 1);

    EcrituresQuery od = ventes;
    od.journalId = u"jnl-od"_s;
    od.q.reset();
    const JournalEcrituresPage sansBrouillon = test::runTask(api.listerEcritures(od));
    od.inclureBrouillons = true;
    const JournalEcrituresPage avecBrouillon = test::runTask(api.listerEcritures(od));
    EXPECT_EQ(avecBrouillon.totalCount, sansBrouillon.totalCount + 1);

    const EcritureJournal salaires =
        *std::find_if(avecBrouillon.ecritures.begin(), avecBrouillon.ecritures.end(),
                      [](const auto& e) { return e.libelle == u"Salaires du mois"; });
    const ContrePassationResultat done = test::runTask(api.contrePasser(salaires.id, u"Montant erroné"_s));
    EXPECT_FALSE(done.newNumeroEcriture.isEmpty());
    const JournalEcrituresPage after = test::runTask(api.listerEcritures(od));
    EXPECT_EQ(after.totalCount, avecBrouillon.totalCount + 1);
    bool reversed = false;
    bool inverse = false;
    for (const EcritureJournal& e : after.ecritures) {
        reversed |= e.id == salaires.id && e.statut == StatutEcriture::contrePassee;
        inverse |= e.id == done.newEcritureId && e.dateEcriture.toLocalTime().date() == today &&
                   e.totalDebit == salaires.totalCredit;
    }
    EXPECT_TRUE(reversed);
    EXPECT_TRUE(inverse);
    // The same entry cannot be reversed twice.
    try {
        test::runTask(api.contrePasser(salaires.id, u"Encore"_s));
        ADD_FAILURE() << "a second reversal must be refused";
    } catch (const AppException& e) {
        EXPECT_EQ(e.code(), u"ECRITURE_NON_CONTRE_PASSABLE"_s);
    }

    const QList<CompteComptableRacine> racines = test::runTask(api.listerComptesRacines());
    const QList<LigneCompteComptable> details = test::runTask(api.listerComptesDetailles());
    const QList<PlanComptableEntree> plan = fusionnerPlanComptable(racines, details);
    EXPECT_EQ(plan.size(), 732);
    for (const PlanComptableEntree& row : plan) {
        ASSERT_TRUE(row.classe().has_value()) << row.numero.toStdString();
    }
}

TEST(ComptaDemoE2e, TheOwnerSearchesTheChartOfAccounts) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    launch(&demo.app(),
           demo.container().read(appRouterProvider)->router().go(RouteNames::staffComptabilitePlanComptable));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabilitePlanComptable));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"732 comptes au plan comptable"_s));
    auto* page = test::findByName<PlanComptablePage>(&demo.app(), u"planComptablePage"_s);
    ASSERT_NE(page, nullptr);
    demo.snapshotAtBothWidths(u"e2e_plan_comptable"_s);
    test::expectNothingClipped(&demo.app());
    test::typeText(page->searchField()->edit(), u"411C"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"160 compte(s) sur 732"_s));
    test::expectNothingClipped(&demo.app());
}

}  // namespace
}  // namespace tavik::e2e
