// The archives page and its sheets over the stand-in back-end: paging 51 then 50 rows, the
// 10-second refresh while an archive is built, both verification results, a download by link
// then by bytes and the save dialog, the generation sheet's choices, checks, time-out and 422,
// and what each set of rights shows.

#include "features/staff/comptabilite/archives/pages/archives_page.h"
#include "features/staff/comptabilite/archives/state/archives_filtre_state.h"
#include "features/staff/comptabilite/archives/state/archives_providers.h"
#include "features/staff/comptabilite/archives/widgets/archive_action_button.h"
#include "features/staff/comptabilite/archives/widgets/archive_verification_sheet.h"
#include "features/staff/comptabilite/archives/widgets/generer_archive_sheet.h"

#include "core/models/user_model.h"
#include "core/state/current_context_providers.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/comptabilite/archives_fixtures.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

// Drives the archives page and its sheets against scripted answers. A test registers the answers
// first, because the page loads its list on opening, then calls ouvrirAvec with the rights, role,
// window size and date it needs, acts by clicks or through the page's own methods, and waits for
// the screen to follow. Requests are counted and read back to prove what was sent, and time moves
// by advancing the session's clock. Sheets may be destroyed while events run, so they are held in
// a QPointer and checked again before use.
const QString kArchivesListe = u"/archives/by-resto/r1"_s;

// A provider of its own, so that a test can move from r1 to r2 while the page is open. The
// override of currentRestoIdProvider watches it, which passes the change on to whatever depends on
// the current establishment.
const StateProvider<std::optional<QString>> archivesRestoCourantProvider{
    "archivesRestoCourantProvider", [](Ref&) -> std::optional<QString> { return u"r1"_s; }};

