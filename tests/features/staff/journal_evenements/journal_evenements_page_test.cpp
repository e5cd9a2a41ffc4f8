// The event journal page over the stand-in back-end: what shows while the rights load or lack,
// the rows and their badges, paging 51 then 3 events, an emptied page, the filters, the export
// (opened, offered for saving, refused) and the detail sheet with its object's history.

#include "features/staff/comptabilite/journal/pages/journal_evenements_page.h"
#include "features/staff/comptabilite/journal/state/journal_filtre_state.h"
#include "features/staff/comptabilite/journal/widgets/journal_evenement_detail_sheet.h"
#include "features/staff/comptabilite/journal/widgets/journal_evenement_row.h"
#include "features/staff/comptabilite/journal/widgets/journal_type_picker_sheet.h"

#include "platform/async/launch.h"
#include "platform/async/one_shot.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/comptabilite/journal_fixtures.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>

#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

const QString kJournalPageListe = u"/jef/events/by-resto/r1"_s;
const QDateTime kJournalPageNow = QDateTime(QDate(2026, 12, 15), QTime(13, 30, 5), Qt::UTC);

// Rights that come only once `over` is resolved, when the test has seen the page without them.
class JournalPagePermissionsEnAttente : public CurrentPermissionsNotifier {
  public:
    explicit JournalPagePermissionsEnAttente(OneShot<bool> over) : over_(std::move(over)) {}
    QCoro::Task<PermissionSet> build(Ref&) override {
        const OneShot<bool> over = over_;
        co_await over;
        co_return PermissionSet{};
    }

  private:
    OneShot<bool> over_;
};

class JournalEvenementsPageTest : public test::StaffScreenTest {
  protected:
    void serveUsers() {
        backend.on(
            "GET", "/users/by-resto/r1",
            StandInResponse::json(QJsonArray{test::journalUserJson(u"u-lea"_s, u"Léa"_s, u"Martin"_s),
                                             test::journalUserJson(u"u-paul"_s, u"Paul"_s, u"Durand"_s)}));
    }
    // 51 events on the first page (the second a NOTICE, the third a WARNING), 3 on the second,
    // none further.
    void serveJournal() {
        serveUsers();
        backend.on("GET", kJournalPageListe, [](const test::RecordedRequest& request) {
            const int offset = request.queryItem(u"offset"_s).toInt();
            if (offset == 0) {
                QJsonArray page = test::journalPageJson(51);
                page[1] = test::journalEvenementJson(u"ev2"_s, u"CAISSE_DRAWER_OPENED"_s, u"NOTICE"_s, 1);
                QJsonObject sansMessage = test::journalEvenementJson(u"ev3"_s, u"CAISSE_ECART_DETECTE"_s,
                                                                     u"WARNING"_s, 2, QString());
                sansMessage.remove(u"message"_s);
                page[2] = sansMessage;
                return StandInResponse::json(page);
            }
            return StandInResponse::json(offset == 50 ? test::journalPageJson(3, 51) : QJsonArray{});
        });
    }
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    QTemporaryDir dossier;

    JournalEvenementsPage* open(PermissionSet permissions = {PermissionCode::jefRead,
                                                             PermissionCode::jefExport},
                                QSize size = {1280, 900}) {
        os->setTemporaryFolder(dossier.path());
        start(permissions, size, kJournalPageNow,
              {osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))});
        return place(new JournalEvenementsPage(scope()));
    }
    QList<JournalEvenementRow*> rows() {
        QList<JournalEvenementRow*> shown;
        for (auto* row : w()->findChildren<JournalEvenementRow*>()) {
            if (row->isVisible()) {
                shown << row;
            }
        }
        return shown;
    }
    QString pagingText() {
        auto* label = w()->findChild<QLabel*>(u"journalPaginationTexte"_s);
        return label && label->isVisible() ? label->text() : QString();
    }
    QWidget* visibleNamed(const QString& name) {
        for (auto* widget : w()->findChildren<QWidget*>(name)) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    QString lastQuery(const QString& path) {
        return backend.lastRequest("GET", path)->query.query(QUrl::FullyDecoded);
    }
    JournalFiltreNotifier& filtre() { return scope().notifier(journalFiltreProvider); }
};

