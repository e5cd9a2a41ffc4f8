// The publisher information page inside the staff shell: the attestation and its PDF, the
// sections on a rail or a tab bar, the change log newest first and the error and empty cards.

#include "features/staff/informations_tavik/pages/informations_tavik_page.h"
#include "app/tavik_app.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

namespace tavik::informations_tavik {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

QJsonObject attestation(const char* numero, QJsonValue revoqueeAt = QJsonValue::Null,
                        QJsonValue motif = QJsonValue::Null) {
    return QJsonObject{{"id", "att-1"},
                       {"numero_attestation", numero},
                       {"emise_at", "2025-03-05T10:00:00Z"},
                       {"emise_a_ville", "Paris"},
                       {"logiciel_version", "2.5.0"},
                       {"logiciel_nom_commercial", "Tavik"},
                       {"perimetre_couvert", "Prise de commande et encaissement."},
                       {"perimetre_non_couvert", "Les factures émises ailleurs."},
                       {"editeur_raison_sociale", "Tavik SAS"},
                       {"editeur_forme_juridique", "SAS"},
                       {"editeur_siret", "91284533700019"},
                       {"pdf_sha256", "abc"},
                       {"signature_short", "MEU"},
                       {"revoquee_at", revoqueeAt},
                       {"motif_revocation", motif},
                       {"motif_revocation_libre", QJsonValue::Null}};
}

// The notes are out of order on purpose: January 2024, March 2024, December 2023. Neither this
// order nor its reverse is newest first, so the page has to sort them. The SIREN is present but
// made of spaces, to exercise the blank case.
QJsonObject tavikInfos() {
    const auto note = [](const char* date, const char* version, const char* titre) {
        return QJsonObject{
            {"date", date}, {"version", version}, {"titre", titre}, {"description", "Détails."}};
    };
    return QJsonObject{
        {"editeur", QJsonObject{{"raison_sociale", "Tavik SAS"}, {"siren", "   "}, {"adresse", "Paris"}}},
        {"changelog", QJsonArray{note("2024-01-10T08:00:00Z", "2.1.0", "Janvier"),
                                 note("2024-03-02T08:00:00Z", "2.2.0", "Mars"),
                                 note("2023-12-24T08:00:00Z", "2.0.0", "Décembre")}}};
}

class InformationsPageTest : public ::testing::Test {
  protected:
    void start(QJsonObject latest, QSize size = {1280, 800}) {
        // Set before the app is built, so that files written for opening land in a folder that is
        // removed with the fixture.
        os->setTemporaryFolder(folder.path());
        // The app receives the same recorder that the fixture holds, which lets a test choose its
        // results and read its calls afterwards.
        h = std::make_unique<test::AuthAppHarness>(AuthStateUnauthenticated{}, size,
                                                   std::vector<Override>{osServicesProvider.overrideWithValue(
                                                       std::static_pointer_cast<OsServices>(os))});
        h->backend.on("GET", "/tavik-infos", StandInResponse::json(tavikInfos()));
        // An empty object stands for a restaurant without an attestation and is served as a 404.
        h->backend.on(
            "GET", "/attestations-286-cgi/by-resto/r1/latest",
            latest.isEmpty() ? StandInResponse::json(QJsonObject{}, 404) : StandInResponse::json(latest));
        h->backend.on("GET", "/restos/r1", StandInResponse::json(test::restoJson()));
        ASSERT_TRUE(h->reach(u"/auth"_s));
        h->auth().set(
            AuthStateAuthenticatedUser{tavik::test::patronUser(), u"access-1"_s, u"refresh-1"_s, {}});
        // The move to the dashboard after signing in must be over first, or it could compete with
        // the navigation below.
        ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
        // launch() starts the navigation without waiting for it; the reach() that follows does the
        // waiting.
        launch(h->app.get(),
               h->container->read(appRouterProvider)->router().go(u"/staff/informations-tavik"_s));
        ASSERT_TRUE(h->reach(u"/staff/informations-tavik"_s));
        ASSERT_NE(page(), nullptr);
    }
    // Looked up at each call instead of being stored, so a test does not keep a pointer to a page
    // that has been replaced.
    InformationsTavikPage* page() {
        return test::findByName<InformationsTavikPage>(h->app.get(), u"InformationsTavikPage"_s);
    }
    void resize(int width, int height) {
        // A widget cannot shrink below its minimum size, so the wide layout can hold back the
        // first resize. Once the events have switched the layout, the second pass can reach the
        // requested width.
        for (int i = 0; i < 2; ++i) {
            h->app->resize(width, height);
            test::flushEvents();
        }
    }
    void pictures(const QString& name) {
        ASSERT_TRUE(test::waitForAnimations(h->app.get()));
        test::saveSnapshot(h->app.get(), name + u"_1280"_s);
        resize(390, 844);
        test::saveSnapshot(h->app.get(), name + u"_390"_s);
        // Returns to the wide size, so the calling test goes on with the layout it had.
        resize(1280, 800);
        test::expectNothingClipped(h->app.get());
    }

