// The publisher's purchase list over the stand-in back-end: the period of the location, the paused
// search, the pages and their empty states, the figures over the first 200 pieces, the credit-note
// page, the chips and cells of a piece, and the import modal (size and type refusals, the sending
// state that nothing closes, a failure, and the draft it opens).

#include "editeur_samples.h"

#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/pages/editeur_achats_page.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_import_piece_modal.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/elided_label.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

// Piece number i takes the sample's fields, with its id, number, type and amounts replaced. The
// index starts at 0 and is padded to three digits, so F-024 is the last piece of a first page of
// 25. Waiting for that text therefore proves the whole page was drawn.
EditeurAchat achatsPagePiece(int i, EditeurAchatType type) {
    EditeurAchat a = EditeurAchat::fromJson(Json::parse(samples::kAchat));
    a.id = u"a%1"_s.arg(i);
    a.numero = u"F-%1"_s.arg(i, 3, 10, QLatin1Char('0'));
    a.type = type;
    a.montantTtcEur = u"120.00"_s;
    a.montantTvaEur = u"20.00"_s;
    return a;
}

// A page of `total` pieces cut as the request asks.
StandInResponse achatsPageReponse(const test::RecordedRequest& r, int total,
                                  EditeurAchatType type = EditeurAchatType::facture) {
    const int offset = r.queryItem(u"offset"_s).toInt();
    const int limit = r.queryItem(u"limit"_s).toInt();
    EditeurAchatListe liste{{}, total, offset, limit};
    // The end is cut at the total: with 60 pieces, an offset of 50 and a limit of 25, the loop
    // runs from 50 to 59 and gives ten items. The reply still announces 60, which is what the
    // pagination works from.
    for (int i = offset; i < std::min(total, offset + limit); ++i) {
        liste.items.append(achatsPagePiece(i, type));
    }
    return StandInResponse::jsonText(liste.toJson().toBytes());
}