class ArchivesPageTest : public test::StaffScreenTest {
  protected:
    // The defaults give the four archive rights to a patron in a wide window on 14 October 2026; a
    // test overrides what matters to it. It can be called again in the same test after stop(), as
    // the tests on rights and sizes do.
    void ouvrirAvec(PermissionSet droits = {PermissionCode::archiveList, PermissionCode::archiveGenerate,
                                            PermissionCode::archiveDownload, PermissionCode::archiveVerify},
                    UserRole role = UserRole::patron, QSize size = {1280, 900},
                    QDateTime now = QDateTime(QDate(2026, 10, 14), QTime(9, 30), Qt::UTC)) {
        os->setTemporaryFolder(dossier.path());
        // The provider expects the OsServices type, while the fixture keeps the recording type, so
        // that a test can read the calls made and prepare the answers.
        start(std::move(droits), size, now,
              {osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os)),
               currentUserProvider.overrideWith([role](Ref&) -> std::optional<UserModel> {
                   return UserModel{.id = u"u1"_s, .firstName = u"Camille"_s, .role = role};
               }),
               currentRestoIdProvider.overrideWith(
                   [](Ref& ref) { return ref.watch(archivesRestoCourantProvider); })});
        page = place(new ArchivesPage(scope()));
    }
    // Loading placeholders carry the same object name as real rows and are told apart by an
    // archiveId starting with "squelette". Without this check, a wait on the number of rows could
    // end while the list is still loading.
    QList<QWidget*> lignes() {
        QList<QWidget*> shown;
        for (auto* row : w()->findChildren<QWidget*>(u"archiveLigne"_s)) {
            if (row->isVisible() && !row->property("archiveId").toString().startsWith(u"squelette"_s)) {
                shown << row;
            }
        }
        return shown;
    }
    // The object name is shared by the same button of all rows, so the archiveId property picks
    // the row. A hidden button gives nullptr just like a missing one, which lets the rights test
    // treat both as "not offered".
    ArchiveActionButton* bouton(const QString& nom, const QString& archiveId) {
        for (auto* b : w()->findChildren<ArchiveActionButton*>(nom)) {
            if (b->property("archiveId").toString() == archiveId && b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    }
    // A missing or hidden label gives an empty text, so the result can be compared inside a wait
    // before the pagination exists.
    QString plage() {
        auto* label = w()->findChild<QLabel*>(u"archivesPaginationTexte"_s);
        return label && label->isVisible() ? label->text() : QString();
    }
    // Reads the latest request to this path, with its query decoded. It dereferences the result,
    // so at least one such request must have arrived: wait for the screen first.
    QString query(const QString& path, const QByteArray& method = "GET") {
        return backend.lastRequest(method, path)->query.query(QUrl::FullyDecoded);
    }
    // Shared with the session through the override, and kept across stop() and a new opening
    // within one test.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    // Holds the files written by the downloads; QTemporaryDir removes the folder when the fixture
    // is destroyed.
    QTemporaryDir dossier;
    ArchivesPage* page = nullptr;
};

TEST_F(ArchivesPageTest, FiftyOneRowsShowFiftyAndANextPageFiftyShowNone) {
    backend.on("GET", kArchivesListe, [](const test::RecordedRequest& request) {
        // The answer depends on the offset asked: 51 rows for the first page, exactly 50 for the
        // next.
        const int offset = request.queryItem(u"offset"_s).toInt();
        return StandInResponse::json(offset == 0 ? test::archivesPageJson(51)
                                                 : test::archivesPageJson(50, 51));
    });
    ouvrirAvec();
    ASSERT_TRUE(test::waitUntil([&] { return lignes().size() == 50; }));
    // The page asks for one row more than it shows. The 51st is not displayed, it just tells that
    // another page exists, so 51 rows enable the next button.
    EXPECT_EQ(query(kArchivesListe), u"offset=0&limit=51"_s);
    EXPECT_EQ(plage(), u"Archives 1–50"_s);
    EXPECT_TRUE(test::findByName<QPushButton>(w(), u"archivesSuivant"_s)->isEnabled());
    EXPECT_FALSE(test::findByName<QPushButton>(w(), u"archivesPrecedent"_s)->isEnabled());
    test::saveSnapshot(w(), u"archives_page"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(test::findByName<QPushButton>(w(), u"archivesSuivant"_s));
    ASSERT_TRUE(test::waitUntil([&] { return plage() == u"Archives 51–100"_s; }));
    // The offset moves by the 50 rows shown, not by the 51 asked for; otherwise the extra row of
    // the first page would be skipped.
    EXPECT_EQ(query(kArchivesListe), u"offset=50&limit=51"_s);
    // 50 rows come back for 51 asked: no extra row, so no next page.
    EXPECT_FALSE(test::findByName<QPushButton>(w(), u"archivesSuivant"_s)->isEnabled());
    EXPECT_TRUE(test::findByName<QPushButton>(w(), u"archivesPrecedent"_s)->isEnabled());

    // A filter goes back to the first page; the establishment's change too, criteria kept.
    QPointer statut = test::findByName<QComboBox>(w(), u"archivesFiltreStatut"_s);
    const int scellee = statut->findText(u"Scellée"_s);
    statut->setCurrentIndex(scellee);
    // QComboBox emits activated when the user picks an entry, not when the code sets the index, so
    // the signal is sent by hand to act as a user's choice.
    Q_EMIT statut->activated(scellee);
    // The request that follows the filter starts again at offset 0, although the second page was
    // showing. The choice "Scellée" travels as GENEREE.
    ASSERT_TRUE(
        test::waitUntil([&] { return query(kArchivesListe) == u"statut=GENEREE&offset=0&limit=51"_s; }));
    // The notifier is told whether a next page exists. With true it moves from 0 to 50; with false
    // it stays at 50, so a repeated call cannot run past the end.
    scope().notifier(archivesFiltreProvider).pageSuivante({.pageSuivante = true});
    EXPECT_EQ(scope().read(archivesFiltreProvider).offset, 50);
    scope().notifier(archivesFiltreProvider).pageSuivante({.pageSuivante = false});
    EXPECT_EQ(scope().read(archivesFiltreProvider).offset, 50);
    scope().update(archivesRestoCourantProvider, std::optional<QString>(u"r2"_s));
    // The expected filter leaves the offset at its default: the change of establishment resets the
    // page but keeps the status.
    EXPECT_EQ(scope().read(archivesFiltreProvider), (ArchivesFiltre{.statut = StatutArchive::generee}));
    // Going back from the first page stays at 0 instead of giving a negative offset.
    scope().notifier(archivesFiltreProvider).pagePrecedente();
    EXPECT_EQ(scope().read(archivesFiltreProvider).offset, 0);
}

TEST_F(ArchivesPageTest, AnArchiveBeingBuiltRefreshesEveryTenSecondsUntilSealed) {
    bool scellee = false;
    backend.on("GET", kArchivesListe, [&scellee](const test::RecordedRequest& request) {
        if (request.queryItem(u"statut"_s) == u"GENEREE"_s) {
            return StandInResponse::json(test::archivesPageJson(2));
        }
        return StandInResponse::json(
            QJsonArray{test::archiveJson(u"a9"_s, scellee ? u"GENEREE"_s : u"EN_GENERATION"_s),
                       test::archiveJson(u"a8"_s, u"EN_GENERATION"_s, u"ANNUELLE"_s, u"2025"_s),
                       test::archiveJson(u"a7"_s, u"ECHEC"_s)});
    });
    ouvrirAvec();
    // Two of the three rows are being built, a9 and a8. The failed a7 is not counted, since
    // nothing more is expected from it.
    ASSERT_TRUE(
        test::waitForText(w(), u"2 archives sont en cours de constitution."_s, test::TextMatch::Contains));
    EXPECT_TRUE(page->rafraichissementActif());
    ASSERT_TRUE(test::waitUntil([&] { return lignes().size() == 3; }));
    // An archive still being built cannot be verified, and a failed one has no file to download;
    // both buttons stay visible but disabled.
    EXPECT_FALSE(bouton(u"archiveVerifier"_s, u"a9"_s)->isEnabled());
    EXPECT_FALSE(bouton(u"archiveTelecharger"_s, u"a7"_s)->isEnabled());
    EXPECT_TRUE(
        test::findByText(w(), u"Le serveur constitue l'archive. Actualisez la liste dans un instant."_s));
    test::saveSnapshot(w(), u"archives_bandeau"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Counted before the clock moves, so the two steps locate the refresh exactly: nothing after 9
    // seconds, one request at the tenth.
    const qsizetype avant = backend.count("GET", kArchivesListe);
    session.clock->advance(9s);
    EXPECT_EQ(backend.count("GET", kArchivesListe), avant);
    session.clock->advance(1s);
    ASSERT_TRUE(backend.waitForRequests("GET", kArchivesListe, avant + 1));
    // A refresh keeps the rows on screen.
    EXPECT_EQ(w()->findChild<QWidget*>(u"archivesSquelette"_s), nullptr);

    // Sealed: the polling stops once no row is being built.
    backend.on("GET", kArchivesListe, StandInResponse::json(QJsonArray{test::archiveJson(u"a9"_s)}));
    // The page learns that the archive is sealed at its next refresh, so one more period has to
    // pass before the polling can stop.
    session.clock->advance(10s);
    ASSERT_TRUE(test::waitUntil([&] { return !page->rafraichissementActif(); }));
    EXPECT_FALSE(w()->findChild<QWidget*>(u"archivesBandeau"_s)->isVisible());
    ASSERT_TRUE(test::waitUntil([&] { return lignes().size() == 1; }));
    EXPECT_TRUE(bouton(u"archiveVerifier"_s, u"a9"_s)->isEnabled());
    const qsizetype apres = backend.count("GET", kArchivesListe);
    // Thirty seconds would hold three refreshes if the timer were still running; the count must
    // not move.
    session.clock->advance(30s);
    EXPECT_EQ(backend.count("GET", kArchivesListe), apres);
}

TEST_F(ArchivesPageTest, VerificationsShowBothResultsAndDownloadsFallBackOnTheBytes) {
    backend.on("GET", kArchivesListe, StandInResponse::json(test::archivesPageJson(2)));
    ouvrirAvec();
    ASSERT_TRUE(test::waitUntil([&] { return lignes().size() == 2; }));

    // Both results run on the same page and the same archive, so the first sheet has to be fully
    // closed before the second turn begins.
    for (const bool ok : {true, false}) {
        backend.on(
            "POST", "/archives/a1/verify",
            StandInResponse::json(test::archiveVerificationJson(u"a1"_s, ok, u"Empreinte différente"_s)));
        test::click(bouton(u"archiveVerifier"_s, u"a1"_s));
        QPointer<ArchiveVerificationSheet> sheet;
        ASSERT_TRUE(test::waitUntil([&] {
            // No modal exists until the sheet opens, and the cast gives nullptr for any other
            // content, so the wait ends on the right sheet alone.
            sheet = qobject_cast<ArchiveVerificationSheet*>(topModal() ? topModal()->content() : nullptr);
            return sheet != nullptr;
        }));
        EXPECT_TRUE(page->verificationEnCours(u"a1"_s));
        EXPECT_TRUE(test::waitForText(sheet, ok ? u"Intégrité vérifiée"_s : u"Intégrité en échec"_s));
        EXPECT_TRUE(test::findByText(sheet, u"Archive 2026-a1 · septembre 2026"_s));
        EXPECT_TRUE(test::findByText(sheet, ok ? u"12 Mo"_s : u"12 Mo"_s));
        test::saveSnapshot(w(), ok ? u"archive_verification_ok"_s : u"archive_verification_echec"_s);
        EXPECT_TRUE(test::expectNothingClipped(w()));
        ASSERT_TRUE(test::clickText(sheet, u"Fermer"_s));
        // Waits for the archive to be released after the sheet closes. Without this, the next turn
        // could click a button still busy with the previous verification.
        ASSERT_TRUE(test::waitUntil([&] { return !page->verificationEnCours(u"a1"_s); }));
    }
    backend.on("POST", "/archives/a1/verify",
               StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403));
    // Called on the page with an archive that has just an id, which is enough for a refusal: the
    // 403 is told in a toast, written here as "title | message".
    test::runTask(page->verify(ArchiveComptable{.id = u"a1"_s}));
    EXPECT_TRUE(toasts().contains(
        u"Vérification | Vous n'avez pas l'autorisation de vérifier l'intégrité des archives."_s));

    // A link the system opens.
    backend.on("GET", "/archives/a1/download-url",
               StandInResponse::json(QJsonObject{{"download_url", "https://stockage.example/a1.tar.gz"}}));
    // Taken from the rows on screen rather than built here, because the toasts below quote its
    // number, 2026-a1.
    const ArchiveComptable a1 = page->archivesAffichees().first();
    test::runTask(page->download(a1));
    EXPECT_EQ(os->calls().last().name, u"openUrl"_s);
    EXPECT_TRUE(toasts().contains(u"Téléchargement | Le téléchargement de l'archive 2026-a1 a démarré."_s))
        << toasts().join(u" / "_s).toStdString();
    // Once the system has opened the link, the file itself must not be fetched as well.
    EXPECT_EQ(backend.count("GET", "/archives/a1/content"), 0);

    // A link refused: the file is fetched and, never opened as .tar.gz, offered for saving.
    os->setOpenSucceeds(false);
    // The space after the second escape matters: a C++ hexadecimal escape takes as many
    // hexadecimal digits as follow, so an "a" right behind it would be swallowed.
    backend.on("GET", "/archives/a1/content", StandInResponse::bytes("\x1f\x8b archive", "application/gzip"));
    os->clearCalls();
    test::runTask(page->download(a1));
    // The link is tried first, then the save dialog. No save path was queued, so the dialog gives
    // none, and the download must not claim success.
    EXPECT_EQ(os->callNames(), (QStringList{u"openUrl"_s, u"pickSaveFile"_s}));
    EXPECT_FALSE(toasts().join(u" "_s).contains(u"a été récupérée"_s));
    // Taken before the next attempt, so that the two toasts it adds can be counted apart from the
    // earlier ones.
    const qsizetype toastsAvant = toasts().size();
    const QString cible = QDir(dossier.path()).filePath(u"copie.tar.gz"_s);
    // With a path queued, the dialog returns it, and the bytes must arrive there unchanged.
    os->queueSavePath(cible);
    test::runTask(page->download(a1));
    QFile ecrit(cible);
    ASSERT_TRUE(ecrit.open(QIODevice::ReadOnly));
    EXPECT_EQ(ecrit.readAll(), QByteArray("\x1f\x8b archive"));
    // Told that nothing opened it, then that it was received.
    EXPECT_EQ(toasts().size(), toastsAvant + 2);
    EXPECT_TRUE(toasts().contains(u"Téléchargement | L'archive 2026-a1 a été téléchargée."_s));
    // The busy mark must be gone after these attempts, or the archive could not be downloaded
    // again.
    EXPECT_FALSE(page->telechargementEnCours(u"a1"_s));

    // An answer without a link also falls back on the bytes. Here they are missing too, and the
    // 404 is explained as a file absent from storage.
    backend.on("GET", "/archives/a1/download-url", StandInResponse::json(QJsonObject{}));
    backend.on("GET", "/archives/a1/content", StandInResponse::json(QJsonObject{{"detail", "absent"}}, 404));
    test::runTask(page->download(a1));
    EXPECT_TRUE(toasts().contains(
        u"Téléchargement | Le fichier de cette archive est introuvable dans le stockage. Signalez-le à Tavik."_s));
}

TEST_F(ArchivesPageTest, TheGenerationSheetChecksSendsOnceAndKeepsItsChoicesOnARefusal) {
    backend.on("GET", kArchivesListe, StandInResponse::json(QJsonArray{}));
    ouvrirAvec({PermissionCode::archiveList, PermissionCode::archiveGenerate}, UserRole::patron, {1280, 900},
               QDateTime(QDate(2026, 1, 10), QTime(9, 0), Qt::UTC));
    ASSERT_TRUE(test::waitForText(w(), u"Aucune archive"_s));
    EXPECT_EQ(w()->findChild<QWidget*>(u"archivesPagination"_s), nullptr);
    // openGeneration is launched instead of being run to its end, because the test has to work in
    // the sheet while it is open.
    launch(page, page->openGeneration());
    QPointer<GenererArchiveSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = qobject_cast<GenererArchiveSheet*>(topModal() ? topModal()->content() : nullptr);
        return sheet != nullptr;
    }));
    EXPECT_TRUE(test::waitForAnimations(w()));
    // In January 2026: December 2025, the fourth quarter of 2025 and the year 2025.
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->moisChoisi(), u"2025-12"_s);
    EXPECT_EQ(sheet->trimestreChoisi(), u"2025-T4"_s);
    EXPECT_EQ(sheet->anneeChoisie(), u"2025"_s);
    test::saveSnapshot(w(), u"generer_archive_mois"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // A free period starts without dates, so the submit stops at the sheet's own check and nothing
    // is posted. Choosing the dates afterwards clears the message.
    sheet->chooseType(TypeArchive::adHoc);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    sheet->soumettre();
    EXPECT_EQ(sheet->erreur(), u"Choisissez les dates de début et de fin de la période."_s);
    EXPECT_EQ(backend.count("POST", "/archives/generate"), 0);
    sheet->chooseFreePeriode(QDate(2025, 11, 3), QDate(2025, 11, 16));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_FALSE(sheet->erreur().has_value());
    EXPECT_TRUE(test::waitForText(sheet, u"03/11/2025 → 16/11/2025"_s));
    test::saveSnapshot(w(), u"generer_archive_periode_libre"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // Going through other types and back must not lose the month chosen at the start.
    sheet->chooseType(TypeArchive::trimestrielle);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    sheet->chooseType(TypeArchive::mensuelle);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->moisChoisi(), u"2025-12"_s);

    // A lost answer is never sent again, and says so.
    backend.on("POST", "/archives/generate", StandInResponse::dropMidAnswer(200));
    // The connection breaks during the answer, so the server may already have built the archive.
    // Sending again without being asked could create a second one, hence the count of exactly one
    // request below.
    sheet->soumettre();
    // The pointer is tested first, because the sheet may be destroyed while the wait runs events.
    ASSERT_TRUE(test::waitUntil([&] { return sheet && !sheet->enCours() && sheet->erreur().has_value(); }));
    EXPECT_TRUE(sheet->erreur()->startsWith(u"La connexion a été interrompue."_s))
        << sheet->erreur()->toStdString();
    EXPECT_EQ(backend.count("POST", "/archives/generate"), 1);
    const Json corps = Json::parse(backend.lastRequest("POST", "/archives/generate")->body);
    // The whole body is compared as bytes, which also pins the order of the keys and shows that no
    // period bounds are sent for a month. "2025-12" is split into year 2025 and month 12.
    EXPECT_EQ(corps.toBytes(), QByteArray(R"({"id_resto":"r1","type":"MENSUELLE","year":2025,"month":12})"));

    // A refusal keeps the sheet, its choices and its buttons.
    backend.on("POST", "/archives/generate", StandInResponse::json(QJsonObject{{"detail", "non"}}, 422));
    sheet->soumettre();
    ASSERT_TRUE(test::waitUntil([&] { return sheet && !sheet->enCours() && sheet->erreur().has_value(); }));
    EXPECT_EQ(sheet->erreur(),
              u"La période demandée n'est pas acceptée par le serveur. Vérifiez les dates choisies."_s);
    EXPECT_EQ(sheet->moisChoisi(), u"2025-12"_s);
    // The refusal leaves the same sheet on top, so the user can correct the period and submit
    // again.
    EXPECT_EQ(topModal()->content(), sheet);

    // Accepted: the sheet closes, the page says so and reloads.
    backend.on("POST", "/archives/generate",
               StandInResponse::json(test::archiveJson(u"a1"_s, u"EN_GENERATION"_s), 201));
    // Counted before the submit, so that the reload caused by the new archive can be told from the
    // first load.
    const qsizetype listes = backend.count("GET", kArchivesListe);
    sheet->soumettre();
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Archive scellée | L'archive de la période a été constituée et scellée."_s);
    }));
    ASSERT_TRUE(backend.waitForRequests("GET", kArchivesListe, listes + 1));
}