    // Declared before the app, so the folder and the recorder outlive it: members are destroyed in
    // reverse order.
    QTemporaryDir folder;
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    std::unique_ptr<test::AuthAppHarness> h;
};

TEST_F(InformationsPageTest, TheAttestationOpensFirstAndItsPdfOpens) {
    start(attestation("ATT/2025/42"));
    EXPECT_EQ(page()->currentSection(), InfoSection::attestation);
    ASSERT_TRUE(test::waitForText(page(), u"ATT/2025/42"_s));
    // The issue date 2025-03-05 is shown day first and joined to the town.
    EXPECT_TRUE(test::waitForText(page(), u"05/03/2025 à Paris"_s));
    // A null revocation date gives neither the badge nor the reason's label.
    EXPECT_EQ(test::findByText(page(), u"Révoquée"_s), nullptr);
    EXPECT_EQ(test::findByText(page(), u"Motif de révocation"_s), nullptr);
    pictures(u"informations_tavik_attestation"_s);

    h->backend.on("GET", "/attestations-286-cgi/att-1/pdf",
                  StandInResponse::bytes("%PDF-1.4 test", "application/pdf"));
    test::click(test::findByName<QPushButton>(page(), u"downloadAttestation"_s));
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"openFile"_s); }));
    const QString opened = os->calls().last().arguments.value(0);
    // The number ATT/2025/42 becomes ATT-2025-42 in the file name, since its slashes would
    // otherwise be read as folders.
    EXPECT_TRUE(opened.endsWith(u"/attestation-editeur-ATT-2025-42.pdf"_s)) << opened.toStdString();
    EXPECT_TRUE(test::waitUntil(
        [&] { return h->toasts().contains(u"Attestation | L'attestation a été téléchargée."_s); }));

    // The same button is used again with the route now refusing, which leads to the failure toast.
    h->backend.on("GET", "/attestations-286-cgi/att-1/pdf", StandInResponse::json(QJsonObject{}, 403));
    test::click(test::findByName<QPushButton>(page(), u"downloadAttestation"_s));
    EXPECT_TRUE(test::waitUntil([&] {
        return h->toasts().contains(u"Attestation | Téléchargement échoué. Réessayez plus tard."_s);
    }));
    // A number without slashes goes into the name unchanged.
    EXPECT_EQ(attestationPdfFileName(u"42"_s), u"attestation-editeur-42.pdf"_s);
}

