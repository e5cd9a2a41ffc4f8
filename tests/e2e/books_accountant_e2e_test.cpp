// An accountant's pass over the demo's books, as the owner: the trial balance of last month and of
// this one, the card clearing account's ledger, then the month's FEC downloaded where nothing opens
// it: offered for saving in the documents folder, and read back from where it went, the same file
// the server built.

#include "areas/compta_ledger.h"
#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/staff/comptabilite/pages/balance_comptable_page.h"
#include "features/staff/comptabilite/pages/export_compta_page.h"
#include "features/staff/comptabilite/widgets/etat_table_row.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace comptabilite;

// The texts a trial balance row shows for an account, or none when it is not shown.
QStringList comptableLigne(QWidget* root, const QString& compte) {
    if (!root) {
        return {};
    }
    for (EtatTableRow* row : root->findChildren<EtatTableRow*>()) {
        const QStringList textes = row->property("shownTexts").toStringList();
        if (row->isVisible() && textes.value(0) == compte) {
            return textes;
        }
    }
    return {};
}

// Whether a toast titled `titre` says `texte`, waiting for it.
bool comptableToast(DemoApp& demo, const QString& titre, const QString& texte) {
    return test::waitUntil([&] {
        for (const ToastConfig& t : demo.container().read(toastNotifierProvider)) {
            if (t.title == titre && t.description.value_or(QString()) == texte) {
                return true;
            }
        }
        return false;
    });
}

TEST(BooksAccountantE2e, TheOwnerReadsLastMonthAndThisOneThenSavesTheFecNothingOpensAndReadsItBack) {
    QTemporaryDir documents;
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(documents.path());
    os->setLaunchResult(OpenFileResult::Failed);
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Balance et grand livre"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteBalance));
    const QPointer balance = test::findByName<BalanceComptablePage>(&demo.app(), u"balanceComptablePage"_s);
    ASSERT_NE(balance, nullptr);
    const QDate today = QDate::currentDate();
    const QDate ceMois(today.year(), today.month(), 1);
    const QDate moisDernier = ceMois.addMonths(-1);
    // The books' months are those of the service day (after midnight, still the evening's).
    const QDate jour = demo::compta_ledger::jourDeService(demo.backend().now());
    const QDate moisDuService(jour.year(), jour.month(), 1);
    // Last month holds the depreciation on its own account; both, the card takings and their
    // remittances.
    for (const auto& mois :
         {std::tuple{moisDuService.addMonths(-1), moisDuService.addDays(-1), u"precedent"_s, u"281540"_s},
          std::tuple{moisDuService, moisDuService.addMonths(1).addDays(-1), u"courant"_s, u"512100"_s}}) {
        const auto& [debut, fin, nom, compte] = mois;
        const QDate du = debut;
        const QString attendu = compte;
        SCOPED_TRACE(nom.toStdString());
        balance->changePeriode(debut, fin);
        ASSERT_TRUE(test::waitUntil([&] {
            if (!balance) {
                return false;
            }
            return balance->debut() == du && !comptableLigne(&demo.app(), attendu).isEmpty();
        })) << test::shownTexts(&demo.app()).join(u" | "_s).toStdString();
        EXPECT_FALSE(comptableLigne(&demo.app(), u"511200"_s).isEmpty());
        // The kitchen equipment appears only in a January, with the year's opening entries.
        EXPECT_TRUE(comptableLigne(&demo.app(), u"215400"_s).isEmpty() || debut.month() == 1)
            << "no asset bought or sold";
        demo.snapshotAtBothWidths(u"e2e_livres_balance_"_s + nom);
        EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    }

    // The card clearing account's ledger of this month.
    launch(&demo.app(), demo.container()
                            .read(appRouterProvider)
                            ->router()
                            .go(RouteNames::staffComptabiliteGrandLivreFor(
                                u"511200"_s, moisDuService.toString(Qt::ISODate),
                                moisDuService.addMonths(1).addDays(-1).toString(Qt::ISODate))));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"SOLDE FINAL"_s));
    demo.snapshotAtBothWidths(u"e2e_livres_grand_livre_511200"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));

    // Last month's FEC: nothing opens it, so the user is told and saves it.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Export comptable"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteExportCompta));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* bouton = test::findByName<QPushButton>(&demo.app(), u"exportTelecharger-fec"_s);
        return bouton != nullptr && bouton->isEnabled();
    }));
    const QPointer page = test::findByName<ExportComptaPage>(&demo.app(), u"exportComptaPage"_s);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->selection().periode, moisDernier.toString(u"yyyy-MM"_s));
    // The file takes the name the month's summary gives.
    ASSERT_TRUE(test::waitUntil([&] { return page && page->resumeAffiche(); }));
    const QString nom = u"845123678FEC"_s + ceMois.addDays(-1).toString(u"yyyyMMdd"_s) +
                        moisDernier.toString(u"_MM"_s) + u".txt"_s;
    const QString chemin = QDir(documents.path()).filePath(nom);
    os->queueSavePath(chemin);
    test::click(test::findByName<QPushButton>(&demo.app(), u"exportTelecharger-fec"_s));
    ASSERT_TRUE(
        comptableToast(demo, u"Export FEC"_s, u"Enregistré dans "_s + QDir::toNativeSeparators(chemin)));
    EXPECT_TRUE(comptableToast(demo, u"Aucune application n'a ouvert le fichier"_s,
                               u"Choisissez où enregistrer « "_s + nom + u" »."_s));
    EXPECT_FALSE(comptableToast(demo, u"Export FEC"_s, u"Le fichier FEC a été généré."_s));
    ASSERT_TRUE(os->lastSaveOptions().has_value());
    EXPECT_EQ(os->lastSaveOptions()->suggestedName, nom);
    EXPECT_TRUE(os->lastSaveOptions()->directory.isEmpty()) << "the dialog opens in the documents folder";
    demo.snapshotAtBothWidths(u"e2e_livres_fec_enregistre"_s);

    // Opened from where it went: the FEC the server built for the month, line for line.
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QByteArray attendu =
        owner.bytes(u"/fec/export"_s, {{u"id_resto"_s, u"resto-bistrot-halles"_s},
                                       {u"date_debut"_s, moisDernier.toString(Qt::ISODate)},
                                       {u"date_fin"_s, ceMois.addDays(-1).toString(Qt::ISODate)}});
    const QByteArray lu = fichier.readAll();
    EXPECT_EQ(lu, attendu);
    EXPECT_TRUE(lu.startsWith("JournalCode|JournalLib|EcritureNum|"));
}

}  // namespace
}  // namespace tavik::e2e