TEST_F(JournalEvenementsPageTest, WhileTheRightsLoadASpinnerShowsWithTheExportButton) {
    session.clock->setNow(kJournalPageNow);
    const OneShot<bool> over;
    container = std::make_unique<ProviderContainer>(
        session.overrides(backend, u"r1"_s, {currentPermissionsProvider.overrideWith([over] {
                              return std::make_shared<JournalPagePermissionsEnAttente>(over);
                          })}));
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(1280, 800);
    provideScope(window.get(), container->scope());
    window->show();
    place(new JournalEvenementsPage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return visibleNamed(u"journalChargement"_s) != nullptr; }));
    EXPECT_TRUE(test::findByText<QPushButton>(w(), u"Exporter"_s));
    EXPECT_FALSE(test::findByText<QLabel>(w(), u"Accès non autorisé"_s));
    EXPECT_EQ(backend.count("GET", "/jef/events/by-resto/*"), 0);
    test::expectNothingClipped(w());
    stop();
    over.resolve(true);
}

TEST_F(JournalEvenementsPageTest, ExportWithoutReadShowsTheDenialUnderTheExport) {
    open({PermissionCode::jefExport});
    ASSERT_TRUE(test::waitForText(w(), u"Accès non autorisé"_s));
    EXPECT_TRUE(test::findByText<QLabel>(
        w(),
        u"Vous n'avez pas l'autorisation de consulter le journal des évènements de cet établissement."_s));
    EXPECT_TRUE(test::findByText<QPushButton>(w(), u"Exporter"_s));
    EXPECT_EQ(backend.count("GET", "/jef/events/by-resto/*"), 0);
    test::expectNothingClipped(w());

    stop();
    open({PermissionCode::jefRead});
    serveJournal();
    ASSERT_TRUE(test::waitUntil([&] { return !rows().isEmpty(); }));
    EXPECT_FALSE(test::findByText<QPushButton>(w(), u"Exporter"_s));
}

TEST_F(JournalEvenementsPageTest, FiftyOneEventsShowFiftyThenTheSecondPageShowsThree) {
    serveJournal();
    open();
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 50; })) << rows().size();
    EXPECT_EQ(lastQuery(kJournalPageListe), u"limit=51&offset=0"_s);
    EXPECT_EQ(pagingText(), u"Évènements 1 à 50"_s);
    auto* precedente = visibleNamed(u"journalPagePrecedente"_s);
    auto* suivante = visibleNamed(u"journalPageSuivante"_s);
    ASSERT_TRUE(precedente && suivante);
    EXPECT_FALSE(precedente->isEnabled());
    EXPECT_TRUE(suivante->isEnabled());

    // Levels: none for INFO, amber for NOTICE, red for WARNING; two lines without a message.
    const auto badgeOf = [](JournalEvenementRow* row) {
        return row->findChild<KitBadge*>(u"journalBadgeNiveau"_s);
    };
    EXPECT_FALSE(badgeOf(rows()[0])->isVisible());
    EXPECT_EQ(badgeOf(rows()[1])->text(), u"Point de vigilance"_s);
    EXPECT_TRUE(badgeOf(rows()[1])->isVisible());
    EXPECT_FALSE(badgeOf(rows()[1])->property("anomalie").toBool());
    EXPECT_EQ(badgeOf(rows()[2])->text(), u"Anomalie"_s);
    EXPECT_TRUE(badgeOf(rows()[2])->property("anomalie").toBool());
    EXPECT_FALSE(rows()[2]->findChild<QWidget*>(u"journalRowMessage"_s));
    EXPECT_TRUE(rows()[0]->findChild<QWidget*>(u"journalRowMessage"_s));
    EXPECT_TRUE(test::findByText<QLabel>(rows()[0], u"Ticket d'addition · Léa Martin"_s));
    EXPECT_TRUE(test::findByText<QLabel>(rows()[2], u"Ticket d'addition · Système"_s));
    EXPECT_FALSE(test::findByText<QPushButton>(w(), u"Effacer les filtres"_s));
    test::saveSnapshot(w(), u"journal_evenements_page"_s);
    test::expectNothingClipped(w());

    // The guard's widths rebuild the rows: the button is found again.
    test::click(visibleNamed(u"journalPageSuivante"_s));
    ASSERT_TRUE(test::waitUntil([&] { return pagingText() == u"Évènements 51 à 53"_s; }))
        << pagingText().toStdString();
    EXPECT_EQ(rows().size(), 3);
    EXPECT_FALSE(visibleNamed(u"journalPageSuivante"_s)->isEnabled());
    EXPECT_TRUE(visibleNamed(u"journalPagePrecedente"_s)->isEnabled());
    // Only the page differs: nothing to clear.
    EXPECT_FALSE(test::findByText<QPushButton>(w(), u"Effacer les filtres"_s));
}