TEST_F(InformationsPageTest, WithoutAViewerTheAttestationIsOfferedForSavingAndNeverAnnouncedForNothing) {
    start(attestation("ATT-2026-0042"));
    ASSERT_TRUE(test::waitForText(page(), u"ATT-2026-0042"_s));
    h->backend.on("GET", "/attestations-286-cgi/att-1/pdf",
                  StandInResponse::bytes("%PDF-1.4 attestation", "application/pdf"));
    const QString saved = folder.filePath(u"mon-attestation.pdf"_s);
    struct Cas {
        const char* nom;
        OpenFileResult opening;
        std::optional<QString> savePath;  // none: the save dialog is closed
        QString toast;
    };
    // Both cases begin with a failed opening, which leads to the save dialog. Closing the dialog
    // must say that nothing was opened or saved, and choosing a path must name that path.
    const QList<Cas> cas{
        {"no application, the dialog closed", OpenFileResult::Failed, std::nullopt,
         u"Attestation | Le fichier n'a été ni ouvert ni enregistré."_s},
        {"the opener too slow, saved", OpenFileResult::TimedOut, saved,
         u"Attestation | Enregistré dans "_s + saved},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        os->setLaunchResult(c.opening);
        // The recorder is emptied so that the exact list of calls below belongs to this case
        // alone.
        os->clearCalls();
        // The answer is queued before the click, because the dialog is asked for while the
        // download is being handled.
        os->queueSavePath(c.savePath);
        test::click(test::findByName<QPushButton>(page(), u"downloadAttestation"_s));
        // Each case waits for its own text, so a toast from the case before cannot satisfy it.
        ASSERT_TRUE(test::waitUntil([&] { return h->toasts().contains(c.toast); }))
            << h->toasts().join(u" / "_s).toStdString();
        // Checks the order too: saving is offered only after opening has been tried.
        EXPECT_EQ(os->callNames(), (QStringList{u"openFile"_s, u"pickSaveFile"_s}));
        ASSERT_TRUE(os->lastSaveOptions().has_value());
        EXPECT_EQ(os->lastSaveOptions()->suggestedName, u"attestation-editeur-ATT-2026-0042.pdf"_s);
        // The success toast belongs to a file that did open, so it must be absent here even when
        // the file was saved.
        EXPECT_FALSE(h->toasts().contains(u"Attestation | L'attestation a été téléchargée."_s));
    }
    // Only the second case chose a path, so this file comes from it and must hold the bytes that
    // were served.
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-1.4 attestation");
    resize(390, 844);
    test::expectNothingClipped(h->app.get());
    resize(1280, 800);
    test::expectNothingClipped(h->app.get());
}

TEST_F(InformationsPageTest, ARevokedAttestationShowsItsBadgeAndReason) {
    // A revocation date brings up the badge, and the reason is shown as the code received.
    start(attestation("42", "2025-06-01T10:00:00Z", "CESSION"));
    ASSERT_TRUE(test::waitForText(page(), u"Révoquée"_s));
    EXPECT_NE(test::findByText(page(), u"Motif de révocation"_s), nullptr);
    EXPECT_NE(test::findByText(page(), u"CESSION"_s), nullptr);
    // Still offered for download.
    EXPECT_TRUE(test::findByName<QPushButton>(page(), u"downloadAttestation"_s)->isEnabled());
}

