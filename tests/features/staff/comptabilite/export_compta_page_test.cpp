// The accounting exports page over the stand-in back-end with a recording system: the fiscal year
// and month chosen by default, the whole fiscal year's FEC by its id, the downloads' names, the
// CA3 warning, files the system cannot open offered for saving, the pack, and the silent failure
// of the fiscal years.

#include "features/staff/comptabilite/pages/export_compta_page.h"
#include "features/staff/comptabilite/sheets/export_ca3_disclaimer_modal.h"

#include "core/state/current_context_providers.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/comptabilite/export_compta_fixtures.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <array>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

// Each test registers the answers it needs, calls startAt, then opens the page and waits on what
// it shows. The recording system keeps the calls to open and save files, so a test can steer their
// outcome and read them back.
class ExportComptaPageTest : public test::StaffScreenTest {
  protected:
    // Starts with the clock at 15 March 2025, on which the expected defaults of February 2025 and
    // fiscal year e2025 rest. The default rights cover both the FEC and the CA3.
    void startAt(QSize size, PermissionSet droits = {PermissionCode::fecExport, PermissionCode::ca3Read},
                 UserRole role = UserRole::patron) {
        role_ = role;
        // The CA3 warning reads the period's balance first; unread, it names every missing part.
        backend.on("GET", "/etats-comptables/balance", StandInResponse::json(QJsonObject{}, 404));
        // Registered on each start, and a later registration replaces an earlier one, so a test
        // that wants another balance must register it after startAt.
        start(std::move(droits), size, QDateTime(QDate(2025, 3, 15), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os)),
               currentUserProvider.overrideWith([role](Ref&) -> std::optional<UserModel> {
                   // The role is captured by value because this function can run after startAt has
                   // returned.
                   return UserModel{.id = u"u1"_s, .firstName = u"Camille"_s, .role = role};
               })});
    }
    // The 2024 year comes first in the list, so a page that simply took the first entry would fail
    // the tests that expect e2025.
    void exercicesCivils() {
        backend.on("GET", "/fec/exercices",
                   StandInResponse::json(
                       QJsonArray{test::fecExerciceJson(u"e2024"_s, u"2024-01-01"_s, u"2024-12-31"_s),
                                  test::fecExerciceJson(u"e2025"_s, u"2025-01-01"_s, u"2025-12-31"_s)}));
    }
    ExportComptaPage* open() { return place(new ExportComptaPage(scope())); }
    // A path not asked yet gives an empty list instead of failing, which lets waitUntil poll this
    // while the request is still to come.
    QStringList query(const char* path) {
        QStringList keys;
        const auto* sent = backend.lastRequest("GET", path);
        if (sent == nullptr) {
            return keys;
        }
        for (const auto& [key, value] : sent->query.queryItems()) {
            keys << key + u'=' + value;
        }
        return keys;
    }
    // Keeps the file name alone, since the temporary folder differs from run to run. A call is
    // listed even when the opening failed.
    QStringList opened() {
        QStringList out;
        for (const auto& call : os->calls()) {
            if (call.name == u"openFile"_s) {
                out << QFileInfo(call.arguments.first()).fileName();
            }
        }
        return out;
    }
    // Chooses by the item's data, not its label. An ASSERT in here leaves this helper but does not
    // stop the calling test.
    void pick(const QString& liste, const QString& valeur) {
        auto* combo = test::findByName<QComboBox>(w(), liste);
        ASSERT_NE(combo, nullptr) << liste.toStdString();
        const int index = combo->findData(valeur);
        ASSERT_GE(index, 0) << valeur.toStdString();
        combo->setCurrentIndex(index);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand to act as one.
        Q_EMIT combo->activated(index);
    }
    // Gives null when the row shows no button, which tests use to check that an export is not
    // offered.
    QPushButton* download(const QString& cle) {
        return test::findByName<QPushButton>(w(), u"exportTelecharger-"_s + cle);
    }
    // The summary shown: no more loading shape.
    bool pret() {
        auto* page = w()->findChild<ExportComptaPage*>();
        return page && page->resumeAffiche();
    }

    // Shared with the provider override in startAt, so that the page and the test work on the same
    // recorder.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    UserRole role_ = UserRole::patron;
    // Files written during a test go here, and the folder is removed along with the fixture.
    QTemporaryDir dossier;
};