// The sheet opens on the first period not yet archived (a failed archive may be asked again), and
// the server's refusal of a sealed month the user picks anyway says so in plain words.
TEST_F(ArchivesPageTest, TheSheetOffersTheFirstPeriodNotYetArchivedAndSaysWhyASealedOneIsRefused) {
    // Starts from the standard archive and replaces its bounds, because the sheet compares periods
    // by their dates.
    const auto archive = [](const QString& id, const QString& statut, const QString& type, const char* debut,
                            const char* fin) {
        QJsonObject a = test::archiveJson(id, statut, type);
        a.insert(u"periode_debut"_s, QString::fromLatin1(debut));
        a.insert(u"periode_fin"_s, QString::fromLatin1(fin));
        return a;
    };
    // The bounds are local midnights written in UTC: 30 November 23:00 is 1 December 00:00 at
    // +01:00, and 30 September 22:00 is 1 October at +02:00, in summer time. The end is the start
    // of the following period. December is therefore sealed, November being built, October failed,
    // and the fourth quarter sealed.
    backend.on("GET", kArchivesListe,
               StandInResponse::json(QJsonArray{
                   archive(u"a14"_s, u"GENEREE"_s, u"MENSUELLE"_s, "2025-11-30T23:00:00.000Z",
                           "2025-12-31T23:00:00.000Z"),
                   archive(u"a13"_s, u"EN_GENERATION"_s, u"MENSUELLE"_s, "2025-10-31T23:00:00.000Z",
                           "2025-11-30T23:00:00.000Z"),
                   archive(u"a12"_s, u"ECHEC"_s, u"MENSUELLE"_s, "2025-09-30T22:00:00.000Z",
                           "2025-10-31T23:00:00.000Z"),
                   archive(u"a11"_s, u"GENEREE"_s, u"TRIMESTRIELLE"_s, "2025-09-30T22:00:00.000Z",
                           "2025-12-31T23:00:00.000Z"),
               }));
    ouvrirAvec({PermissionCode::archiveList, PermissionCode::archiveGenerate}, UserRole::patron, {1280, 900},
               QDateTime(QDate(2026, 1, 10), QTime(9, 0), Qt::UTC));
    ASSERT_TRUE(test::waitUntil([&] { return lignes().size() == 4; }));
    test::click(test::findByName<QPushButton>(w(), u"archivesGenerer"_s));
    QPointer<GenererArchiveSheet> sheet;
    // Going back from December, the sealed month and the one being built are passed over, and the
    // failed October is offered. The wait includes the month because the sheet may be on screen
    // before it knows the existing archives.
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = qobject_cast<GenererArchiveSheet*>(topModal() ? topModal()->content() : nullptr);
        return sheet != nullptr && sheet->moisChoisi() == u"2025-10"_s;
    })) << (sheet && sheet->moisChoisi() ? sheet->moisChoisi()->toStdString() : "");
    // The fourth quarter is sealed, so the third is offered. No yearly archive exists, so 2025
    // stays available.
    EXPECT_EQ(sheet->trimestreChoisi(), u"2025-T3"_s);
    EXPECT_EQ(sheet->anneeChoisie(), u"2025"_s);
    const QPointer mois = test::findByName<QComboBox>(sheet, u"genererArchiveListeMois"_s);
    ASSERT_NE(mois, nullptr);
    EXPECT_EQ(mois->currentText(), u"Octobre 2025"_s);
    // The period's list as wide as the granularity's, as the sheet first shows it and after a
    // switch of type.
    const QPointer granularite = test::findByName<QComboBox>(sheet, u"genererArchiveGranularite"_s);
    ASSERT_NE(granularite, nullptr);
    // Widths are final once the pending layout events have run, so they are measured after this.
    // The same is done after the switch of type.
    test::flushEvents();
    ASSERT_TRUE(mois) << "mois went while the events ran";
    ASSERT_TRUE(granularite) << "granularite went while the events ran";
    EXPECT_EQ(mois->width(), granularite->width());
    ASSERT_TRUE(test::pickEntry(granularite, u"Trimestre"_s));
    ASSERT_TRUE(test::pickEntry(granularite, u"Mois"_s));
    test::flushEvents();
    ASSERT_TRUE(mois) << "mois went while the events ran";
    ASSERT_TRUE(granularite) << "granularite went while the events ran";
    EXPECT_EQ(mois->width(), granularite->width());

    // December picked anyway: the server refuses it, the sheet says why and keeps the choice.
    ASSERT_TRUE(test::pickEntry(mois, u"Décembre 2025"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->moisChoisi(), u"2025-12"_s);
    // The same status, 422, as the general refusal, but the code selects a precise message. The
    // server's own sentence, with its archive number, is not what the sheet shows.
    backend.on(
        "POST", "/archives/generate",
        StandInResponse::json(QJsonObject{{"detail", "Cette période est déjà archivée (archive 2026-0014)."},
                                          {"code", "ARCHIVE_PERIODE_DEJA_ARCHIVEE"}},
                              422));
    test::click(sheet->findChild<TavikSheetFooter*>()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return sheet && !sheet->enCours() && sheet->erreur().has_value(); }));
    EXPECT_EQ(sheet->erreur(),
              u"Cette période est déjà archivée et scellée : une archive scellée ne se refait "
              u"pas. Choisissez une période qui n'a pas encore d'archive."_s);
    EXPECT_EQ(sheet->moisChoisi(), u"2025-12"_s);
    EXPECT_TRUE(test::waitForText(sheet, *sheet->erreur()));

    // A year before the first fiscal year the books hold: nothing in it to archive.
    ASSERT_TRUE(
        test::pickEntry(test::findByName<QComboBox>(sheet, u"genererArchiveGranularite"_s), u"Année"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->anneeChoisie(), u"2025"_s);
    backend.on(
        "POST", "/archives/generate",
        StandInResponse::json(QJsonObject{{"detail", "Cette période précède le premier exercice tenu."},
                                          {"code", "PERIODE_HORS_EXERCICE"}},
                              422));
    test::click(sheet->findChild<TavikSheetFooter*>()->primaryButton());
    // The message of the previous refusal could still be there, so waiting for just any message
    // might end too early. The words "premier exercice" tie the wait to the new answer.
    ASSERT_TRUE(test::waitUntil([&] {
        return !sheet->enCours() && sheet->erreur() && sheet->erreur()->contains(u"premier exercice"_s);
    }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->erreur(),
              u"Cette période précède le premier exercice tenu dans Tavik : elle ne contient "
              u"aucune pièce à archiver."_s);
    EXPECT_TRUE(test::waitForText(sheet, *sheet->erreur()));
    // Checked with the long refusal still on display, in the narrow window and in the wide one.
    for (const QSize taille : {QSize(390, 844), QSize(1280, 900)}) {
        w()->resize(taille);
        test::flushEvents();
        EXPECT_TRUE(test::expectNothingClipped(w()));
    }
}

// In June 2020 the last closed year is 2019, and the sheet does not offer it. The list of years is
// then empty: the sheet says so, and a submit without a year is stopped before any request.
TEST_F(ArchivesPageTest, InTwentyTwentyNoYearIsOfferedAndTheSubmitIsRefused) {
    backend.on("GET", kArchivesListe, StandInResponse::json(QJsonArray{}));
    ouvrirAvec({PermissionCode::archiveList, PermissionCode::archiveGenerate}, UserRole::patron, {390, 844},
               QDateTime(QDate(2020, 6, 10), QTime(9, 0), Qt::UTC));
    ASSERT_TRUE(test::waitForText(w(), u"Aucune archive"_s));
    launch(page, page->openGeneration());
    QPointer<GenererArchiveSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = qobject_cast<GenererArchiveSheet*>(topModal() ? topModal()->content() : nullptr);
        return sheet != nullptr;
    }));
    sheet->chooseType(TypeArchive::annuelle);
    EXPECT_TRUE(test::waitForText(sheet, u"Aucune année close disponible."_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    sheet->soumettre();
    // The message is checked in the sheet's state, then on screen, since one could be right
    // without the other.
    EXPECT_EQ(sheet->erreur(), u"Choisissez l'année à archiver."_s);
    EXPECT_TRUE(test::waitForText(sheet, u"Choisissez l'année à archiver."_s));
    EXPECT_EQ(backend.count("POST", "/archives/generate"), 0);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// With room in the window, the generation sheet shows its body whole: no scroll bar, which would
// narrow the body and make its texts wrap taller than the room it asked for.
TEST_F(ArchivesPageTest, TheGenerationSheetShowsItsBodyWholeWhereTheWindowHasRoom) {
    backend.on("GET", kArchivesListe, StandInResponse::json(QJsonArray{}));
    // Each turn opens a new session at its size, so the loop has to close the sheet and stop the
    // session before it comes round again.
    for (const QSize size : {QSize(390, 844), QSize(1280, 900)}) {
        SCOPED_TRACE(size.width());
        ouvrirAvec({PermissionCode::archiveList, PermissionCode::archiveGenerate}, UserRole::patron, size);
        ASSERT_TRUE(test::waitForText(w(), u"Aucune archive"_s));
        ASSERT_TRUE(test::clickText(w(), u"Générer une archive"_s));
        QPointer<GenererArchiveSheet> sheet;
        ASSERT_TRUE(test::waitUntil([&] {
            sheet = qobject_cast<GenererArchiveSheet*>(topModal() ? topModal()->content() : nullptr);
            return sheet != nullptr;
        }));
        // The sizes are read once the opening animation is over; before that, the geometry may
        // still be moving.
        ASSERT_TRUE(test::waitForAnimations(w()));
        ASSERT_TRUE(sheet) << "sheet went while the events ran";
        const QPointer scroll = sheet->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // Shows that there really is room left in the window, which is the condition for expecting
        // no scrolling. A maximum of 0 on the bar means nothing lies outside the view, and equal
        // widths mean no bar has narrowed the body.
        EXPECT_LT(sheet->height(), w()->height());
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(scroll->widget()->width(), scroll->viewport()->width());
        EXPECT_TRUE(test::expectNothingClipped(w(), {{size.width(), size.height()}}));
        // A refusal's message grows the body: the sheet grows with it and shows it.
        backend.on("POST", "/archives/generate", StandInResponse::json(QJsonObject{}, 422));
        ASSERT_TRUE(test::clickText(sheet, u"Générer l'archive"_s));
        const QString refus =
            u"La période demandée n'est pas acceptée par le serveur. Vérifiez les dates choisies."_s;
        ASSERT_TRUE(test::waitForText(sheet, refus));
        // The message appears before the sheet has finished growing, so the test waits until it is
        // shown whole. An empty reason means fully visible, and otherwise the reason is printed.
        ASSERT_TRUE(test::waitUntil([&] {
            return test::whyNotShownWhole(test::findByText(sheet, refus)).isEmpty();
        })) << test::whyNotShownWhole(test::findByText(sheet, refus)).toStdString();
        ASSERT_TRUE(scroll) << "scroll went while the events ran";
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        // Closes the sheet and waits for it to go, so that the session stops with no modal left
        // open.
        topModal()->finish();
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
        stop();
    }
}

TEST_F(ArchivesPageTest, RightsDecideTheButtonsAndTheRoleTheVaultCard) {
    backend.on("GET", kArchivesListe, StandInResponse::json(test::archivesPageJson(1)));
    ouvrirAvec({PermissionCode::archiveList, PermissionCode::archiveVerify}, UserRole::manager);
    ASSERT_TRUE(test::waitUntil([&] { return lignes().size() == 1; }));
    // With the right to verify but not to download, the first button is there and the second is
    // not offered.
    EXPECT_NE(bouton(u"archiveVerifier"_s, u"a1"_s), nullptr);
    EXPECT_EQ(bouton(u"archiveTelecharger"_s, u"a1"_s), nullptr);
    // The generate button exists but is hidden, whereas the vault card is not created at all, so
    // the two are checked in different ways.
    EXPECT_FALSE(test::findByName<QPushButton>(w(), u"archivesGenerer"_s)->isVisible());
    EXPECT_EQ(w()->findChild<QWidget*>(u"archivesCoffre"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    stop();

    // This user has fewer rights than the manager above and still sees the vault card: the role
    // decides, not the rights.
    ouvrirAvec({PermissionCode::archiveList}, UserRole::patron, {390, 844});
    ASSERT_TRUE(test::waitUntil([&] { return lignes().size() == 1; }));
    EXPECT_EQ(bouton(u"archiveVerifier"_s, u"a1"_s), nullptr);
    EXPECT_EQ(bouton(u"archiveTelecharger"_s, u"a1"_s), nullptr);
    EXPECT_TRUE(test::findByText(w(), u"Ouvrir le coffre d'archives"_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    stop();

    // The back-end keeps its count across sessions. The page opened without rights must show the
    // refusal and add no request for the list.
    const qsizetype listes = backend.count("GET", kArchivesListe);
    ouvrirAvec({});
    ASSERT_TRUE(test::waitForText(w(), u"Accès non autorisé"_s));
    EXPECT_EQ(backend.count("GET", kArchivesListe), listes);
    stop();

    backend.on("GET", kArchivesListe, StandInResponse::json(QJsonObject{{"detail", "x"}}, 403));
    ouvrirAvec();
    ASSERT_TRUE(test::waitForText(w(), u"Archives indisponibles"_s));
    EXPECT_TRUE(test::findByText(
        w(), u"Vous n'avez pas l'autorisation de consulter les archives de cet établissement."_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The good answer replaces the 403 before the click, so the retry button is what brings the
    // row back.
    backend.on("GET", kArchivesListe, StandInResponse::json(test::archivesPageJson(1)));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return lignes().size() == 1; }));
}

}  // namespace
}  // namespace tavik::comptabilite
