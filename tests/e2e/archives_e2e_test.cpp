// The demo restaurant's sealed archives: the owner opens them from the sidebar, asks for a
// free period's archive, sees it sealed after "Actualiser", verifies one, downloads one (its link is
// refused, the file is saved) and follows the card into the vault; their chain.

#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/staff/comptabilite/archives/pages/archives_page.h"
#include "features/staff/comptabilite/archives/widgets/archive_action_button.h"
#include "features/staff/comptabilite/archives/widgets/archive_verification_sheet.h"
#include "features/staff/comptabilite/archives/widgets/generer_archive_sheet.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/route_names.h"
#include "shared/components/kit_notice.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace comptabilite;

ArchivesPage* archivesPageShown(QWidget* root) {
    if (!root) {
        return {};
    }
    for (auto* page : root->findChildren<ArchivesPage*>()) {
        if (page->isVisible()) {
            return page;
        }
    }
    return nullptr;
}

std::optional<ArchiveComptable> archiveShown(QWidget* root, const QString& numero) {
    ArchivesPage* page = archivesPageShown(root);
    if (!page) {
        return std::nullopt;
    }
    for (const ArchiveComptable& archive : page->archivesAffichees()) {
        if (archive.numeroArchive == numero) {
            return archive;
        }
    }
    return std::nullopt;
}

ArchiveActionButton* archiveButton(QWidget* root, const QString& name, const QString& archiveId) {
    if (!root) {
        return {};
    }
    for (auto* button : root->findChildren<ArchiveActionButton*>(name)) {
        if (button->isVisible() && button->property("archiveId").toString() == archiveId) {
            return button;
        }
    }
    return nullptr;
}

TEST(ArchivesE2e, TheOwnerGeneratesAFreePeriodVerifiesDownloadsAndOpensTheVault) {
    QTemporaryDir dossier;
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(dossier.path());
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    QWidget* app = &demo.app();
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Archives scellées"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteArchives));
    // The first read of the archives seals the year just ended, its months and its quarters: as long
    // as that takes on a busy machine.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            ArchivesPage* page = archivesPageShown(app);
            return page && page->archivesAffichees().size() >= 15;
        },
        30s))
        << test::shownTexts(app).join(u" | "_s).toStdString();
    EXPECT_TRUE(test::findByText(app, u"Ouvrir le coffre d'archives"_s));
    demo.snapshotAtBothWidths(u"e2e_archives"_s);
    test::expectNothingClipped(app);

    // Every month, quarter and year the sheet offers is archived already (the failed month was run
    // again): a free period is asked for, last year picked in the calendar.
    ASSERT_TRUE(test::clickText(app, u"Générer une archive"_s));
    QPointer<GenererArchiveSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = qobject_cast<GenererArchiveSheet*>(DemoApp::topModal(app));
        return sheet != nullptr;
    }));
    EXPECT_TRUE(test::waitForAnimations(app));
    ASSERT_TRUE(test::pickEntry(test::findByName<QComboBox>(sheet, u"genererArchiveGranularite"_s),
                                u"Période libre"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(test::findByName<QWidget>(sheet, u"genererArchivePeriodeLibre"_s));
    ASSERT_TRUE(test::waitUntil([&] { return app->findChild<DateRangePicker*>() != nullptr; }));
    const QPointer picker = app->findChild<DateRangePicker*>();
    ASSERT_TRUE(test::clickText(picker->currentPage(), u"L'année dernière"_s));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    test::click(test::findByName<QWidget>(picker->currentPage(), u"dateRangeApply"_s));
    ASSERT_TRUE(test::waitUntil([&] { return app->findChild<DateRangePicker*>() == nullptr; }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    demo.snapshotAtBothWidths(u"e2e_generer_archive"_s);
    const qsizetype avant = archivesPageShown(app)->archivesAffichees().size();
    ASSERT_TRUE(test::clickText(sheet, u"Générer l'archive"_s));
    ASSERT_TRUE(demo.waitForToast(u"Archive scellée"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        ArchivesPage* page = archivesPageShown(app);
        return page && page->archivesAffichees().size() == avant + 1;
    }));
    // Numbered in the year it was started, after that year's last: each year numbers its
    // archives from 1 without a gap.
    const QString cetteAnnee = QString::number(QDate::currentDate().year()) + u'-';
    QStringList numerosDeLAnnee;
    for (const ArchiveComptable& archive : archivesPageShown(app)->archivesAffichees()) {
        if (archive.numeroArchive.startsWith(cetteAnnee)) {
            numerosDeLAnnee << archive.numeroArchive;
        }
    }
    std::sort(numerosDeLAnnee.begin(), numerosDeLAnnee.end());
    for (qsizetype i = 0; i < numerosDeLAnnee.size(); ++i) {
        EXPECT_EQ(numerosDeLAnnee[i], cetteAnnee + QString::number(i + 1).rightJustified(4, u'0'));
    }
    QString nouvelle;
    for (const ArchiveComptable& archive : archivesPageShown(app)->archivesAffichees()) {
        if (archive.startedAt.secsTo(QDateTime::currentDateTimeUtc()) < 60 &&
            archive.numeroArchive == numerosDeLAnnee.value(numerosDeLAnnee.size() - 1)) {
            nouvelle = archive.numeroArchive;
        }
    }
    ASSERT_FALSE(nouvelle.isEmpty());
    // Sealed once the demo's delay has passed: "Actualiser" shows it (pressed once a second, so
    // that each refresh has its answer).
    QElapsedTimer depuis;
    depuis.start();
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto archive = archiveShown(app, nouvelle);
            if (archive && archive->statut == StatutArchive::generee) {
                return true;
            }
            if (depuis.elapsed() > 1000) {
                test::click(test::findByName<QWidget>(app, u"archivesActualiser"_s));
                depuis.restart();
            }
            return false;
        },
        std::chrono::seconds(15)));
    const ArchiveComptable scellee = *archiveShown(app, nouvelle);
    EXPECT_TRUE(scellee.fileSha256.has_value());

    // Its integrity checked.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* button = archiveButton(app, u"archiveVerifier"_s, scellee.id);
        return button && button->isEnabled();
    }));
    test::click(archiveButton(app, u"archiveVerifier"_s, scellee.id));
    QPointer<ArchiveVerificationSheet> verification;
    ASSERT_TRUE(test::waitUntil([&] {
        verification = qobject_cast<ArchiveVerificationSheet*>(DemoApp::topModal(app));
        return verification != nullptr;
    }));
    EXPECT_TRUE(test::waitForAnimations(app));
    ASSERT_TRUE(verification) << "verification went while the events ran";
    EXPECT_TRUE(verification->verification().ok);
    EXPECT_TRUE(test::waitForText(verification, u"Intégrité vérifiée"_s));
    demo.snapshotAtBothWidths(u"e2e_archive_verification"_s);
    ASSERT_TRUE(test::clickText(verification, u"Fermer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(app) == nullptr; }));

    // Downloaded: the demo's plain http link is not handed on, the file is saved.
    const QString cible = QDir(dossier.path()).filePath(u"archive.tar.gz"_s);
    os->queueSavePath(cible);
    test::click(archiveButton(app, u"archiveTelecharger"_s, scellee.id));
    ASSERT_TRUE(demo.waitForToast(u"Téléchargement"_s));
    QFile fichier(cible);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    EXPECT_TRUE(octets.startsWith("\x1f\x8b"));
    EXPECT_EQ(octets.size(), scellee.fileSizeBytes.value_or(-1));
    test::expectNothingClipped(app);

    // Into the vault.
    ASSERT_TRUE(test::clickText(app, u"Ouvrir le coffre d'archives"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteCoffreArchives));
}

}  // namespace
}  // namespace tavik::e2e