TEST_F(ExportComptaPageTest, AMonthOfTheDefaultYearDownloadsItsJournalsAndItsCa3PastTheWarning) {
    exercicesCivils();
    os->setTemporaryFolder(dossier.path());
    backend.on("GET", "/fec/summary", StandInResponse::json(test::fecSummaryJson()));
    backend.on("GET", "/comptabilite/export-journal-ventes", StandInResponse::bytes("date;montant\n"));
    backend.on("GET", "/comptabilite/export-ca3-partial",
               StandInResponse::json(test::exportErrorJson(u"PERIODE_NON_CIVILE"_s), 422));
    startAt({1280, 900});
    auto* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return pret(); }));
    // 15 March 2025: fiscal year 2025 (it holds 1 February), period February.
    EXPECT_EQ(page->selection().exercice->id, u"e2025"_s);
    // The month is sent as its first and last day, 28 February in 2025, and not as an id.
    EXPECT_EQ(query("/fec/summary"),
              (QStringList{u"id_resto=r1"_s, u"date_debut=2025-02-01"_s, u"date_fin=2025-02-28"_s}));
    EXPECT_EQ(test::findByName<QComboBox>(w(), u"exportPeriode"_s)->currentText(), u"Février 2025"_s);
    EXPECT_EQ(test::findByName<QComboBox>(w(), u"exportExercice"_s)->currentText(), u"Exercice 2025"_s);
    ASSERT_TRUE(test::waitForText(w(), u"PÉRIODE COUVERTE"_s));
    for (const QString& texte :
         {u"Export comptable"_s, u"PÉRIODE COUVERTE"_s, u"ÉCRITURES"_s, u"12"_s, u"écritures comptables"_s,
          u"VOLUME ESTIMÉ"_s, u"Journal des ventes"_s, u"CA3 (pré-remplissage partiel)"_s,
          u".txt · norme DGFiP"_s, u"Pack comptable"_s}) {
        EXPECT_NE(test::findByText(w(), texte), nullptr) << texte.toStdString();
    }
    test::saveSnapshot(w(), u"exports_mois"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    test::click(download(u"journalVentes"_s));
    // A toast is compared as "title | message", so the title has to match too.
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Journal des ventes | Le journal des ventes a été généré."_s); }));
    // The month goes into the name as 2025-02, while the list on the page shows it as "Février
    // 2025".
    EXPECT_EQ(opened(), QStringList{u"journal-ventes_2025-02.csv"_s});
    EXPECT_EQ(query("/comptabilite/export-journal-ventes"),
              (QStringList{u"id_resto=r1"_s, u"date_debut=2025-02-01"_s, u"date_fin=2025-02-28"_s}));

    // The CA3 warning: cancelled, nothing is asked.
    test::click(download(u"ca3"_s));
    ASSERT_TRUE(test::waitForText(w(), u"CA3 — pré-remplissage informatif partiel"_s));
    test::saveSnapshot(w(), u"exports_avertissement_ca3"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(test::clickText(w(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // Checked once the modal is gone, so that closing it is covered as well.
    EXPECT_TRUE(backend.requests("GET", "/comptabilite/export-ca3-partial").isEmpty());

    // Past the warning, the server's code of the byte body words the failure.
    test::click(download(u"ca3"_s));
    // The warning opens once the period's balance is read.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    // The cast proves that the open modal is the CA3 warning before its footer's main button is
    // pressed.
    auto* avertissement = qobject_cast<ExportCa3DisclaimerModal*>(topModal()->content());
    ASSERT_NE(avertissement, nullptr);
    test::click(avertissement->pied()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requests("GET", "/comptabilite/export-ca3-partial").isEmpty(); }));
    // The toast shows wording for PERIODE_NON_CIVILE, which the page can know only from the body
    // of the failed byte download.
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"CA3 | La CA3 ne peut être générée que sur un mois ou trimestre civil complet."_s);
    }));
    // One request in all: cancelling sent none, and the 422 was not tried again.
    EXPECT_EQ(backend.requests("GET", "/comptabilite/export-ca3-partial").size(), 1);

    // The help opens over the page and closes.
    test::click(test::findByName<QWidget>(w(), u"exportAide"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Journaux et récap TVA (.csv)"_s, test::TextMatch::Contains));
    test::saveSnapshot(w(), u"exports_aide"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(test::findByName<QPushButton>(w(), u"infoExportsCompris"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
}

// The CA3 warning names as missing only what the period's books hold nothing for: read from the
// period's trial balance, the whole list when it cannot be read.
TEST_F(ExportComptaPageTest, TheCa3WarningNamesOnlyWhatThePeriodsBooksLack) {
    exercicesCivils();
    backend.on("GET", "/fec/summary", StandInResponse::json(test::fecSummaryJson()));
    // Builds one line of the trial balance with a debit and no credit. The class is the first
    // digit of the account: "613200" gives '6' - '0' = 6.
    const auto ligne = [](const char* compte, const char* debit) {
        return QJsonObject{{"compte_num", compte},  {"compte_libelle", "Compte"}, {"classe", compte[0] - '0'},
                           {"total_debit", debit},  {"total_credit", "0"},        {"solde_debiteur", debit},
                           {"solde_crediteur", "0"}};
    };
    const QString intracom = u"Acquisitions intracommunautaires (cases 03, 17)"_s;
    const QString immobilisations = u"TVA sur immobilisations (case 19)"_s;
    const QString charges =
        u"Charges externes (loyer, énergie, télécommunications, location de matériel, "
        u"honoraires, frais bancaires, etc.)"_s;
    const QString salaires = u"Salaires et charges sociales"_s;
    const QString seulesVentes = u"SEULES données comptables liées aux VENTES"_s;
    // One set of books, and the headings the warning must then list as absent.
    struct Cas {
        const char* nom;
        std::optional<QJsonArray> lignes;  // none: the balance is refused
        QStringList absentes;
    };
    // A heading counts as present when an account of its kind has an amount. 613200, 627000 or
    // 622600 stand for the external charges, 641000 or 645000 for salaries, 445620 for the fixed
    // assets. A line at zero does not count: 445200 at "0" leaves the acquisitions listed, and
    // 445210 at 40.00 does not stand in for 445200. A refused balance lists all four, just as
    // books with sales and food alone do.
    const QList<Cas> cas{
        {"sales and food only",
         QJsonArray{ligne("706000", "0"), ligne("601000", "850.00")},
         {intracom, immobilisations, charges, salaires}},
        {"rent, bank fees and salaries booked",
         QJsonArray{ligne("613200", "1800.00"), ligne("627000", "12.40"), ligne("641000", "5200.00"),
                    ligne("445200", "0")},
         {intracom, immobilisations}},
        {"an import self-assessed, no acquisition within the Union",
         QJsonArray{ligne("445210", "40.00"), ligne("613200", "1800.00")},
         {intracom, immobilisations, salaires}},
        {"everything booked",
         QJsonArray{ligne("445200", "96.00"), ligne("445620", "240.00"), ligne("622600", "400.00"),
                    ligne("645000", "1900.00")},
         {}},
        {"the balance refused", std::nullopt, {intracom, immobilisations, charges, salaires}},
    };
    // The page stays open through all the cases, so the balance must be read again at each click:
    // one kept from an earlier case would give the wrong list.
    startAt({1280, 900});
    open();
    ASSERT_TRUE(test::waitUntil([&] { return pret(); }));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        backend.on("GET", "/etats-comptables/balance",
                   c.lignes ? StandInResponse::json(QJsonObject{{"id_resto", "r1"},
                                                                {"date_debut", "2025-02-01"},
                                                                {"date_fin", "2025-02-28"},
                                                                {"lignes", *c.lignes}})
                            : StandInResponse::json(QJsonObject{}, 403));
        test::click(download(u"ca3"_s));
        // The warning opens once the period's balance is read.
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        auto* texte = test::findByName<QPlainTextEdit>(topModal()->content(), u"exportCa3Texte"_s);
        ASSERT_NE(texte, nullptr);
        const QString shown = texte->toPlainText();
        for (const QString& rubrique : {intracom, immobilisations, charges, salaires}) {
            // The bullet is part of the search, so that a heading is found as an item of the list
            // and not as a mention elsewhere in the text. The comparison works both ways: absent
            // headings must be there, present ones must not.
            EXPECT_EQ(shown.contains(u"  • "_s + rubrique), c.absentes.contains(rubrique))
                << rubrique.toStdString();
        }
        // The sentence about sales alone belongs to the case where all four headings are absent.
        // With one to three absent the text still says "NE DISPOSE PAS", and with none absent it
        // says neither.
        EXPECT_EQ(shown.contains(seulesVentes), c.absentes.size() == 4);
        EXPECT_EQ(shown.contains(u"NE DISPOSE PAS"_s), !c.absentes.isEmpty());
        EXPECT_TRUE(shown.contains(u"Il NE PEUT PAS être transmis en l'état"_s));
        // Accounts with a zero balance are asked for too, and the dates are those of the chosen
        // month.
        EXPECT_EQ(query("/etats-comptables/balance"),
                  (QStringList{u"id_resto=r1"_s, u"date_debut=2025-02-01"_s, u"date_fin=2025-02-28"_s,
                               u"vue=GENERALE"_s, u"inclure_comptes_solde_zero=true"_s}));
        // The open warning is checked at phone and desktop size. Events are flushed so that the
        // layout has followed the resize, and ending on 1280 by 900 gives the next case the
        // starting size back.
        for (const QSize taille : {QSize(390, 844), QSize(1280, 900)}) {
            w()->resize(taille);
            test::flushEvents();
            EXPECT_TRUE(test::expectNothingClipped(w()));
        }
        ASSERT_TRUE(test::clickText(w(), u"Annuler"_s));
        // The modal must be gone before the next case, whose wait for an open modal would
        // otherwise end at once on this one and read its old text.
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    }
    EXPECT_TRUE(backend.requests("GET", "/comptabilite/export-ca3-partial").isEmpty());
}

TEST_F(ExportComptaPageTest, TheWholeYearAsksByItsIdAndOffersAFecItCannotOpenForSaving) {
    exercicesCivils();
    os->setTemporaryFolder(dossier.path());
    // The name from the server carries folder parts. Further down, just its last part may be
    // suggested to the user.
    backend.on("GET", "/fec/summary",
               StandInResponse::json(test::fecSummaryJson(u"../../812345678FEC20251231.fec"_s)));
    backend.on("GET", "/fec/export", StandInResponse::bytes("JournalCode|JournalLib\n"));
    startAt({1280, 900});
    auto* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return pret(); }));
    // "EXERCICE" is the list's value for the whole fiscal year; months have values such as
    // "2025-01".
    pick(u"exportPeriode"_s, u"EXERCICE"_s);
    // Waits for the new query and not for pret(), because February's summary has already been
    // shown and could satisfy that straight away.
    ASSERT_TRUE(test::waitUntil([&] { return query("/fec/summary").contains(u"id_exercice=e2025"_s); }));
    EXPECT_EQ(query("/fec/summary"), (QStringList{u"id_resto=r1"_s, u"id_exercice=e2025"_s}));
    ASSERT_TRUE(test::waitForText(w(), u"du 01/01/2025 au 31/12/2025"_s));
    EXPECT_EQ(page->selection().periode, u"EXERCICE"_s);
    // Only the FEC downloads; the others go month by month, and so does the pack.
    EXPECT_NE(download(u"fec"_s), nullptr);
    for (const QString& cle : {u"journalVentes"_s, u"journalAchats"_s, u"recapTva"_s, u"ca3"_s}) {
        EXPECT_EQ(download(cle), nullptr) << cle.toStdString();
    }
    // Each of the four exports without a button says "Par mois" instead.
    EXPECT_EQ(test::findAllByText(w(), u"Par mois"_s).size(), 4);
    auto* pack = test::findByName<QPushButton>(w(), u"exportPack"_s);
    ASSERT_NE(pack, nullptr);
    // The pack's button stays in view but disabled, and its tooltip tells the user what to choose.
    EXPECT_FALSE(pack->isEnabled());
    EXPECT_EQ(pack->toolTip(),
              u"Le pack comptable se prépare mois par mois : choisissez un mois dans PÉRIODE."_s);
    test::saveSnapshot(w(), u"exports_exercice"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // A ".fec" is not opened: the user is told so and offered to save it under its base name; the
    // success names where it went.
    const QString chemin = dossier.filePath(u"fec.fec"_s);
    // The path has to be queued before the click, as it is the recorder's answer to the save
    // dialog.
    os->queueSavePath(chemin);
    test::click(download(u"fec"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Export FEC | Enregistré dans "_s + QDir::toNativeSeparators(chemin));
    })) << toasts().join(u'\n').toStdString();
    EXPECT_TRUE(toasts().contains(
        u"Aucune application n'a ouvert le fichier | Choisissez où enregistrer « 812345678FEC20251231.fec »."_s));
    // Saving replaces the usual success: the user sees where the file went, not that it was
    // generated.
    EXPECT_FALSE(toasts().contains(u"Export FEC | Le fichier FEC a été généré."_s));
    EXPECT_EQ(query("/fec/export"), (QStringList{u"id_resto=r1"_s, u"id_exercice=e2025"_s}));
    // For a ".fec" the opening is not even tried, unlike the pack below, whose failed attempt is
    // recorded.
    EXPECT_TRUE(opened().isEmpty());
    ASSERT_TRUE(os->lastSaveOptions().has_value());
    EXPECT_EQ(os->lastSaveOptions()->suggestedName, u"812345678FEC20251231.fec"_s);
    // The bytes are written unchanged at the path the user chose, fec.fec, and not under the
    // suggested name.
    QFile ecrit(chemin);
    ASSERT_TRUE(ecrit.open(QIODevice::ReadOnly));
    EXPECT_EQ(ecrit.readAll(), QByteArray("JournalCode|JournalLib\n"));

    // Another fiscal year comes back to its whole year.
    pick(u"exportPeriode"_s, u"2025-01"_s);
    // Going back to a month first is what gives the last check its meaning: without it the period
    // would still be EXERCICE from before, whether or not the change of year resets it.
    ASSERT_TRUE(test::waitUntil([&] { return page->selection().periode == u"2025-01"_s; }));
    pick(u"exportExercice"_s, u"e2024"_s);
    ASSERT_TRUE(test::waitUntil([&] { return query("/fec/summary").contains(u"id_exercice=e2024"_s); }));
    EXPECT_EQ(page->selection().periode, u"EXERCICE"_s);
}