// The usual order is servir(), then demarrer(), then ouvrir(), because the page asks for its list
// as soon as it opens and the answer must be registered by then. The page sends two reads to the
// same address, the list with a limit of 25 and the figures with a limit of 200, so the request
// counts below have to allow for both.
class EditeurAchatsPageTest : public test::StaffScreenTest {
  protected:
    void demarrer(QSize taille) {
        // The recording services must exist before start(), which receives them as an override;
        // files queued on them later are what the page's file picker returns.
        os = std::make_shared<RecordingOsServices>();
        os->setTemporaryFolder(dossier.path());
        // The session's clock starts at a fixed date, and tests move it by hand.
        start({}, taille, QDateTime(QDate(2026, 12, 17), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
        backend.on("GET", u"/admin/editeur/fournisseurs/f1"_s,
                   StandInResponse::jsonText(
                       R"({"id":"f1","nom":"OVH SAS","pays":"FR","zone":"FRANCE","devise_defaut":"EUR",)"
                       R"("mention_option_debits":false,"nature_defaut":"SERVICES","actif":true,)"
                       R"("created_at":"2026-01-15T09:00:00Z","updated_at":"2026-01-15T09:00:00Z"})"));
        backend.on("GET", u"/admin/editeur/periodes-tva/p-2026-01"_s,
                   StandInResponse::jsonText(samples::kPeriode));
        // The same period is served alone and in a list: the rows read the label of their period
        // by id, while the filter's drop-down needs the whole list.
        backend.on(
            "GET", u"/admin/editeur/periodes-tva"_s,
            StandInResponse::jsonText(QByteArray(R"({"total":1,"periodes":[)") + samples::kPeriode + "]}"));
    }
    // No period and an empty one are different inputs here, and the first test checks the empty
    // one.
    EditeurAchatsPage* ouvrir(EditeurAchatType type = EditeurAchatType::facture,
                              std::optional<QString> periode = std::nullopt) {
        return place(new EditeurAchatsPage(scope(), type, std::move(periode)));
    }
    void servir(int total, EditeurAchatType type = EditeurAchatType::facture) {
        // The total and the type are captured by value because the handler is called long after
        // this method has returned.
        backend.on("GET", u"/admin/editeur/achats"_s, [total, type](const test::RecordedRequest& r) {
            return achatsPageReponse(r, total, type);
        });
    }
    PaginationBar* pages() { return test::findByName<PaginationBar>(w(), u"editeurAchatsPagination"_s); }
    // Only visible rows count, since a search through the children also returns hidden ones.
    QList<QWidget*> lignes() {
        QList<QWidget*> visibles;
        for (QWidget* l : w()->findChildren<QWidget*>(u"editeurAchatLigne"_s)) {
            if (l->isVisible()) {
                visibles.append(l);
            }
        }
        return visibles;
    }
    // Walks back from the newest request to the last one with the given limit: 25 finds the list,
    // 200 finds the figures. The pointer leads to lastFound, which the next successful call
    // overwrites, so two results cannot be held at once. It is null when nothing matches.
    const test::RecordedRequest* derniereListe(int limite = 25) {
        const QList<test::RecordedRequest> toutes = backend.requests("GET", u"/admin/editeur/achats"_s);
        for (auto it = toutes.crbegin(); it != toutes.crend(); ++it) {
            if (it->queryItem(u"limit"_s).toInt() == limite) {
                // Copied into the fixture because the list of requests is local and dies with this
                // call.
                lastFound = *it;
                return &lastFound;
            }
        }
        return nullptr;
    }
    // The file is closed, and so fully written, when the local object is destroyed on return,
    // before the caller can queue its path.
    QString ecrire(const QString& nom, const QByteArray& contenu) {
        QFile f(QDir(dossier.path()).filePath(nom));
        f.open(QIODevice::WriteOnly);
        f.write(contenu);
        return f.fileName();
    }
    EditeurImportPieceModal* modal() {
        return test::findByName<EditeurImportPieceModal>(w(), u"editeurImportPieceModal"_s);
    }

    // The folder and the files written in it are deleted with the fixture, so nothing is left
    // between tests.
    QTemporaryDir dossier;
    std::shared_ptr<RecordingOsServices> os;
    test::RecordedRequest lastFound;
};

// The period has to reach both reads, or the figures would cover other pieces than the list. An
// empty period must send no parameter at all, not an empty one.
TEST_F(EditeurAchatsPageTest, TheLocationPeriodFiltersAndAnEmptyOneIsIgnored) {
    servir(3);
    demarrer({1280, 900});
    ouvrir(EditeurAchatType::facture, u"p-2026-01"_s);
    ASSERT_TRUE(backend.waitForRequests("GET", u"/admin/editeur/achats"_s, 2));
    ASSERT_NE(derniereListe(), nullptr);
    EXPECT_EQ(derniereListe()->queryItem(u"periode_id"_s), u"p-2026-01"_s);
    EXPECT_EQ(derniereListe(200)->queryItem(u"periode_id"_s), u"p-2026-01"_s);
    EXPECT_EQ(derniereListe()->queryItem(u"types"_s), u"FACTURE"_s);
    // The period drop-down shows it once the periods are known, and "Effacer les filtres" stands below.
    ASSERT_TRUE(test::waitUntil([&] {
        return test::findByName<QComboBox>(w(), u"editeurFiltrePeriode"_s)->currentText() ==
               u"Janvier 2026"_s;
    }));
    EXPECT_NE(test::findByName<QPushButton>(w(), u"editeurEffacerFiltres"_s), nullptr);
    stop();

    // Cleared so that the wait for two requests counts those of the second opening only; the
    // answers registered earlier still serve it.
    backend.clearRequests();
    demarrer({1280, 900});
    ouvrir(EditeurAchatType::facture, u""_s);
    ASSERT_TRUE(backend.waitForRequests("GET", u"/admin/editeur/achats"_s, 2));
    EXPECT_FALSE(derniereListe()->hasQueryItem(u"periode_id"_s));
}

// The pause lasts 350 ms. At 349 nothing has gone out, and one more millisecond sends a single
// search for the three letters.
TEST_F(EditeurAchatsPageTest, ThreeLettersWithinThePauseSendOneSearch) {
    servir(3);
    demarrer({1280, 900});
    EditeurAchatsPage* page = ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"F-002"_s));
    // Taken once the rows are shown, so it includes the opening reads and the later counts measure
    // the search alone.
    const int avant = backend.count("GET", u"/admin/editeur/achats"_s);
    const QPointer<QLineEdit> recherche = page->recherche()->edit();
    QTest::keyClicks(recherche, u"ovh"_s);
    session.clock->advance(349ms);
    // Lets any work already due run, so that an early request would be seen by the next check.
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", u"/admin/editeur/achats"_s), avant);
    session.clock->advance(1ms);
    ASSERT_TRUE(backend.waitForRequests("GET", u"/admin/editeur/achats"_s, avant + 2));
    EXPECT_EQ(derniereListe()->queryItem(u"q"_s), u"ovh"_s);
    // A new search starts from the first page, since the old offset may lie beyond the new
    // results.
    EXPECT_EQ(derniereListe()->queryItem(u"offset"_s), u"0"_s);
    EXPECT_EQ(backend.count("GET", u"/admin/editeur/achats"_s), avant + 2);  // the list and its figures