// The chain of the demo restaurant's sealed archives: sealed in the order of their periods, the
// month whose night run failed run again before the next one names it, and a broken link that the
// publisher's nightly check finds said where the restaurant keeps its archives.
namespace tavik::e2e {
namespace {
// Its own names: the end-to-end tests are compiled in batches.
namespace archives_chain {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString kResto = u"resto-bistrot-halles"_s;

QList<QJsonObject> archivesDuResto(DemoHttp& owner) {
    QList<QJsonObject> out;
    for (const QJsonValue& v :
         QJsonDocument::fromJson(owner.bytes(u"/archives/by-resto/"_s + kResto, {{u"limit"_s, u"200"_s}}))
             .array()) {
        out.append(v.toObject());
    }
    return out;
}

// The sealed ones in the order they were sealed.
QList<QJsonObject> scellees(const QList<QJsonObject>& archives) {
    QList<QJsonObject> out;
    std::copy_if(archives.cbegin(), archives.cend(), std::back_inserter(out),
                 [](const QJsonObject& a) { return !a["file_sha256"_L1].isNull(); });
    std::sort(out.begin(), out.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a["generated_at"_L1].toString() < b["generated_at"_L1].toString();
    });
    return out;
}

QString nomDe(const QJsonObject& a) {
    return a["numero_archive"_L1].toString() + u" (" + a["periode_label"_L1].toString() + u") scellée " +
           a["generated_at"_L1].toString();
}

TEST(ArchivesChainE2e,
     TheSeedsArchivesAreSealedInTheOrderOfTheirPeriodsAndTheFailedMonthRunAgainPrecedesTheNext) {
    DemoApp demo;
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QList<QJsonObject> archives = archivesDuResto(owner);
    const QList<QJsonObject> chaine = scellees(archives);
    ASSERT_GT(chaine.size(), 16) << "a year of months, its quarters and the year";
    // Each sealed after every period that ends before its own; of those ending together, the month
    // before its quarter before its year.
    for (qsizetype i = 1; i < chaine.size(); ++i) {
        const QJsonObject& avant = chaine[i - 1];
        const QJsonObject& apres = chaine[i];
        const auto fin = [](const QJsonObject& a) {
            return QDateTime::fromString(a["periode_fin"_L1].toString(), Qt::ISODateWithMs);
        };
        const auto debut = [](const QJsonObject& a) {
            return QDateTime::fromString(a["periode_debut"_L1].toString(), Qt::ISODateWithMs);
        };
        EXPECT_TRUE(fin(avant) < fin(apres) || (fin(avant) == fin(apres) && debut(avant) > debut(apres)))
            << nomDe(apres).toStdString() << " after " << nomDe(avant).toStdString();
        EXPECT_EQ(apres["hash_prev_archive"_L1].toString(), avant["file_sha256"_L1].toString())
            << nomDe(apres).toStdString();
    }
    // The first month of the books: its night run failed and says why; the restaurant ran it
    // again, sealed before the next month, which names it.
    const QString premierMois = chaine.first()["periode_label"_L1].toString();
    EXPECT_EQ(chaine.first()["type"_L1].toString(), u"MENSUELLE"_s);
    const auto echec = std::find_if(archives.cbegin(), archives.cend(), [&](const QJsonObject& a) {
        return a["statut"_L1].toString() == u"ECHEC"_s;
    });
    ASSERT_NE(echec, archives.cend());
    EXPECT_EQ((*echec)["periode_label"_L1].toString(), premierMois);
    EXPECT_TRUE((*echec)["error_message"_L1].toString().startsWith(u"Lecture des tickets Z interrompue"_s));
    EXPECT_LT((*echec)["started_at"_L1].toString(), chaine.first()["started_at"_L1].toString());
    EXPECT_TRUE(chaine.first()["hash_prev_archive"_L1].isNull());
    EXPECT_EQ(chaine[1]["type"_L1].toString(), u"MENSUELLE"_s);
    EXPECT_EQ(chaine[1]["hash_prev_archive"_L1].toString(), chaine.first()["file_sha256"_L1].toString());
    // Nothing is still being built: each was sealed the night after its period.
    EXPECT_TRUE(std::none_of(archives.cbegin(), archives.cend(), [](const QJsonObject& a) {
        return a["statut"_L1].toString() == u"EN_GENERATION"_s;
    }));
}

// What the publisher's nightly chain check says.
QString verificationDesChaines(DemoHttp& publisher) {
    for (const QJsonValue& cron : publisher.object(u"/admin/health"_s).value("crons"_L1).toArray()) {
        if (cron["name"_L1].toString() == u"Vérification des chaînes"_s) {
            return cron["status"_L1].toString();
        }
    }
    return {};
}

KitNotice* avisDeLaChaine(QWidget* root) {
    auto* avis = test::findByName<KitNotice>(root, u"archivesChaine"_s);
    return avis && avis->isVisible() ? avis : nullptr;
}

TEST(ArchivesChainE2e, ABrokenLinkTheConsolesCheckFindsIsSaidOnTheRestaurantsArchivesPage) {
    DemoApp demo({1280, 800});
    QWidget* app = &demo.app();
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QList<QJsonObject> chaine = scellees(archivesDuResto(owner));
    ASSERT_GT(chaine.size(), 2);
    const QJsonObject intacte = owner.object(u"/archives/by-resto/"_s + kResto + u"/chaine"_s);
    EXPECT_EQ(intacte["integre"_L1], QJsonValue(true));

    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Archives scellées"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteArchives));
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByText(app, chaine.last()["numero_archive"_L1].toString()); }, 30s));
    EXPECT_EQ(avisDeLaChaine(app), nullptr) << "an intact chain says nothing";

    // The second archive sealed names another than the first: the nightly check fails, for the
    // console and for the restaurant.
    QJsonObject rompue = *demo.backend().store().find(u"archives"_s, chaine[1]["id"_L1].toString());
    rompue.insert(u"hash_prev_archive"_s, chaine.last()["file_sha256"_L1]);
    demo.backend().store().replace(u"archives"_s, rompue);
    DemoHttp publisher(demo.backend(), u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    EXPECT_EQ(verificationDesChaines(publisher), u"FAILED"_s);
    const QJsonObject etat = owner.object(u"/archives/by-resto/"_s + kResto + u"/chaine"_s);
    EXPECT_EQ(etat["integre"_L1], QJsonValue(false));
    const QString nommee =
        chaine[1]["numero_archive"_L1].toString() + u" (" + chaine[1]["periode_label"_L1].toString() + u')';
    EXPECT_EQ(etat["archive_rompue"_L1].toString(), nommee);

    ASSERT_TRUE(test::clickText(app, u"Actualiser"_s));
    ASSERT_TRUE(test::waitUntil([&] { return avisDeLaChaine(app) != nullptr; }));
    QPointer<KitNotice> avis = avisDeLaChaine(app);
    EXPECT_EQ(avis->title(), u"Vérification des chaînes — Échec"_s);
    EXPECT_TRUE(avis->text().contains(u"l'archive "_s + nommee)) << avis->text().toStdString();
    demo.snapshotAtBothWidths(u"e2e_archives_chaine_rompue"_s);
    ASSERT_TRUE(avis) << "the notice went while the events ran";
    test::expectNothingClipped(app);
}

}  // namespace archives_chain
}  // namespace
}  // namespace tavik::e2e