TEST_F(ExportComptaPageTest, APackNeitherOpenedNorSavedSaysSoWithItsButtonBack) {
    exercicesCivils();
    os->setTemporaryFolder(dossier.path());
    // Opening fails and no save path is queued, so the pack ends up neither opened nor saved.
    os->setOpenSucceeds(false);
    backend.on("GET", "/fec/summary", StandInResponse::json(test::fecSummaryJson()));
    // The answer is held back so that the state during the download can be checked before the
    // bytes arrive.
    backend.on("GET", "/pack-comptable/download", StandInResponse::bytes("PK\x03\x04").heldUntilReleased());
    startAt({1280, 900});
    auto* page = open();
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QPushButton>(w(), u"exportPack"_s) != nullptr; }));
    // Looks the button up again at each use, so the checks read the one now on the page even if it
    // was rebuilt in between.
    const auto pack = [this] { return test::findByName<QPushButton>(w(), u"exportPack"_s); };
    ASSERT_TRUE(pack()->isEnabled());
    test::click(pack());
    // From here the request has reached the back-end and is waiting, so the page must show the
    // pack as in progress and refuse a second click.
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_TRUE(page->packEnCours());
    EXPECT_FALSE(pack()->isEnabled());
    EXPECT_EQ(pack()->text(), u"Génération…"_s);
    EXPECT_EQ(query("/pack-comptable/download"), (QStringList{u"id_resto=r1"_s, u"mois=2025-02"_s}));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return !page->packEnCours(); }));
    EXPECT_TRUE(pack()->isEnabled());
    EXPECT_EQ(pack()->text(), u"Pack comptable"_s);
    // The attempt to open is recorded although it failed, under the name built from the month.
    EXPECT_EQ(opened(), QStringList{u"pack-comptable-2025-02.zip"_s});
    // The whole list is compared: first the offer to save, then the outcome, and nothing else. No
    // success may appear.
    EXPECT_EQ(toasts(), (QStringList{u"Aucune application n'a ouvert le fichier | Choisissez où enregistrer "
                                     "« pack-comptable-2025-02.zip »."_s,
                                     u"Pack comptable | Le fichier n'a été ni ouvert ni enregistré."_s}));

    // Saved this time: the success names where it went.
    os->queueSavePath(dossier.filePath(u"pack.zip"_s));
    // Registered again without the hold, or the next download would wait for a release that does
    // not come.
    backend.on("GET", "/pack-comptable/download", StandInResponse::bytes("PK\x03\x04"));
    test::click(pack());
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Pack comptable | Enregistré dans "_s +
                                 QDir::toNativeSeparators(dossier.filePath(u"pack.zip"_s)));
    }));
    // Opened: the month's success.
    os->setOpenSucceeds(true);
    test::click(pack());
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Pack comptable | Le pack comptable de la période Février 2025 a été généré."_s);
    }));
}