TEST_F(JournalEvenementsPageTest, AnEmptiedPageOffersTheFirstPage) {
    serveJournal();
    open({PermissionCode::jefRead, PermissionCode::jefExport}, {390, 844});
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 50; }));
    filtre().pageSuivante(51);
    filtre().pageSuivante(51);
    ASSERT_TRUE(test::waitForText(w(), u"Cette page est vide"_s));
    EXPECT_EQ(pagingText(), u"Aucun évènement sur cette page"_s);
    EXPECT_TRUE(visibleNamed(u"journalPagePrecedente"_s)->isEnabled());
    EXPECT_FALSE(visibleNamed(u"journalPageSuivante"_s)->isEnabled());
    test::expectNothingClipped(w());
    test::clickText(w(), u"Revenir à la première page"_s);
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 50; }));
    EXPECT_EQ(scope().read(journalFiltreProvider).offset, 0);
}

TEST_F(JournalEvenementsPageTest, LevelMenuAndTypePickerFilterAndClearingGoesBackToEverything) {
    serveJournal();
    open();
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 50; }));
    test::click(test::findByName<QWidget>(w(), u"journalFiltreNiveau"_s));
    // The level is picked in the menu, not on a row's badge that shows the same words.
    QWidget* menu = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        menu = test::findByName<QWidget>(w(), u"popoverItems"_s);
        return menu && menu->isVisible();
    }));
    test::clickText(menu, u"Point de vigilance"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        return lastQuery(kJournalPageListe) == u"niveau=NOTICE&limit=51&offset=0"_s;
    })) << lastQuery(kJournalPageListe).toStdString();
    ASSERT_TRUE(test::waitForText(w(), u"Effacer les filtres"_s));

    test::click(test::findByName<QWidget>(w(), u"journalFiltreType"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    const QPointer picker = qobject_cast<JournalTypePickerSheet*>(topModal()->content());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(test::waitForAnimations(w()));
    // The picker opens to be searched: what the person types at once lands in its search.
    ASSERT_TRUE(
        test::waitUntil([&] { return picker && QApplication::focusWidget() == picker->recherche(); }));
    QTest::keyClicks(QApplication::focusWidget(), u"stripe"_s);
    ASSERT_TRUE(test::waitForText(picker, u"Virement Stripe incohérent"_s));
    test::clickText(picker, u"Virement Stripe incohérent"_s);
    test::clickText(picker, u"Appliquer"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        return lastQuery(kJournalPageListe) ==
               u"type=STRIPE_PAYOUT_INCOHERENT&niveau=NOTICE&limit=51&offset=0"_s;
    })) << lastQuery(kJournalPageListe).toStdString();
    test::clickText(w(), u"Effacer les filtres"_s);
    ASSERT_TRUE(test::waitUntil([&] { return lastQuery(kJournalPageListe) == u"limit=51&offset=0"_s; }));
    EXPECT_EQ(scope().read(journalFiltreProvider), JournalFiltreState{});
}