    // Spaces alone are no search: the filter drops its text instead of keeping blanks.
    test::replaceText(recherche, u"   "_s);
    session.clock->advance(350ms);
    ASSERT_TRUE(test::waitUntil([&] { return !page->filtre().q.has_value(); }));
}

// Sixty pieces cut by 25 give pages of 25, 25 and 10, starting at offsets 0, 25 and 50.
TEST_F(EditeurAchatsPageTest, SixtyPiecesGiveTenRowsOnTheThirdPage) {
    servir(60);
    demarrer({1280, 900});
    EditeurAchatsPage* page = ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"F-024"_s));
    EXPECT_EQ(lignes().size(), 25);
    // Supplier names and period labels follow their own reads, once per id.
    EXPECT_TRUE(test::waitForText(w(), u"OVH SAS"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Janvier 2026"_s));
    // The 25 rows share one supplier, so a read for each row would show up here as 25.
    EXPECT_EQ(backend.count("GET", u"/admin/editeur/fournisseurs/f1"_s), 1);
    EXPECT_NE(test::findByText(w(), u"Exigible le 20/01/2026"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_achats_liste_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The figure cards of a row stand as tall as each other, the one with a longer note included.
    QList<GlassStatCard*> cartes;
    // The figures come from their own read and may arrive after the rows, so the cards are waited
    // for.
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* chiffres = test::findByName<QWidget>(w(), u"editeurAchatsChiffres"_s);
        cartes = chiffres ? chiffres->findChildren<GlassStatCard*>() : QList<GlassStatCard*>();
        return cartes.size() == 3;
    }));
    for (GlassStatCard* carte : cartes) {
        EXPECT_EQ(carte->y(), cartes[0]->y());
        EXPECT_EQ(carte->height(), cartes[0]->height());
    }
    // One list read has been made so far, and whatever remains belongs to the figures. If that is
    // one, two page changes bring the total to four, and four less the three list reads is still
    // one.
    const int figures = backend.count("GET", u"/admin/editeur/achats"_s) - 1;
    Q_EMIT pages()->nextRequested();
    ASSERT_TRUE(test::waitForText(w(), u"F-049"_s));
    Q_EMIT pages()->nextRequested();
    ASSERT_TRUE(test::waitForText(w(), u"F-059"_s));
    EXPECT_EQ(lignes().size(), 10);
    // Offset 50 plus ten rows reaches the total of 60, so there is no further page.
    EXPECT_FALSE(pages()->hasNext());
    // Paging never reads the figures again.
    EXPECT_EQ(backend.requests("GET", u"/admin/editeur/achats"_s).size() - 3, figures);
    Q_EMIT pages()->previousRequested();
    ASSERT_TRUE(test::waitUntil([&] { return page->filtre().offset == 25; }));
}