TEST_F(ExportComptaPageTest, NoSuccessIsShownForAFileNobodyReceived) {
    exercicesCivils();
    os->setTemporaryFolder(dossier.path());
    backend.on("GET", "/fec/summary", StandInResponse::json(test::fecSummaryJson()));
    backend.on("GET", "/fec/export", StandInResponse::bytes("JournalCode|JournalLib\n", "text/plain"));
    backend.on("GET", "/comptabilite/export-recap-tva",
               StandInResponse::bytes("Période;Nature\n", "text/csv"));
    backend.on("GET", "/pack-comptable/download", StandInResponse::bytes("PK\x03\x04", "application/zip"));
    startAt({1280, 900});
    open();
    ASSERT_TRUE(test::waitUntil([&] { return pret(); }));
    // One download: the button to press, the title and success text of its toasts, how the opening
    // ends, and whether the save dialog gives a path.
    struct Cas {
        const char* nom;
        const char* bouton;
        const char* titre;
        const char* succes;
        OpenFileResult ouverture;
        bool enregistre;
    };
    // Failed and TimedOut are each paired with a saved file and with a closed dialog, spread over
    // the FEC, the recap and the pack. The last case is the one where the plain success is due.
    const std::array<Cas, 6> cas{{
        {"the FEC, the opener failing, the dialog closed", "exportTelecharger-fec", "Export FEC",
         "Le fichier FEC a été généré.", OpenFileResult::Failed, false},
        {"the FEC, the opener not answering, saved", "exportTelecharger-fec", "Export FEC",
         "Le fichier FEC a été généré.", OpenFileResult::TimedOut, true},
        {"the recap, the opener not answering, the dialog closed", "exportTelecharger-recapTva", "Récap TVA",
         "Le récapitulatif TVA a été généré.", OpenFileResult::TimedOut, false},
        {"the pack, the opener failing, saved", "exportPack", "Pack comptable",
         "Le pack comptable de la période Février 2025 a été généré.", OpenFileResult::Failed, true},
        {"the pack, the opener not answering, the dialog closed", "exportPack", "Pack comptable",
         "Le pack comptable de la période Février 2025 a été généré.", OpenFileResult::TimedOut, false},
        {"the FEC opened", "exportTelecharger-fec", "Export FEC", "Le fichier FEC a été généré.",
         OpenFileResult::Opened, false},
    }};
    for (size_t i = 0; i < cas.size(); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(c.nom);
        os->setLaunchResult(c.ouverture);
        // Each case has its own path, so the check that the file exists cannot be met by a copy
        // from an earlier case.
        const QString cible = dossier.filePath(u"copie-%1"_s.arg(i));
        // An answer is queued just when a dialog is expected. An empty one stands for a dialog
        // closed without a choice; when the file opens, no dialog comes to use it up.
        if (c.ouverture != OpenFileResult::Opened) {
            os->queueSavePath(c.enregistre ? std::optional(cible) : std::nullopt);
        }
        // Toasts add up over the cases and several share a title, so the count taken here
        // separates the new ones from the old.
        const qsizetype avant = toasts().size();
        // QPointer turns null if the page deletes the button during the wait below, which then
        // goes on to fail cleanly instead of reading a deleted object.
        const QPointer bouton = test::findByName<QPushButton>(w(), QString::fromUtf8(c.bouton));
        ASSERT_NE(bouton, nullptr);
        // The previous case may still be finishing, and a click on a disabled button would do
        // nothing.
        ASSERT_TRUE(test::waitUntil([&] { return bouton && bouton->isEnabled(); }));
        test::click(bouton);
        const QString titre = QString::fromUtf8(c.titre);
        // The notice about the opening has a title of its own, so waiting for this case's title
        // stops at the outcome and not at that first notice.
        ASSERT_TRUE(test::waitUntil([&] {
            const QStringList vus = toasts().mid(avant);
            return std::any_of(vus.begin(), vus.end(), [&](const QString& t) { return t.startsWith(titre); });
        })) << toasts().join(u'\n').toStdString();
        const QStringList vus = toasts().mid(avant);
        const QString succes = titre + u" | "_s + QString::fromUtf8(c.succes);
        // An opened file gives its success and no other toast, so the checks on saving do not
        // apply.
        if (c.ouverture == OpenFileResult::Opened) {
            EXPECT_EQ(vus, QStringList{succes});
            continue;
        }
        // Told first that nothing opened it, then where it went, or that it went nowhere.
        ASSERT_FALSE(vus.isEmpty());
        // A time-out and a failure are worded differently: in the first case the opener did not
        // answer in time, in the second nothing opened the file.
        EXPECT_TRUE(vus.first().startsWith(c.ouverture == OpenFileResult::TimedOut
                                               ? u"Le fichier ne s'est pas ouvert à temps | "_s
                                               : u"Aucune application n'a ouvert le fichier | "_s))
            << vus.first().toStdString();
        EXPECT_FALSE(vus.contains(succes));
        // The outcome comes last: the chosen path when saved, otherwise the statement that the
        // file was neither opened nor saved.
        EXPECT_EQ(vus.last(),
                  c.enregistre ? QString(titre + u" | Enregistré dans "_s + QDir::toNativeSeparators(cible))
                               : QString(titre + u" | Le fichier n'a été ni ouvert ni enregistré."_s));
        EXPECT_EQ(QFile::exists(cible), c.enregistre);
    }
    os->setLaunchResult(std::nullopt);
}