TEST_F(JournalEvenementsPageTest, AFilterChangeGivesTheRowsTheNewEventsAsAFreshListShowsThem) {
    serveUsers();
    const QJsonArray tous = test::journalPageJson(51);
    backend.on("GET", kJournalPageListe, [tous](const test::RecordedRequest& request) {
        if (request.queryItem(u"niveau"_s) != u"NOTICE"_s) {
            return StandInResponse::json(tous);
        }
        // A notice without message, an event of the whole list unchanged, then a warning.
        QJsonObject sansMessage =
            test::journalEvenementJson(u"n1"_s, u"CAISSE_DRAWER_OPENED"_s, u"NOTICE"_s, 80, u"u-lea"_s);
        sansMessage.remove(u"message"_s);
        return StandInResponse::json(QJsonArray{
            sansMessage, tous.at(1),
            test::journalEvenementJson(u"n2"_s, u"CAISSE_ECART_DETECTE"_s, u"WARNING"_s, 81, u"u-paul"_s)});
    });
    JournalEvenementsPage* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 50; }));
    const QList<JournalEvenementRow*> avant = rows();
    const QPointer<JournalEvenementRow> gardee = avant.at(1);
    ASSERT_EQ(gardee->evenement().id, u"ev2"_s);

    test::click(test::findByName<QWidget>(w(), u"journalFiltreNiveau"_s));
    // The level is picked in the menu, not on a row's badge that shows the same words.
    QWidget* menu = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        menu = test::findByName<QWidget>(w(), u"popoverItems"_s);
        return menu && menu->isVisible();
    }));
    test::clickText(menu, u"Point de vigilance"_s);
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 3; }));
    test::flushEvents();
    QList<JournalEvenementRow*> apres = rows();
    std::sort(apres.begin(), apres.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    ASSERT_EQ(apres.size(), 3);
    EXPECT_EQ(apres.at(0)->evenement().id, u"n1"_s);
    EXPECT_EQ(apres.at(1), gardee) << "the event still listed keeps its row";
    EXPECT_EQ(apres.at(2)->evenement().id, u"n2"_s);
    for (JournalEvenementRow* row : apres) {
        EXPECT_TRUE(avant.contains(row)) << "rows of the list before show the new events";
    }
    EXPECT_EQ(test::findByText(apres.at(0), u"Ticket T-ev1"_s), nullptr);
    EXPECT_NE(test::findByText(apres.at(2), u"Ticket T-n2"_s), nullptr);
    auto* bloc = test::findByName<QWidget>(w(), u"journalListeBloc"_s);
    ASSERT_NE(bloc, nullptr);
    const QImage suivie = bloc->grab().toImage();
    // Tapped, a row that took a new event opens that event.
    test::click(apres.at(2));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_TRUE(test::waitForAnimations(w()));
    EXPECT_TRUE(test::shownTexts(topModal()).join(u" | "_s).contains(u"Ticket T-n2"_s))
        << test::shownTexts(topModal()).join(u" | "_s).toStdString();

    // A page opened on the same filter builds its rows for these events.
    delete page;
    test::flushEvents();
    place(new JournalEvenementsPage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 3; }));
    test::flushEvents();
    auto* neuf = test::findByName<QWidget>(w(), u"journalListeBloc"_s);
    ASSERT_NE(neuf, nullptr);
    EXPECT_EQ(neuf->grab().toImage(), suivie);
}

TEST_F(JournalEvenementsPageTest, ThePickerSearchesLabelsCodesAndCategoriesAndKeepsItsSelection) {
    serveJournal();
    open();
    std::optional<std::optional<QString>> choisi;
    const auto ouvrir = [&](std::optional<QString> courant) {
        choisi.reset();
        launch(w(), [&, courant]() -> QCoro::Task<> {
            auto picking = showJournalTypePicker(w(), courant);
            choisi = co_await picking;
        });
        EXPECT_TRUE(test::waitUntil([&] { return topModal() != nullptr && !topModal()->isClosing(); }));
        EXPECT_TRUE(test::waitForAnimations(w()));
        return qobject_cast<JournalTypePickerSheet*>(topModal()->content());
    };
    const auto lignes = [](QWidget* sheet) {
        QStringList codes;
        for (auto* row : sheet->findChildren<QWidget*>(u"journalLigneType"_s)) {
            if (!row->isHidden() && row->parentWidget() && !row->parentWidget()->isHidden()) {
                codes << row->property("code").toString();
            }
        }
        return codes;
    };

    QPointer picker = ouvrir(std::nullopt);
    ASSERT_TRUE(picker);
    EXPECT_TRUE(test::waitUntil([&] { return lignes(picker).size() == 79; })) << lignes(picker).size();
    test::saveSnapshot(w(), u"journal_type_picker"_s);
    test::expectNothingClipped(w());
    test::replaceText(picker->recherche(), u"stripe"_s);
    EXPECT_TRUE(test::waitUntil([&] {
        return lignes(picker) == QStringList{QString(), u"STRIPE_PAYOUT_INCOHERENT"_s};
    })) << lignes(picker).join(u',').toStdString();
    test::replaceText(picker->recherche(), u"zzz"_s);
    ASSERT_TRUE(test::waitForText(picker, u"Aucun évènement ne correspond à cette recherche."_s));
    EXPECT_FALSE(test::findByText<QLabel>(picker, u"Tous les évènements"_s));
    test::replaceText(picker->recherche(), u"réservations"_s);
    EXPECT_TRUE(test::waitUntil([&] { return lignes(picker).size() == 17; })) << lignes(picker).size();
    test::clickText(picker, u"Appliquer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return choisi.has_value(); }));
    EXPECT_EQ(*choisi, std::optional<QString>(u""_s));

    picker = ouvrir(u"FEC_EXPORTED"_s);
    test::replaceText(picker->recherche(), u"caisse"_s);
    test::clickText(picker, u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return choisi.has_value(); }));
    EXPECT_EQ(*choisi, std::nullopt);

    // A selected type hidden by the search is still what "Appliquer" gives.
    picker = ouvrir(u"FEC_EXPORTED"_s);
    test::replaceText(picker->recherche(), u"caisse"_s);
    test::clickText(picker, u"Appliquer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return choisi.has_value(); }));
    EXPECT_EQ(*choisi, std::optional<QString>(u"FEC_EXPORTED"_s));
}