TEST_F(InformationsPageTest, TheSectionStaysFromTheRailToTheTabBarAndTheChangeLogIsNewestFirst) {
    start(attestation("42"));
    test::click(test::findByName<QWidget>(page(), u"railEntry-Nouveautés"_s));
    EXPECT_EQ(page()->currentSection(), InfoSection::changelog);
    ASSERT_TRUE(test::waitForText(page(), u"v2.2.0"_s));
    QStringList dates;
    // The dates are gathered in the order of the widgets, which is compared below with newest
    // first.
    for (QWidget* w : page()->findChildren<QWidget*>(u"changelogDate"_s)) {
        dates << test::shownText(w);
    }
    EXPECT_EQ(dates, (QStringList{u"02/03/2024"_s, u"10/01/2024"_s, u"24/12/2023"_s}));
    pictures(u"informations_tavik_changelog"_s);

    resize(390, 844);
    // Held through QPointer because events run while these widgets are in use: the pointer turns
    // null if the widget is deleted, and the wait below tests it at each poll.
    const QPointer tabs = test::findByName<QTabBar>(page(), u"infoTabBar"_s);
    ASSERT_TRUE(tabs->isVisible());
    // The tabs follow the order of InfoSection, so the enum value serves as the tab index.
    EXPECT_EQ(tabs->currentIndex(), int(InfoSection::changelog));
    EXPECT_EQ(page()->currentSection(), InfoSection::changelog);
    // Whole labels and no scroll arrows: the strip scrolls the current tab, the last one, into view.
    for (const QToolButton* arrow : tabs->findChildren<QToolButton*>()) {
        EXPECT_FALSE(arrow->isVisible());
    }
    for (int i = 0; i < tabs->count(); ++i) {
        // A tab wider than its text has room for the whole label, without cutting it short.
        EXPECT_GT(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
    }
    const QPointer strip = test::findByName<QScrollArea>(page(), u"infoTabScroll"_s);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(test::waitUntil([&] {
        if (!tabs) {
            return false;
        }
        if (!strip) {
            return false;
        }
        // tabRect() is in the tab bar's coordinates, so it is moved into those of the scroll
        // area's viewport before checking that the whole tab lies within the visible part.
        const QRect tab =
            tabs->tabRect(tabs->currentIndex()).translated(tabs->mapTo(strip->viewport(), QPoint()));
        return strip->viewport()->rect().contains(tab);
    }));
    ASSERT_TRUE(tabs) << "tabs went while the events ran";
    // Changes the section from the tab bar this time, to check that the page follows it.
    tabs->setCurrentIndex(int(InfoSection::apropos));
    EXPECT_EQ(page()->currentSection(), InfoSection::apropos);
    // This version comes from the attestation: the change log holds only 2.0.0, 2.1.0 and 2.2.0.
    ASSERT_TRUE(test::waitForText(page(), u"2.5.0"_s));
    // A blank SIREN shows a dash.
    EXPECT_TRUE(test::waitForText(page(), u"Tavik SAS"_s));
    EXPECT_NE(test::findByName<QWidget>(page(), u"value-SIREN"_s), nullptr);
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(page(), u"value-SIREN"_s)), u"—"_s);
}

TEST_F(InformationsPageTest, WithoutAttestationTheSectionsFallBack) {
    start(QJsonObject{});
    ASSERT_TRUE(
        test::waitForText(page(), u"Aucune attestation disponible pour le moment. Contactez le support."_s));
    page()->selectSection(InfoSection::apropos);
    ASSERT_TRUE(test::waitForText(page(), u"Tavik SAS"_s));
    // The version has no source without an attestation and falls back to a dash, while the
    // publisher's name still comes from /tavik-infos.
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(page(), u"value-Version"_s)), u"—"_s);
    page()->selectSection(InfoSection::isca);
    // With no scope to quote from an attestation, a general sentence takes its place and the block
    // on what is not covered is left out.
    EXPECT_TRUE(test::waitForText(page(),
                                  u"L'ensemble des opérations d'encaissement et de leur enregistrement "
                                  u"comptable est couvert par l'attestation individuelle de l'éditeur."_s));
    EXPECT_EQ(test::findByText(page(), u"Périmètre non couvert"_s), nullptr);
    test::saveSnapshot(h->app.get(), u"informations_tavik_isca_1280"_s);
    page()->selectSection(InfoSection::mentions);
    EXPECT_TRUE(test::waitForText(page(), u"Le Bistro"_s));
    EXPECT_NE(test::findByText(page(), u"Protection des données (RGPD)"_s), nullptr);
    page()->selectSection(InfoSection::support);
    // The support section's button leaves the page for the help route.
    test::click(test::findByName<QPushButton>(page(), u"openHelp"_s));
    EXPECT_TRUE(h->reach(u"/staff/aide"_s));
}

}  // namespace
}  // namespace tavik::informations_tavik
