// The owner opens "Export comptable" on the demo restaurant, downloads last month's sales journal
// and, past the warning, its CA3 pre-fill, then reads a filed period of the VAT history with its
// figures frozen at filing.

#include "e2e/demo_app.h"
#include "features/staff/comptabilite/pages/export_compta_page.h"
#include "features/staff/comptabilite/pages/tva_historique_page.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace comptabilite;

// Takes one signed-in session through two pages, both addressed by months counted from the first
// of the current one. A recording OS service stands in for the real one, so a finished download
// shows up as an `openFile` call, and the helper reduces those calls to bare file names that can
// be compared. The history page is then opened by its route and checked through both its state and
// its texts. Each step waits for its page, button, toast or data before the next one acts on it.
QStringList exportsFichiersOuverts(const RecordingOsServices& os) {
    QStringList out;
    for (const auto& call : os.calls()) {
        if (call.name == u"openFile"_s) {
            out << QFileInfo(call.arguments.first()).fileName();
        }
    }
    return out;
}

TEST(ExportsComptaE2e, TheOwnerDownloadsLastMonthsFilesAndReadsAFiledVatPeriod) {
    // Declared before the app, so it is destroyed after it: the folder is deleted with its files
    // only once nothing in the app can still write there.
    QTemporaryDir dossier;
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(dossier.path());
    // The app and the test share this one recorder, which is how calls made by the pages can be
    // read back here.
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Export comptable"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteExportCompta));
    ASSERT_TRUE(test::waitUntil([&] {
        return test::findByName<QPushButton>(&demo.app(), u"exportTelecharger-journalVentes"_s) != nullptr;
    })) << test::shownTexts(&demo.app()).join(u" | "_s).toStdString();
    // Read once, so every month below derives from the same day even if the run passes midnight.
    const QDate today = QDate::currentDate();
    // `addMonths` carries the year: on 15 January 2026 this gives 1 December 2025 and the key
    // "2025-12".
    const QDate moisDernier = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QString cle = moisDernier.toString(u"yyyy-MM"_s);
    auto* page = test::findByName<ExportComptaPage>(&demo.app(), u"exportComptaPage"_s);
    ASSERT_NE(page, nullptr);
    // No period is ever picked here, so the file names expected below rest on the page opening on
    // last month.
    EXPECT_EQ(page->selection().periode, cle);
    demo.snapshotAtBothWidths(u"e2e_exports_compta"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));

    test::click(test::findByName<QPushButton>(&demo.app(), u"exportTelecharger-journalVentes"_s));
    ASSERT_TRUE(demo.waitForToast(u"Journal des ventes"_s));
    EXPECT_TRUE(exportsFichiersOuverts(*os).contains(u"journal-ventes_"_s + cle + u".csv"_s));

    // This click only brings up the warning; the download starts from its confirming button.
    test::click(test::findByName<QPushButton>(&demo.app(), u"exportTelecharger-ca3"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Télécharger quand même"_s));
    demo.snapshotAtBothWidths(u"e2e_exports_ca3_avertissement"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Télécharger quand même"_s));
    ASSERT_TRUE(demo.waitForToast(u"CA3"_s));
    // The toast alone is not taken as proof that the PDF was opened, so the recorded calls are
    // polled.
    ASSERT_TRUE(test::waitUntil([&] {
        return exportsFichiersOuverts(*os).contains(u"CA3_pre-remplissage_"_s + cle + u".pdf"_s);
    })) << exportsFichiersOuverts(*os).join(u", "_s).toStdString();

    // The VAT history: two months back was filed, its figures are those kept at filing.
    launch(
        &demo.app(),
        demo.container().read(appRouterProvider)->router().go(RouteNames::staffComptabiliteTvaCa3Historique));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteTvaCa3Historique));
    // The waits run events that may destroy the page; the pointer then turns null, which the
    // lambdas test before each use.
    const QPointer historique = test::findByName<TvaHistoriquePage>(&demo.app(), u"tvaHistoriquePage"_s);
    ASSERT_NE(historique, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return historique && historique->explorateur() != nullptr; }));
    const QString depose = QDate(today.year(), today.month(), 1).addMonths(-2).toString(u"yyyy-MM"_s);
    // In January and February the period falls in the previous year: in February 2026 it is
    // "2025-12", so 2025 must be open. The check leaves a year that is already open alone.
    if (!historique->explorateur()->anneesOuvertes().contains(
            QDate(today.year(), today.month(), 1).addMonths(-2).year())) {
        historique->explorateur()->basculerAnnee(QDate(today.year(), today.month(), 1).addMonths(-2).year());
    }
    historique->explorateur()->basculerPeriode(depose);
    ASSERT_TRUE(test::waitUntil([&] {
        if (!historique) {
            return false;
        }
        // The entry can exist before its figures have arrived, so both are required.
        const auto it = historique->etatsChiffres().constFind(depose);
        return it != historique->etatsChiffres().constEnd() && it->chiffres.has_value();
    }));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"TVA nette"_s));
    EXPECT_NE(test::findByText(&demo.app(), u"Déposé le "_s, test::TextMatch::Contains), nullptr);
    demo.snapshotAtBothWidths(u"e2e_tva_historique"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
}

}  // namespace
}  // namespace tavik::e2e