TEST_F(ExportComptaPageTest, WithoutUsableFiscalYearsTheTwelveMonthsAreOffered) {
    // Two ways to end up without a fiscal year: the server refuses the list, or it sends one whose
    // start date has slashes, 2025/01/01, where the other fixtures use 2025-01-01.
    const struct {
        const char* name;
        StandInResponse reponse;
    } cases[] = {
        {"refused", StandInResponse::json(test::exportErrorJson(u"FORBIDDEN"_s), 403)},
        {"unreadable dates",
         StandInResponse::json(QJsonArray{test::fecExerciceJson(u"e"_s, u"2025/01/01"_s, u"2025-12-31"_s)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/fec/exercices", c.reponse);
        backend.on("GET", "/fec/summary", StandInResponse::json(test::fecSummaryJson()));
        startAt({390, 844});
        auto* page = open();
        ASSERT_TRUE(test::waitUntil([&] { return pret(); }));
        // With no usable fiscal year its list is left out altogether, not shown empty.
        EXPECT_EQ(test::findByName<QComboBox>(w(), u"exportExercice"_s), nullptr);
        auto* periodes = test::findByName<QComboBox>(w(), u"exportPeriode"_s);
        ASSERT_NE(periodes, nullptr);
        // The count is exact: twelve months and no entry for a whole year, which would need a
        // fiscal year's id.
        EXPECT_EQ(periodes->count(), 12);
        EXPECT_EQ(periodes->currentText(), u"Février 2025"_s);
        // The default month is the same as with fiscal years, and the summary is asked by its
        // dates.
        EXPECT_EQ(query("/fec/summary"),
                  (QStringList{u"id_resto=r1"_s, u"date_debut=2025-02-01"_s, u"date_fin=2025-02-28"_s}));
        EXPECT_FALSE(page->selection().exercice.has_value());
        // The failure of the fiscal years stays silent, since the page can still be used month by
        // month.
        EXPECT_TRUE(toasts().isEmpty());
        EXPECT_TRUE(test::expectNothingClipped(w()));
        // Ends this start of the screen, so that the next case begins with a new page and its own
        // answer.
        stop();
    }
}

TEST_F(ExportComptaPageTest, ASummaryFailureShowsItsViewAndOneToastAndRetries) {
    exercicesCivils();
    backend.on("GET", "/fec/summary",
               StandInResponse::json(test::exportErrorJson(u"EXERCICE_INTROUVABLE"_s), 404));
    startAt({1280, 900});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Export indisponible"_s));
    // The view tells that the export is unavailable, while the toast gives the reason drawn from
    // EXERCICE_INTROUVABLE.
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Export comptable | Établissement ou exercice comptable introuvable."_s);
    }));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Exactly one toast: a rebuild of the page must not announce the same failure again.
    EXPECT_EQ(toasts().size(), 1);
    // The good answer must be in place before the click, or the retry would meet the 404 again.
    backend.on("GET", "/fec/summary", StandInResponse::json(test::fecSummaryJson()));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return pret(); }));
}