// The page is placed beside a fixed column, which leaves it 1010 of the window's 1280 pixels. It
// has to lay itself out for the width it gets and not for the window's.
TEST_F(EditeurAchatsPageTest, ThePeriodsShowWholeBesideTheSidebar) {
    servir(3);
    demarrer({1280, 900});
    // The back office's sidebar takes 270 of the window's 1280.
    auto* cadre = new QWidget;
    auto* rangee = new QHBoxLayout(cadre);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    auto* barreLaterale = new QWidget(cadre);
    barreLaterale->setFixedWidth(270);
    rangee->addWidget(barreLaterale);
    rangee->addWidget(new EditeurAchatsPage(scope(), EditeurAchatType::facture, std::nullopt), 1);
    place(cadre);
    ASSERT_TRUE(test::waitForText(w(), u"F-002"_s));
    // The period and its date take a second line in their narrow column rather than being cut.
    ASSERT_TRUE(test::waitForText(w(), u"Janvier 2026"_s));
    // The labels arrive after the rows and change their heights, so the layout has to settle
    // before anything is measured.
    test::flushEvents();
    for (const QString& nom : {u"editeurAchatPeriode"_s, u"editeurAchatExigibilite"_s}) {
        const QList<ElidedLabel*> cellules = w()->findChildren<ElidedLabel*>(nom);
        ASSERT_EQ(cellules.size(), 3) << nom.toStdString();
        for (const ElidedLabel* cellule : cellules) {
            EXPECT_FALSE(cellule->isElided()) << cellule->text().toStdString();
        }
    }
    // The filters stand in one row: each list as high as the others, beside the search field.
    QList<int> hauts;
    // The position is taken relative to the window, because the lists may have different parents
    // and their own coordinates would not compare.
    for (const QString& nom : {u"editeurFiltrePaiement"_s, u"editeurFiltreSaisie"_s,
                               u"editeurFiltreMecanisme"_s, u"editeurFiltrePeriode"_s}) {
        const QComboBox* liste = test::findByName<QComboBox>(w(), nom);
        ASSERT_NE(liste, nullptr);
        hauts.append(liste->mapTo(w(), QPoint(0, 0)).y());
    }
    // All four heights must equal the first; a list pushed to a second row would have another one.
    EXPECT_EQ(std::count(hauts.cbegin(), hauts.cend(), hauts.first()), hauts.size()) << hauts.size();
    test::saveSnapshot(w(), u"editeur_achats_sidebar_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w(), {test::kDesktopScreen}));
    // Hiding the column gives the page the full width again, for the check at phone size.
    barreLaterale->hide();
    EXPECT_TRUE(test::expectNothingClipped(w(), {test::kPhoneScreen}));
}

// Plays a list that shrinks between two reads. The first answer announces 30 pieces, so a next
// page is offered; by the time it is asked for, 25 are left and offset 25 holds nothing. The page
// must then say so and give a way back, not claim there are no pieces at all.
TEST_F(EditeurAchatsPageTest, AnOffsetPastTheEndOffersTheFirstPage) {
    EditeurAchatListe premiere{{}, 30, 0, 25};
    for (int i = 0; i < 25; ++i) {
        premiere.items.append(achatsPagePiece(i, EditeurAchatType::facture));
    }
    backend.on("GET", u"/admin/editeur/achats"_s, [premiere](const test::RecordedRequest& r) {
        // Any request with another offset gets the first answer.
        if (r.queryItem(u"offset"_s) == u"25") {
            return StandInResponse::jsonText(EditeurAchatListe{{}, 25, 25, 25}.toJson().toBytes());
        }
        return StandInResponse::jsonText(premiere.toJson().toBytes());
    });
    demarrer({390, 844});
    EditeurAchatsPage* page = ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"F-000"_s));
    EXPECT_NE(test::findByName<QWidget>(w(), u"editeurAchatsCartes"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_achats_cartes_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    Q_EMIT pages()->nextRequested();
    ASSERT_TRUE(test::waitForText(w(), u"Aucun résultat sur cette page"_s));
    EXPECT_NE(test::findByText(w(), u"Il y a 25 pièce(s) au total pour ces filtres."_s), nullptr);
    test::click(test::findByName<QPushButton>(w(), u"editeurAchatsPremierePage"_s));
    // The filter itself has to return to offset 0, not only the display.
    ASSERT_TRUE(test::waitUntil([&] { return page->filtre().offset == 0; }));
}

// The figures read at most 200 pieces, so with 250 each sum is a lower bound and carries the ≥
// sign. The amounts are matched with their narrow no-break spaces, so an ordinary space in the
// expected text would find nothing.
TEST_F(EditeurAchatsPageTest, TwoHundredFiftyPiecesSayTheFiguresArePartial) {
    servir(250);
    demarrer({1280, 900});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Sur les 200 pièces les plus récentes (250 au total)"_s));
    // 200 × 120 €, and 200 × 70 € left to pay (120 less the 50 paid).
    EXPECT_NE(test::findByText(w(), u"≥ 24\u202F000,00\u202F€"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"≥ 14\u202F000,00\u202F€"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"200 pièce(s) non soldée(s)"_s), nullptr);
}

// The same empty answer gives two different messages: nothing recorded when no filter is set, no
// match when one is. Clearing the filters has to bring the first one back.
TEST_F(EditeurAchatsPageTest, TheEmptyCreditNotesPageAndAFilterWithoutMatch) {
    servir(0, EditeurAchatType::avoir);
    demarrer({390, 844});
    EditeurAchatsPage* page = ouvrir(EditeurAchatType::avoir);
    ASSERT_TRUE(test::waitForText(w(), u"Aucun avoir enregistré"_s));
    for (const QString& texte : {u"Avoirs fournisseurs"_s, u"Reste à recevoir"_s}) {
        EXPECT_NE(test::findByText(w(), texte), nullptr) << texte.toStdString();
    }
    // On a phone the date button keeps its icon; its label stays its accessible name.
    EXPECT_EQ(page->boutonDates()->accessibleName(), u"Toutes les dates"_s);
    EXPECT_EQ(page->boutonCreer()->text(), u"Nouvel avoir"_s);
    // With no pieces there is no pagination bar at all, so tests on an empty list must not use
    // pages() without checking it.
    EXPECT_EQ(pages(), nullptr);
    test::saveSnapshot(w(), u"editeur_avoirs_vide_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // A guarded pointer, because the page rebuilds parts of itself while events run; it becomes
    // null if the list is destroyed, and the later check then fails cleanly instead of reading
    // freed memory.
    const QPointer saisie = test::findByName<QComboBox>(w(), u"editeurFiltreSaisie"_s);
    saisie->setCurrentIndex(2);
    // Qt sends activated() only for a user's choice and not for setCurrentIndex(), so it is sent
    // by hand.
    Q_EMIT saisie->activated(2);
    ASSERT_TRUE(test::waitForText(w(), u"Aucune pièce ne correspond"_s));
    EXPECT_EQ(derniereListe()->queryItem(u"statut_saisie"_s), u"VALIDEE"_s);
    test::click(test::findByName<QPushButton>(w(), u"editeurAchatsVideEffacer"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Aucun avoir enregistré"_s));
    ASSERT_TRUE(saisie) << "saisie went while the events ran";
    // The drop-down has to follow the cleared filter, or it would show a choice that no longer
    // applies.
    EXPECT_EQ(saisie->currentIndex(), 0);
}

// A single piece gathers the unusual cases: no supplier, no due date, no stored document, a
// reduced coefficient, a foreign currency and an unknown mechanism. Each has to show as a text or
// a chip rather than as a blank.
TEST_F(EditeurAchatsPageTest, ThePieceCellsAndChips) {
    EditeurAchat sans = achatsPagePiece(0, EditeurAchatType::facture);
    sans.fournisseurId.reset();
    sans.dateExigibilite.reset();
    sans.pieceStorageKey.reset();
    sans.coefficientAdmission = u"0.8"_s;
    sans.devise = u"USD"_s;
    sans.mecanisme = EditeurMecanismeTva::inconnu;
    // A fixed answer, so the list and the figures both receive this one piece whatever limit they
    // ask for.
    backend.on("GET", u"/admin/editeur/achats"_s,
               StandInResponse::jsonText(EditeurAchatListe{{sans}, 1, 0, 25}.toJson().toBytes()));
    demarrer({1280, 900});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"À renseigner"_s));
    for (const QString& texte : {u"Non exigible"_s, u"Facturée en USD"_s, u"Facture du 15/01/2026"_s,
                                 u"HT 100,00 · TVA 20,00"_s, u"120,00\u202F€"_s}) {
        EXPECT_NE(test::findByText(w(), texte), nullptr) << texte.toStdString();
    }
    QStringList chips;
    for (auto* chip : w()->findChildren<admin::AdminStatusChip*>()) {
        chips.append(chip->label());
    }
    // The labels are gathered first, so a failure prints every chip found. The admission label
    // goes through the page's own formatter, which keeps this test from fixing how a coefficient
    // is written.
    for (const QString& attendu :
         {u"Mécanisme non reconnu"_s, u"Validée"_s, u"Partiellement payée"_s, u"Sans justificatif"_s,
          QString(u"Admission "_s + formaterCoefficient(u"0.8"_s))}) {
        EXPECT_TRUE(chips.contains(attendu)) << chips.join(u'|').toStdString();
    }
}

// Goes through the import in order: two refusals made before anything is sent, a send kept waiting
// so its state can be examined, then a failure from the server after which the modal is usable
// again.
TEST_F(EditeurAchatsPageTest, TheImportRefusesSizeAndTypeAndCannotBeClosedWhileSending) {
    servir(1);
    // The answer is held until it is released; otherwise the sending state could be over before
    // the checks reach it.
    backend.on(
        "POST", u"/admin/editeur/achats/import-piece"_s,
        StandInResponse::jsonText(R"({"detail":{"code":"EDITEUR_PIECE_MIME_REFUSE","message":"non"}})", 422)
            .heldUntilReleased());
    demarrer({1280, 900});
    EditeurAchatsPage* page = ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"F-000"_s));
    test::click(page->boutonCreer());
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr && modal()->isVisible(); }));
    EXPECT_NE(test::findByText(w(), u"Importer une facture d’achat"_s), nullptr);

    // One byte over 10 MB is refused with its size, written with a point.
    os->queuePickedFiles({ecrire(u"gros.pdf"_s, QByteArray(10485761, 'x'))});
    test::click(modal()->zoneChoix());
    ASSERT_TRUE(test::waitForText(w(), u"Ce fichier pèse 10.0 Mo : la limite est de 10 Mo."_s,
                                  test::TextMatch::Contains));
    // The file begins like a PDF but its name has no extension, and it is refused. The pick goes
    // through the footer's button this time, which opens the same choice as the zone.
    os->queuePickedFiles({ecrire(u"facture"_s, "%PDF")});
    test::click(modal()->footer()->primaryButton());
    ASSERT_TRUE(test::waitForText(w(), u"Format non accepté. Choisissez un PDF, un PNG ou un JPG."_s));
    // Both refusals happen before sending, so the server has received nothing.
    EXPECT_EQ(backend.count("POST", u"/admin/editeur/achats/import-piece"_s), 0);
    test::saveSnapshot(w(), u"editeur_import_refus_1280"_s);

    // Exactly 10 MB, in capitals, is sent; while it goes nothing closes the modal.
    os->queuePickedFiles({ecrire(u"SCAN.PDF"_s, QByteArray(10485760, 'x'))});
    test::click(modal()->zoneChoix());
    ASSERT_TRUE(backend.waitForHeld(1, 20s));
    ASSERT_TRUE(test::waitForText(w(), u"Envoi du justificatif…"_s));
    // The earlier refusal must disappear once a valid file is chosen, or an error would stand
    // beside a send in progress.
    EXPECT_FALSE(modal()->bandeau()->isVisible()) << modal()->bandeau()->message()->text().toStdString();
    EXPECT_TRUE(modal()->footer()->isSubmitting());
    EXPECT_EQ(modal()->footer()->primaryButton()->text(), u"Envoi…"_s);
    EXPECT_FALSE(modal()->footer()->cancelButton()->isEnabled());
    EXPECT_FALSE(modal()->boutonFermer()->isEnabled());
    test::saveSnapshot(w(), u"editeur_import_envoi_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(modal()));
    // Escape is a way out besides the two disabled buttons, so it needs its own check; the modal
    // must still be there after the events have run.
    QTest::keyClick(topModal(), Qt::Key_Escape);
    test::flushEvents();
    EXPECT_NE(modal(), nullptr);
    // The file travels under its own name, capitals kept, as the first part of the form.
    EXPECT_EQ(
        backend.lastRequest("POST", u"/admin/editeur/achats/import-piece"_s)->multipart().value(0).fileName,
        u"SCAN.PDF"_s);

    // The refusal shows its French text and the modal can be used again.
    backend.releaseHeld();
    // The refusal arrives only now that the held answer is released.
    ASSERT_TRUE(test::waitUntil([&] { return modal()->bandeau()->isVisible(); }));
    EXPECT_FALSE(modal()->envoiEnCours());
    EXPECT_TRUE(modal()->zoneChoix()->isEnabled());
    // A known error code must give its own explanation; the general failure text here would mean
    // the code was not recognised.
    EXPECT_NE(modal()->bandeau()->message()->text(), u"L’envoi du justificatif a échoué. Réessayez."_s);
    test::saveSnapshot(w(), u"editeur_import_echec_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(modal()));
    // The same key that did nothing during the send closes the modal now, which shows the lock was
    // lifted with the failure.
    QTest::keyClick(topModal(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
}

}  // namespace
}  // namespace tavik::editeur