TEST_F(JournalEvenementsPageTest, ExportsOpenOrOfferForSavingAndRefusalsSayWhy) {
    serveJournal();
    backend.on("GET", "/jef/export", [](const test::RecordedRequest& request) {
        return request.queryItem(u"format"_s) == u"csv"_s ? StandInResponse::bytes("id;type\r\n", "text/csv")
                                                          : StandInResponse::bytes("[]", "application/json");
    });
    open();
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 50; }));
    const QPointer page = w()->findChild<JournalEvenementsPage*>();

    test::runTask(page->exportAs(u"csv"_s));
    EXPECT_EQ(lastQuery(u"/jef/export"_s), u"id_resto=r1&format=csv"_s);
    const QString csvName =
        u"journal-evenements_"_s + kJournalPageNow.toLocalTime().toString(u"yyyyMMddHHmmss"_s) + u".csv"_s;
    ASSERT_FALSE(os->calls().isEmpty());
    EXPECT_EQ(os->calls().last().name, u"openFile"_s);
    EXPECT_TRUE(os->calls().last().arguments.value(0).endsWith(csvName))
        << os->calls().last().arguments.value(0).toStdString();
    EXPECT_TRUE(toasts().contains(u"Journal des évènements | Le fichier d'export a été généré."_s))
        << toasts().join(u" / "_s).toStdString();

    // A JSON file is not opened: the user is told and offered to save it; a cancelled dialog adds
    // nothing more.
    const qsizetype toastsAvant = toasts().size();
    os->clearCalls();
    test::runTask(page->exportAs(u"json"_s));
    EXPECT_EQ(os->callNames(), QStringList{u"pickSaveFile"_s});
    EXPECT_EQ(toasts().size(), toastsAvant + 1);
    EXPECT_TRUE(toasts().last().startsWith(u"Aucune application n'a ouvert le fichier | "_s));
    const QString cible = QDir(dossier.path()).filePath(u"journal.json"_s);
    os->queueSavePath(cible);
    test::runTask(page->exportAs(u"json"_s));
    QFile ecrit(cible);
    ASSERT_TRUE(ecrit.open(QIODevice::ReadOnly));
    EXPECT_EQ(ecrit.readAll(), QByteArray("[]"));
    EXPECT_EQ(toasts().size(), toastsAvant + 3);
    EXPECT_TRUE(page->findChild<QPushButton*>(u"journalExport"_s)->isVisible());

    // Criteria go with the export; a refusal says why and gives the button back.
    filtre().setNiveau(u"WARNING"_s);
    backend.on("GET", "/jef/export", StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403));
    test::runTask(page->exportAs(u"csv"_s));
    EXPECT_EQ(lastQuery(u"/jef/export"_s), u"id_resto=r1&format=csv&niveau=WARNING"_s);
    EXPECT_TRUE(toasts().contains(
        u"Journal des évènements | Vous n'avez pas l'autorisation d'exporter le journal des évènements."_s))
        << toasts().join(u" / "_s).toStdString();
    EXPECT_TRUE(page->findChild<QPushButton*>(u"journalExport"_s)->isVisible());
    EXPECT_FALSE(page->exportEnCours());
}