TEST_F(ExportComptaPageTest, AnEmployeeWithoutVatRightsSeesNoPackAndALockedCa3) {
    exercicesCivils();
    backend.on("GET", "/fec/summary", StandInResponse::json(test::fecSummaryJson()));
    startAt({390, 844}, {PermissionCode::fecExport}, UserRole::caissier);
    open();
    ASSERT_TRUE(test::waitUntil([&] { return pret(); }));
    // Without ca3Read the CA3 row stays in view with this text in place of its button, while the
    // pack's button is not there at all.
    EXPECT_TRUE(test::waitForText(w(), u"Non autorisé"_s));
    EXPECT_EQ(download(u"ca3"_s), nullptr);
    EXPECT_EQ(test::findByName<QPushButton>(w(), u"exportPack"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    stop();

    // The back-end keeps its requests across stop and startAt, so the count is taken here and
    // compared at the end.
    const auto avant = backend.requests("GET", "/fec/exercices").size();
    // The role falls back to patron here, and still ca3Read without fecExport does not open the
    // page.
    startAt({390, 844}, {PermissionCode::ca3Read});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Accès non autorisé"_s));
    // An unchanged count shows that the page is refused before it asks for the fiscal years.
    EXPECT_EQ(backend.requests("GET", "/fec/exercices").size(), avant);
}

}  // namespace
}  // namespace tavik::comptabilite
