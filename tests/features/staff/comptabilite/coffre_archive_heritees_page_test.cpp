// The vault page over the stand-in back-end: figures and table by right, the paused search, the
// terms read and accepted from the error block, and a refused removal.

#include "features/staff/comptabilite/pages/coffre_archive_heritees_page.h"
#include "features/staff/comptabilite/widgets/legacy_document_more_button.h"

#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/comptabilite/figure_cards_check.h"
#include "support/comptabilite/legacy_documents_fixtures.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

// Runs the vault page from its first load to its dialogs, with the permission set and the scripted
// answers as the two inputs of each test. The figures and the list come from two separate GETs, so
// the tests wait for a text from each before reading the screen. Scripting the same path again
// changes what the next request gets, which is how a refusal turns into a working vault within one
// test. This set holds the four archive permissions used when nothing should be hidden.
const PermissionSet kCoffreTousDroits{PermissionCode::archiveList, PermissionCode::archiveGenerate,
                                      PermissionCode::archiveDownload, PermissionCode::archiveDelete};

// Answers are scripted first, then open() starts a session and places the page. A test that opens
// the page twice calls stop() in between, because w() must then stand for the new window.
class CoffreArchiveHeriteesPageTest : public test::StaffScreenTest {
  protected:
    // The three rows come back in the order d1, d2, d3, and the tests address menus by that rank.
    // The total of 120 is deliberately larger than the three rows, so a figure taken from the row
    // count would show. Calling this again replaces refusals scripted earlier for both paths.
    void scriptVault() {
        backend.on("GET", "/legacy-documents/stats", StandInResponse::json(test::legacyStatsJson()));
        backend.on("GET", "/legacy-documents/",
                   StandInResponse::json(test::legacyListJson(
                       QJsonArray{test::legacyDocumentJson(u"d1"_s),
                                  test::legacyDocumentJson(u"d2"_s, u"Photo de la caisse"_s, u"AUTRE"_s,
                                                           u"image/png"_s),
                                  test::legacyDocumentJson(u"d3"_s, u"Déclaration CA3 — décembre 2021"_s,
                                                           u"CA3_DECLARATION"_s)},
                       120)));
    }
    // Returns at once without waiting, because some tests expect rows and others an error block;
    // each caller waits for its own text.
    CoffreArchiveHeriteesPage* open(PermissionSet droits, QSize size = {1280, 900}) {
        start(std::move(droits), size, QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        return place(new CoffreArchiveHeriteesPage(scope()));
    }
    // The menus of the rows shown (the loading look's go away once the rows are there).
    QList<LegacyDocumentMoreButton*> menus() {
        QList<LegacyDocumentMoreButton*> out;
        // The rank in the resulting list is used as the row number by menuDe() and by the removal
        // test.
        for (auto* menu : w()->findChildren<LegacyDocumentMoreButton*>()) {
            if (menu->isVisible() && menu->isEnabled()) {
                out << menu;
            }
        }
        return out;
    }
    int visibleNamed(const QString& name) {
        int count = 0;
        // findChildren also returns hidden widgets, so each one is tested; isVisible() is false
        // too when a parent is hidden.
        for (QWidget* widget : w()->findChildren<QWidget*>(name)) {
            count += widget->isVisible() ? 1 : 0;
        }
        return count;
    }
    // Separators become a dash, so one comparison checks labels, order and grouping. value() gives
    // a null pointer for a rank out of range, so the rows must be on screen before this is called.
    QStringList menuDe(int rang) {
        QStringList labels;
        for (const TavikPopoverItem& item : menus().value(rang)->items()) {
            labels << (item.isSeparator ? u"—"_s : item.label);
        }
        return labels;
    }
    // Counts by path, so filtered and unfiltered requests add up in one number.
    int listRequests() { return backend.count("GET", "/legacy-documents/"); }
};

TEST_F(CoffreArchiveHeriteesPageTest, ShowsTheFiguresAndTheFirstFiftyWithEveryControl) {
    scriptVault();
    open(kCoffreTousDroits);
    ASSERT_TRUE(test::waitForText(w(), u"Photo de la caisse"_s));
    // The figure comes from the statistics request, which may be answered after the list.
    ASSERT_TRUE(test::waitForText(w(), u"120"_s));
    for (const QString& texte :
         {u"Coffre d'archives"_s, u"TOTAL DOCUMENTS"_s, u"documents importés"_s, u"12 Mo"_s,
          u"stockés en sécurité"_s, u"PÉRIODE COUVERTE"_s, u"01/2019 → 12/2021"_s, u"TYPE"_s, u"TITRE"_s,
          u"PÉRIODE"_s, u"TAILLE"_s, u"IMPORTÉ LE"_s, u"ACTIONS"_s, u"FEC"_s, u"Déclaration CA3"_s, u"3 Mo"_s,
          u"05/03/2024 à 09h07"_s}) {
        // Prints the missing text, since the loop would otherwise not tell which one failed.
        EXPECT_NE(test::findByText(w(), texte), nullptr) << texte.toStdString();
    }
    EXPECT_EQ(backend.lastRequest("GET", "/legacy-documents/")->queryItem(u"limit"_s), u"50"_s);
    // Without a search the parameter is left out altogether, not sent empty.
    EXPECT_FALSE(backend.lastRequest("GET", "/legacy-documents/")->hasQueryItem(u"q"_s));
    EXPECT_NE(test::findByName<QWidget>(w(), u"coffreImporter"_s), nullptr);
    // One download button for each of the three rows.
    EXPECT_EQ(visibleNamed(u"legacyTableTelecharger"_s), 3);
    EXPECT_EQ(menuDe(0),
              (QStringList{u"Aperçu"_s, u"Télécharger"_s, u"Propriétés"_s, u"—"_s, u"Supprimer"_s}));
    test::saveSnapshot(w(), u"coffre_archives"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The period's card has no caption: it stands as tall as the two others on their row.
    EXPECT_EQ(
        test::readAtSizes(w(), [&] { return test::unevenCardRows(w(), u"coffreCarte"_s).join(u" | "_s); }),
        (QStringList{QString(), QString(), QString()}));
}

TEST_F(CoffreArchiveHeriteesPageTest, APhoneKeepsTheTitleAndTheActions) {
    scriptVault();
    // At a width of 390 the type and size columns are dropped, while the title and the actions
    // remain.
    open(kCoffreTousDroits, {390, 844});
    ASSERT_TRUE(test::waitForText(w(), u"Photo de la caisse"_s));
    EXPECT_NE(test::findByText(w(), u"TITRE"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"ACTIONS"_s), nullptr);
    EXPECT_EQ(test::findByText(w(), u"TYPE"_s), nullptr);
    EXPECT_EQ(test::findByText(w(), u"TAILLE"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(CoffreArchiveHeriteesPageTest, TheMenuAndTheControlsFollowTheRights) {
    scriptVault();
    // With the list permission alone, the import button, the download buttons and the other menu
    // entries are absent, not just disabled.
    open({PermissionCode::archiveList});
    ASSERT_TRUE(test::waitForText(w(), u"Photo de la caisse"_s));
    EXPECT_EQ(test::findByName<QWidget>(w(), u"coffreImporter"_s), nullptr);
    EXPECT_EQ(visibleNamed(u"legacyTableTelecharger"_s), 0);
    EXPECT_EQ(menuDe(0), (QStringList{u"Propriétés"_s}));

    // The properties from the menu, without the download.
    test::click(menus().first());
    // The menu opens after the click, so its entry is awaited before it is pressed.
    ASSERT_TRUE(test::waitForText(w(), u"Propriétés"_s));
    ASSERT_TRUE(test::clickText(w(), u"Propriétés"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Propriétés du document"_s));
    // The search is limited to push buttons, so another widget with the same text would not count.
    EXPECT_EQ(test::findByText<QPushButton>(w(), u"Télécharger"_s), nullptr);
    EXPECT_NE(test::findByName<QPushButton>(w(), u"legacyProprietesFermerBas"_s), nullptr);
    stop();

    // Removal without download: the separator still stands between the properties and the removal
    // entry.
    open({PermissionCode::archiveList, PermissionCode::archiveDelete});
    ASSERT_TRUE(test::waitForText(w(), u"Photo de la caisse"_s));
    EXPECT_EQ(menuDe(1), (QStringList{u"Propriétés"_s, u"—"_s, u"Supprimer"_s}));
    stop();

    // The two earlier openings have already asked for the list; without this reset the zero
    // expected below would count them.
    backend.clearRequests();
    // The download permission does not open the page by itself: the refusal is shown and the list
    // is never requested.
    open({PermissionCode::archiveDownload});
    ASSERT_TRUE(test::waitForText(w(), u"Accès non autorisé"_s));
    EXPECT_EQ(listRequests(), 0);
}

TEST_F(CoffreArchiveHeriteesPageTest, TheSearchWaitsForAPauseAndTheCrossClearsAtOnce) {
    scriptVault();
    auto* page = open(kCoffreTousDroits);
    ASSERT_TRUE(test::waitForText(w(), u"Photo de la caisse"_s));
    ASSERT_EQ(listRequests(), 1);
    // Kept as a QPointer because typing and key presses run events.
    const QPointer<QLineEdit> champ = page->searchField()->edit();
    test::typeText(champ, u"bil"_s);
    // The test owns the clock, so the pause runs only through these calls. 60 ms is too short to
    // trigger a search for "bil".
    session.clock->advance(60ms);
    for (int i = 0; i < 3; ++i) {
        // Three deletions undo the three letters, so once the pause has passed the text equals the
        // last one searched and no request leaves.
        test::pressKey(champ, Qt::Key_Backspace);
    }
    session.clock->advance(100ms);
    session.clock->advance(500ms);
    test::flushEvents();
    EXPECT_EQ(listRequests(), 1);
    // An empty field means no query at all, not an empty string.
    EXPECT_FALSE(page->query().has_value());

    test::typeText(champ, u"bilan"_s);
    // 150 ms after the last letter is enough, and the five letters lead to a single new request.
    session.clock->advance(150ms);
    ASSERT_TRUE(backend.waitForRequests("GET", "/legacy-documents/", 2));
    EXPECT_EQ(backend.lastRequest("GET", "/legacy-documents/")->queryItem(u"q"_s), u"bilan"_s);
    EXPECT_EQ(page->query(), std::optional<QString>(u"bilan"_s));

    // The cross: no pause, the unfiltered list again.
    test::click(test::findByName<QWidget>(page->searchField(), u"listSearchClear"_s));
    // Read straight after the click, with the clock left alone: the cross does not go through the
    // pause.
    EXPECT_FALSE(page->query().has_value());
    ASSERT_TRUE(backend.waitForRequests("GET", "/legacy-documents/", 3));
    EXPECT_FALSE(backend.lastRequest("GET", "/legacy-documents/")->hasQueryItem(u"q"_s));
}

TEST_F(CoffreArchiveHeriteesPageTest, TermsAreReadOnceAndTheirAcceptanceReloadsTheVault) {
    // The same refusal answers both requests, as neither figures nor rows are available before the
    // terms are accepted.
    const StandInResponse refus =
        StandInResponse::json(test::legacyErrorJson(u"LEGACY_DISCLAIMER_NOT_ACCEPTED"_s), 403);
    backend.on("GET", "/legacy-documents/stats", refus);
    backend.on("GET", "/legacy-documents/", refus);
    // Held so that both presses below fall while the terms are still loading.
    backend.on("GET", "/legacy-documents/disclaimer-status",
               StandInResponse::json(test::legacyDisclaimerJson(false)).heldUntilReleased());
    auto* page = open(kCoffreTousDroits);
    ASSERT_TRUE(test::waitForText(w(), u"Conditions d'utilisation à accepter"_s));
    // Figures that could not be loaded show a dash.
    EXPECT_NE(test::findByText(w(), u"—"_s), nullptr);
    test::saveSnapshot(w(), u"coffre_archives_conditions"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    const QPointer lire = test::findByName<QPushButton>(w(), u"coffre-lire-accepter-conditions"_s);
    ASSERT_NE(lire, nullptr);
    test::click(lire);
    // The second press comes while the page is busy and must add neither a request nor a second
    // dialog.
    test::click(lire);
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_TRUE(page->isBusy());
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    // Gives a second dialog the time to open, so that the count of one means something.
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", "/legacy-documents/disclaimer-status"), 1);
    EXPECT_EQ(TavikModalOverlay::openIn(w()).size(), 1);
    ASSERT_TRUE(test::waitForText(w(), u"Coffre d'archives — conditions d'utilisation"_s));
    const QPointer acceptDisclaimer = test::findByText<QPushButton>(w(), u"Accepter et continuer"_s);
    ASSERT_NE(acceptDisclaimer, nullptr);
    // Accepting stays impossible until the box is ticked.
    EXPECT_FALSE(acceptDisclaimer->isEnabled());
    test::saveSnapshot(w(), u"coffre_conditions_modal"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // A 403 keeps it open and ticked; the next press sends again.
    backend.on("POST", "/legacy-documents/accept-disclaimer",
               StandInResponse::json(test::legacyErrorJson(u"X"_s), 403));
    // A click on the label ticks the box, which enables the button.
    ASSERT_TRUE(test::clickText(w(), u"J'ai lu et j'accepte ces conditions"_s));
    ASSERT_TRUE(acceptDisclaimer) << "acceptDisclaimer went while the events ran";
    ASSERT_TRUE(acceptDisclaimer->isEnabled());
    test::click(acceptDisclaimer);
    // "X" is a made-up code; with a 403 it leads to the same no-access text that FORBIDDEN gives
    // in the list's block.
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Acceptation | Vous n'avez pas accès au coffre d'archives de cet établissement."_s);
    }));
    EXPECT_NE(topModal(), nullptr);
    EXPECT_TRUE(test::findByName<QCheckBox>(w(), u"legacyDisclaimerCoche"_s)->isChecked());

    // The vault must answer before the terms are accepted, because the acceptance triggers the
    // reload at once.
    scriptVault();
    // Taken before the press, so a higher count can only come from the reload.
    const int statsAvant = backend.count("GET", "/legacy-documents/stats");
    backend.on("POST", "/legacy-documents/accept-disclaimer", StandInResponse::empty(204));
    // The button has to be usable again after the refused attempt; a press made too early would be
    // lost.
    ASSERT_TRUE(test::waitUntil([&] { return acceptDisclaimer && acceptDisclaimer->isEnabled(); }));
    test::click(acceptDisclaimer);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    ASSERT_TRUE(test::waitForText(w(), u"Photo de la caisse"_s));
    EXPECT_GT(backend.count("GET", "/legacy-documents/stats"), statsAvant);
    ASSERT_TRUE(test::waitForText(w(), u"120"_s));
    EXPECT_FALSE(page->isBusy());
}

TEST_F(CoffreArchiveHeriteesPageTest, ARemovalOfADeclaredPeriodIsRefusedAndTheRowStays) {
    scriptVault();
    backend.on("DELETE", "/legacy-documents/d3",
               StandInResponse::json(test::legacyErrorJson(u"LEGACY_DOCUMENT_PERIODE_DECLAREE"_s), 409));
    open(kCoffreTousDroits);
    ASSERT_TRUE(test::waitForText(w(), u"Photo de la caisse"_s));
    // Rank 2 is the third row, d3, the document whose DELETE is scripted above.
    test::click(menus().value(2));
    ASSERT_TRUE(test::waitForText(w(), u"Supprimer"_s));
    ASSERT_TRUE(test::clickText(w(), u"Supprimer"_s));
    // The confirmation carries a button with the same label as the menu entry, so its question is
    // awaited before that label is clicked again.
    ASSERT_TRUE(test::waitForText(w(), u"Retirer ce document du coffre ?"_s));
    EXPECT_NE(
        test::findByText(w(),
                         u"« Déclaration CA3 — décembre 2021 » sera retiré de votre coffre d'archives. Ce "
                         u"document relève d'une obligation de conservation de 10 ans : son retrait n'est "
                         u"prévu qu'à partir du 31/12/2029. La copie de stockage est conservée et "
                         u"l'opération est enregistrée dans le journal des événements."_s),
        nullptr);
    ASSERT_TRUE(test::clickText(w(), u"Supprimer"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Suppression impossible | La période couverte par ce document est déjà déclarée à la TVA : il "
            u"fait "
            u"partie du dossier justificatif de cette déclaration et doit y rester."_s);
    }));
    // The refusal is not retried, and the row is still listed because the server kept the
    // document.
    EXPECT_EQ(backend.count("DELETE", "/legacy-documents/d3"), 1);
    EXPECT_NE(test::findByText(w(), u"Déclaration CA3 — décembre 2021"_s), nullptr);
}

TEST_F(CoffreArchiveHeriteesPageTest, FailuresOfTheListShowTheirBlock) {
    // The statistics succeed here, so the block shown depends on the failing list alone.
    backend.on("GET", "/legacy-documents/stats", StandInResponse::json(test::legacyStatsJson()));
    backend.on("GET", "/legacy-documents/",
               StandInResponse::json(test::legacyErrorJson(u"FORBIDDEN"_s), 403));
    open(kCoffreTousDroits);
    ASSERT_TRUE(test::waitForText(w(), u"Accès refusé"_s));
    EXPECT_NE(test::findByText(w(), u"Vous n'avez pas accès au coffre d'archives de cet établissement."_s),
              nullptr);
    // The retry button asks again within the same page, so the new answers must be in place before
    // the click.
    scriptVault();
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Photo de la caisse"_s));

    // An answer that does not read.
    backend.on("GET", "/legacy-documents/", StandInResponse::json(QJsonObject{{"items", "non"}}));
    // Reopening makes the unreadable answer the first load of a fresh page. A string where the
    // list of items belongs gives its own title, distinct from the refusal above.
    stop();
    open(kCoffreTousDroits);
    ASSERT_TRUE(test::waitForText(w(), u"Coffre indisponible"_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

}  // namespace
}  // namespace tavik::comptabilite