TEST_F(JournalEvenementsPageTest, TheDetailTellsTheEventAndLoadsItsObjectsHistoryOnRequest) {
    serveJournal();
    QJsonObject avecContexte = test::journalEvenementJson(u"ev1"_s);
    avecContexte.insert(u"context"_s, QJsonObject{{"montant_ttc", 12.5},
                                                  {"id_ticket", "T-42"},
                                                  {"note", QJsonValue::Null},
                                                  {"moyens", QJsonArray{"CB", 2}}});
    backend.on("GET", kJournalPageListe,
               StandInResponse::json(QJsonArray{avecContexte, test::journalEvenementJson(u"ev2"_s)}));
    backend.on("GET", "/jef/events/by-entity/r1/TICKET_ADDITION/ticket-ev1",
               StandInResponse::json(
                   QJsonArray{test::journalEvenementJson(u"ev0"_s, u"COMMANDE_TRANSFEREE"_s), avecContexte}));
    backend.on("GET", "/jef/events/by-entity/r1/TICKET_ADDITION/ticket-ev2",
               StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403));
    open();
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 2; }));
    test::click(rows()[0]);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    QPointer sheet = qobject_cast<JournalEvenementDetailSheet*>(topModal()->content());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(test::waitForAnimations(w()));
    QStringList champs;
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    for (auto* champ : sheet->findChildren<QWidget*>(u"journalChamp"_s)) {
        champs << champ->property("etiquette").toString() + u'=' +
                      champ->findChild<QLabel*>(u"journalChampValeur"_s)->text();
    }
    EXPECT_EQ(
        champs,
        (QStringList{
            u"Quand=10/12/2026 à "_s +
                QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC).toLocalTime().toString(u"HH'h'mm"_s),
            u"Qui=Léa Martin"_s, u"Sur quoi=Ticket d'addition"_s, u"Niveau=Information"_s,
            u"Détail=Ticket T-ev1"_s, u"Version=3.4.0"_s, u"Identifiant ticket=T-42"_s, u"Montant TTC=12.5"_s,
            u"Moyens=[CB, 2]"_s, u"Note=null"_s}));
    EXPECT_TRUE(test::findByText<QLabel>(sheet, u"DÉTAILS TECHNIQUES"_s));
    EXPECT_EQ(backend.count("GET", "/jef/events/by-entity/r1/TICKET_ADDITION/ticket-ev1"), 0);
    test::clickText(sheet, u"Historique de cet objet"_s);
    ASSERT_TRUE(test::waitForText(sheet, u"Commande transférée sur une autre table"_s));
    QList<bool> courants;
    for (auto* ligne : sheet->findChildren<QWidget*>(u"journalHistoriqueLigne"_s)) {
        courants << ligne->property("courant").toBool();
    }
    EXPECT_EQ(courants, (QList<bool>{false, true}));
    EXPECT_EQ(
        backend.lastRequest("GET", "/jef/events/by-entity/r1/TICKET_ADDITION/ticket-ev1")->query.query(),
        u"limit=200"_s);
    test::saveSnapshot(w(), u"journal_evenement_detail"_s);
    test::expectNothingClipped(w());
    // Hidden then shown again: asked anew.
    test::clickText(sheet, u"Masquer l'historique"_s);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_TRUE(sheet->findChildren<QWidget*>(u"journalHistoriqueLigne"_s).isEmpty());
    test::clickText(sheet, u"Historique de cet objet"_s);
    EXPECT_TRUE(backend.waitForRequests("GET", "/jef/events/by-entity/r1/TICKET_ADDITION/ticket-ev1", 2));
    test::clickText(sheet, u"Fermer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    // A refused history says so while the fields stay.
    test::click(rows()[1]);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    sheet = qobject_cast<JournalEvenementDetailSheet*>(topModal()->content());
    EXPECT_TRUE(test::waitForAnimations(w()));
    test::clickText(sheet, u"Historique de cet objet"_s);
    ASSERT_TRUE(test::waitForText(
        sheet, u"Vous n'avez pas l'autorisation de consulter le journal de cet établissement."_s));
    EXPECT_TRUE(test::findByText<QLabel>(sheet, u"Quand"_s));
    EXPECT_TRUE(test::findByText<QLabel>(sheet, u"Qui"_s));
}

TEST_F(JournalEvenementsPageTest, AnEventWithoutItsObjectOffersNoHistoryAndShowsOnlyItsFourFields) {
    open();
    JournalEvenement evenement;
    evenement.id = u"e9"_s;
    evenement.eventAt = kJournalPageNow;
    evenement.type = u"USER_LOGIN_WEB"_s;
    evenement.niveau = u"INFO"_s;
    evenement.entityType = u"USER"_s;
    evenement.entityId = u"   "_s;
    EXPECT_FALSE(objetIdentifieJournal(evenement));
    launch(w(), showJournalEvenementDetail(scope(), w(), JournalAuteurs{}, evenement));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    auto* sheet = qobject_cast<JournalEvenementDetailSheet*>(topModal()->content());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChildren<QWidget*>(u"journalChamp"_s).size(), 4);
    EXPECT_FALSE(test::findByText<QLabel>(sheet, u"DÉTAILS TECHNIQUES"_s));
    EXPECT_FALSE(sheet->pied()->primaryButton()->isEnabled());
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::comptabilite
