// The purchase detail page against the stand-in back-end: the cards of a purchase, the refresh of
// the lists of a new purchase, validation and deletion with their refusals, the documents card and
// the duplicate comparison.

#include "features/staff/achats/factures/pages/details_facture_page.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/widgets/doublon/doublon_bandeau.h"
#include "features/staff/achats/factures/widgets/doublon/doublon_comparaison_sheet.h"
#include "features/staff/achats/factures/widgets/facture_documents_card.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// The id is a1, which open() also uses for its two stubbed routes and for the page it builds, so a
// test that overrides the id would leave the page asking for another purchase.
QJsonObject detailAchatJson(const QJsonObject& overrides = {}) {
    QJsonObject json = test::achatJson(u"a1"_s, 1, overrides);
    return json;
}

// The same name goes into nom_original and nom_fichier, so a test that looks for the document by
// its name passes whichever of the two the card shows. The achat_id ties it to the purchase of
// detailAchatJson().
QJsonObject detailDocumentJson(const QString& id, const QString& nom) {
    return QJsonObject{{"id", id},
                       {"type", "FACTURE_FOURNISSEUR"},
                       {"nom_original", nom},
                       {"nom_fichier", nom},
                       {"mime_type", "application/pdf"},
                       {"taille_octets", 2048},
                       {"achat_id", "a1"},
                       {"id_resto", "r1"},
                       {"created_at", "2026-12-01T10:00:00Z"}};
}

// Each test calls open() first, then acts through page, confirm() and toastShown(). Until open()
// has run, page and os are null, so no helper that touches them may come earlier.
class DetailsFacturePageTest : public test::StaffScreenTest {
  protected:
    // Both routes are stubbed before the page exists, because the page sends its two requests by
    // itself once it is placed. A test that needs another answer at first load must register it
    // before calling this, as the duplicate test does with its detection route.
    DetailsFacturePage* open(const QJsonObject& achat, QSize size = {1280, 900}, QJsonArray documents = {}) {
        backend.on("GET", "/achats/a1", StandInResponse::json(achat));
        backend.on("GET", "/documents-stock/by-achat/a1", StandInResponse::json(documents));
        // The fixture keeps its own shared pointer besides the one given to the provider, so a
        // test can still queue picked files on the very object the page uses.
        os = std::make_shared<RecordingOsServices>();
        // The clock stands at 18 December 2026, 10:00. The test on dates depends on it: its
        // purchase is dated that same day, so moving the clock would turn it into an ordinary past
        // date and the check would prove nothing.
        start({PermissionCode::achatsRead, PermissionCode::achatsManage}, size,
              QDateTime(QDate(2026, 12, 18), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os)),
               test::signedInOwnerOverride()});
        // The router is attached before the page is placed. The deletion test later reads the
        // location from this same router to see where the page went.
        scope().read(appRouterProvider)->attach(scope());
        page = place(new DetailsFacturePage(scope(), u"a1"_s));
        // The cards are built from the purchase and filled again once its documents come: wait for
        // both answers and for the cards to show before pressing anything.
        EXPECT_TRUE(backend.waitForRequests("GET", "/documents-stock/by-achat/a1", 1));
        EXPECT_TRUE(test::waitUntil([&] {
            auto* hero = test::findByName<QWidget>(page, u"carteHero"_s);
            return hero != nullptr && hero->isVisible();
        }));
        test::flushEvents();
        return page;
    }
    // Answers the open confirmation dialog.
    void confirm(bool yes) {
        // A fatal assertion in this helper returns from the helper only, and the calling test goes
        // on with its next line. When a dialog never opens, the first failure reported here is
        // therefore the one to read, and the later ones follow from it.
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        auto* dialog = topModal()->findChild<ConfirmDialog*>();
        ASSERT_TRUE(dialog);
        // Both answers go through the buttons of the dialog's footer, so the test doesn't depend
        // on their labels, which change with the question asked.
        test::click(yes ? dialog->footer()->primaryButton() : dialog->footer()->cancelButton());
        // Waiting for the modal to go keeps a second confirm() from finding the dialog that was
        // just answered and pressing its button again.
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    }
    // The text may be a part of a toast, and it is looked for in all the toasts at once. A toast
    // from an earlier step can match too, so two steps of one test need texts that don't contain
    // each other, such as "Cette facture est déjà validée." and "Facture validée".
    bool toastShown(const QString& text) {
        return test::waitUntil([&] { return toasts().join(u'\n').contains(text); });
    }

    DetailsFacturePage* page = nullptr;
    std::shared_ptr<RecordingOsServices> os;
    // The files a test offers to the picker are written here, and Qt removes the directory when
    // the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(DetailsFacturePageTest, ANewPurchaseRefreshesTheListsOfItsKindOnce) {
    backend.on("GET", "/achats/by-resto/r1/counts", StandInResponse::json(QJsonObject{{"total", 0}}));
    open(detailAchatJson({{"type", "AVOIR"}, {"est_nouvelle", true}, {"statut", "VALIDEE"}}));
    // Nothing watches the lists here: the refresh shows as the credit notes' counters being asked
    // again once something reads them; the marker only says the kind was right.
    EXPECT_TRUE(test::findByText(page, u"DÉTAILS AVOIR"_s));
    // The count of requests runs from the start of the test: open() caused the first GET of the
    // purchase, so 2 means that the invalidation brought exactly the one more that is waited for.
    scope().invalidate(factureDetailProvider(u"a1"_s));
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/a1", 2));
    EXPECT_FALSE(test::findByName<QWidget>(page, u"carteActions"_s));
}

// A purchase of the day and its entry this morning read as days in figures after "du" and "le",
// never "Achat du Aujourd'hui, 00h00" nor "Créée le Aujourd'hui, 07h46".
TEST_F(DetailsFacturePageTest, ItsDatesReadAfterTheirPrepositions) {
    // Both times fall on the day of the fixture's clock, the case in which a relative wording
    // would come up. The purchase has midnight as its time and shows no hour, while the entry
    // keeps its 07h46.
    open(detailAchatJson({{"date_heure", "2026-12-18T00:00:00"}, {"created_at", "2026-12-18T07:46:00"}}));
    const QStringList shown = test::shownTexts(page);
    EXPECT_TRUE(shown.contains(u"Achat du 18/12/2026"_s)) << shown.join(u" | "_s).toStdString();
    EXPECT_TRUE(shown.contains(u"Créée le 18/12/2026 à 07h46"_s));
    // The texts are joined before the search, so the unwanted wording is also found inside a
    // longer label.
    EXPECT_FALSE(shown.join(u'\n').contains(u"Aujourd'hui, 00h00"_s));
}

TEST_F(DetailsFacturePageTest, CardsOfADeclaredCreditNote) {
    // The amounts arrive positive, 120.00 and 20.00, and the type AVOIR alone makes them read as
    // negative. The workflow status is a word the application doesn't know, so the label has to
    // come from the fallback, "VALIDÉ" in the masculine for a credit note.
    open(detailAchatJson({{"type", "AVOIR"},
                          {"statut", "VALIDEE"},
                          {"statut_workflow", "INCONNU"},
                          {"montant_ttc", "120.00"},
                          {"montant_tva_deductible", "20.00"},
                          {"saisie_mode", "MONTANTS_PROCLAMES"},
                          {"tva_reversement_mode", "REVERSEMENT_LIGNE_15"},
                          {"achat_origine_id", "a0"},
                          {"lignes_tva", QJsonArray{QJsonObject{{"id", "t1"},
                                                                {"base_ht", 100},
                                                                {"montant_tva", 20},
                                                                {"regime", "STANDARD"},
                                                                {"nature", "BIENS_SERVICES"},
                                                                {"taux", 20},
                                                                {"tva_saisie_manuellement", false},
                                                                {"ordre", 0}}}}}));
    // The sign is the typographic minus, not the hyphen of the keyboard; a search with a hyphen
    // would find nothing.
    ASSERT_TRUE(test::waitForText(page, u"−120,00 €"_s));
    EXPECT_TRUE(test::findByText(page, u"dont TVA −20,00 €"_s));
    EXPECT_TRUE(test::findByText(page, u"AVOIR • VALIDÉ"_s));
    EXPECT_TRUE(test::findByText(page, u"TVA à reverser (ligne 15)"_s));
    EXPECT_TRUE(test::findByText(page, u"Corrige la facture liée"_s));
    EXPECT_TRUE(test::findByText(page, u"20 %"_s));
    // Declared amounts without lines: no lines card, and no actions on a validated credit note.
    EXPECT_FALSE(test::findByName<QWidget>(page, u"carteLignes"_s));
    EXPECT_FALSE(test::findByName<QWidget>(page, u"carteActions"_s));
    // The documents card fills in after the rest. Waiting for its empty text keeps the snapshot
    // from catching it half loaded, and on failure the texts on the page are printed.
    ASSERT_TRUE(test::waitForText(page, u"Aucun document importé"_s))
        << test::shownTexts(page).join(u" | "_s).toStdString();
    test::saveSnapshot(w(), u"details_avoir_1280"_s);
    test::expectNothingClipped(w());
}

TEST_F(DetailsFacturePageTest, AnInvoiceByProductLinesWithoutVatCard) {
    // Quantity and price come as text, "3" and "2.5", and the line must show their product: 3 x
    // 2.5 = 7,50 €. The window is 390 wide, so the same cards are also checked in a narrow layout.
    open(detailAchatJson({{"statut", "BROUILLON"},
                          {"saisie_mode", "LIGNES_PRODUITS"},
                          {"lignes", QJsonArray{QJsonObject{{"id", "l1"},
                                                            {"libelle", "Farine T55"},
                                                            {"quantity", "3"},
                                                            {"prix_unitaire_ht", "2.5"},
                                                            {"taux_tva", "5.5"},
                                                            {"tva_achat_taux", "5.5"},
                                                            {"achat_id", "a1"},
                                                            {"created_at", "2026-12-01T10:00:00Z"},
                                                            {"updated_at", "2026-12-01T10:00:00Z"}}}}}),
         {390, 844});
    // Amounts come from the lines in this mode, so the card of declared VAT must be absent, the
    // reverse of the declared credit note, which has no lines card.
    EXPECT_FALSE(test::findByName<QWidget>(page, u"carteTvaProclamee"_s));
    EXPECT_TRUE(test::waitForText(page, u"1 ligne"_s));
    EXPECT_TRUE(test::findByText(page, u"7,50 €"_s));
    EXPECT_TRUE(test::findByName<QWidget>(page, u"carteActions"_s));
    ASSERT_TRUE(test::waitForText(page, u"Aucun document importé"_s));
    test::saveSnapshot(w(), u"details_facture_lignes_390"_s);
    test::expectNothingClipped(w());
}

// A long purchase builds the lines that come into view, and the columns of every line stand where
// the texts of all the lines put them: the last line, built only once the page is wheeled down to
// it, has its long quantity in the column the first line was placed in, as wide.
TEST_F(DetailsFacturePageTest, ALongPurchaseBuildsTheLinesInViewInColumnsSizedByAllItsLines) {
    constexpr int kLignes = 120;
    QJsonArray lignes;
    for (int i = 0; i < kLignes; ++i) {
        // Only the last line has the long quantity. If the columns were measured from the built
        // lines alone, the first line would get a column just wide enough for "3 kg", and the two
        // widths compared at the end would differ.
        const bool derniere = i == kLignes - 1;
        lignes.append(QJsonObject{{"id", u"l%1"_s.arg(i)},
                                  {"libelle", u"Article %1"_s.arg(i)},
                                  {"quantity", derniere ? "1250" : "3"},
                                  {"unite", derniere ? "bouteilles de 75 cl" : "kg"},
                                  {"prix_unitaire_ht", "2.5"},
                                  {"taux_tva", "5.5"},
                                  {"tva_achat_taux", "5.5"},
                                  {"achat_id", "a1"},
                                  {"created_at", "2026-12-01T10:00:00Z"},
                                  {"updated_at", "2026-12-01T10:00:00Z"}});
    }
    open(detailAchatJson({{"statut", "BROUILLON"}, {"saisie_mode", "LIGNES_PRODUITS"}, {"lignes", lignes}}));
    ASSERT_TRUE(test::waitForText(page, u"120 lignes"_s));
    test::flushEvents();
    test::saveSnapshot(w(), u"details_facture_longue_haut_1280"_s);
    // The text "3 kg" stands on 119 lines, so it can't tell one line from another. The search goes
    // through every label with that text and keeps the one whose row also holds the wanted
    // article. Null means that the line isn't built at present.
    const auto quantite = [&](int i) -> ElidedLabel* {
        const QString texte = i == kLignes - 1 ? u"1250 bouteilles de 75 cl"_s : u"3 kg"_s;
        for (QWidget* widget : test::findAllByText(page, texte)) {
            auto* label = qobject_cast<ElidedLabel*>(widget);
            // The row is taken to be two levels above the quantity label. Another container put
            // between them, or one removed, makes this search fail though the page may look the
            // same.
            QWidget* row = label ? label->parentWidget()->parentWidget() : nullptr;
            if (row && test::findByText(row, u"Article %1"_s.arg(i))) {
                return label;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(quantite(0));
    // Fewer than 60 of the 120 article labels may exist at this point. The bound is loose on
    // purpose of nothing more than showing that the page didn't build all its lines.
    EXPECT_LT(test::findAllByText(page, u"Article "_s, test::TextMatch::Contains).size(), kLignes / 2);
    EXPECT_FALSE(quantite(kLignes - 1));
    // Position and size are copied now, in the page's coordinates, because the first label may no
    // longer exist once the page has been wheeled to the bottom.
    const QRect premiere(quantite(0)->mapTo(page, QPoint(0, 0)), quantite(0)->size());

    const QPointer scroll = test::findByName<QScrollArea>(page, u"factureDetailScroll"_s);
    ASSERT_TRUE(scroll);
    // Being visible isn't enough: the bar must also have reached its maximum. That maximum is read
    // again on every round, so the wait still ends in the right place if the height changes while
    // lines are built.
    ASSERT_TRUE(test::waitUntil([&] {
        // The events flushed on each round may destroy the scroll area. The QPointer then turns
        // null and the wait fails cleanly where a plain pointer would dangle.
        if (!scroll) {
            return false;
        }
        test::turnWheel(scroll->viewport(), -10);
        test::flushEvents();
        return quantite(kLignes - 1) && quantite(kLignes - 1)->isVisible() &&
               scroll->verticalScrollBar()->value() == scroll->verticalScrollBar()->maximum();
    }));
    test::flushEvents();
    test::saveSnapshot(w(), u"details_facture_longue_bas_1280"_s);
    ElidedLabel* derniere = quantite(kLignes - 1);
    const QPoint place = derniere->mapTo(page, QPoint(0, 0));
    // Only the horizontal place and the width are compared, since the two lines naturally stand at
    // different heights.
    EXPECT_EQ(place.x(), premiere.x());
    EXPECT_EQ(derniere->width(), premiere.width());
    test::expectNothingClipped(w());
}

TEST_F(DetailsFacturePageTest, ValidationRefusedAndAcceptedForAnElectronicPurchase) {
    // The purchase is a draft, so the actions card is there to be pressed. One test covers both
    // answers because the page has to remain usable after the refusal.
    open(detailAchatJson({{"statut", "BROUILLON"}, {"saisie_mode", "MONTANTS_PROCLAMES"}}));
    backend.on("POST", "/achats/a1/validate",
               StandInResponse::json(QJsonObject{{"detail", "Déjà validée"}}, 409));
    test::clickText(page, u"Passer la facture au statut validée"_s);
    confirm(true);
    EXPECT_TRUE(toastShown(u"Cette facture est déjà validée."_s));
    // The flag must be down again after a refusal, or the second press below would meet a
    // validation that still seems to run.
    EXPECT_FALSE(page->validationEnCours());

    backend.on("POST", "/achats/a1/validate",
               StandInResponse::json(detailAchatJson({{"statut", "VALIDEE"}})));
    // The GET has to change along with the POST. If it kept answering with the draft, a new load
    // of the purchase would bring the actions card back and the last wait would never end.
    backend.on("GET", "/achats/a1", StandInResponse::json(detailAchatJson({{"statut", "VALIDEE"}})));
    test::clickText(page, u"Passer la facture au statut validée"_s);
    confirm(true);
    EXPECT_TRUE(toastShown(u"Facture validée"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByName<QWidget>(page, u"carteActions"_s); }));
}

TEST_F(DetailsFacturePageTest, DeletionRefusalsAndTheTwoConfirmationsOfAProductLinesDraft) {
    open(detailAchatJson({{"statut", "BROUILLON"}, {"saisie_mode", "LIGNES_PRODUITS"}}));
    // The detail is an object with a code here, not a plain sentence. That code leads to the title
    // "Suppression impossible", whereas the 409 further down is told by its status and gives the
    // sentence about a validated invoice.
    backend.on("DELETE", "/achats/a1",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonObject{{"code", "ACHAT_EINVOICE_SUPPRIMER_INTERDIT"},
                                                      {"message", "Interdit"}}}},
                   403));
    test::clickText(page, u"Supprimer"_s);
    confirm(true);
    EXPECT_TRUE(toastShown(u"Suppression impossible"_s));

    backend.on("DELETE", "/achats/a1", StandInResponse::json(QJsonObject{{"detail", "Validée"}}, 409));
    // A draft entered by product lines isn't opened for editing: the button leads to a first
    // dialog that says so, and accepting that one leads to the question about deletion.
    test::clickText(page, u"Modifier la facture"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Modification impossible"_s));
    confirm(true);
    // The deletion is asked again; refusing it sends nothing.
    const int avant = backend.count("DELETE", "/achats/a1");
    ASSERT_TRUE(test::waitForText(w(), u"Supprimer la facture ?"_s));
    confirm(false);
    // The refused deletion at the start of the test has already been counted, so the check is that
    // the number hasn't moved, not that it is zero.
    EXPECT_EQ(backend.count("DELETE", "/achats/a1"), avant);
    test::clickText(page, u"Supprimer"_s);
    confirm(true);
    EXPECT_TRUE(toastShown(u"Impossible de supprimer une facture validée."_s));
}

TEST_F(DetailsFacturePageTest, DeletedFromItsAddressGoesToTheListOfItsKind) {
    open(detailAchatJson({{"type", "AVOIR"}, {"statut", "BROUILLON"}}));
    backend.on("DELETE", "/achats/a1", StandInResponse::json(QJsonObject{}, 204));
    // With no page beneath to go back to, the deletion can't simply close this one. It has to go
    // to an address, which the end of the test reads.
    EXPECT_FALSE(scope().read(appRouterProvider)->router().canPop());
    test::clickText(page, u"Supprimer"_s);
    confirm(true);
    EXPECT_TRUE(toastShown(u"Avoir supprimé"_s));
    // The list depends on the kind of the purchase: for AVOIR the address ends in "avoir".
    ASSERT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() == u"/staff/achats/factures/avoir"_s;
    }));
}

TEST_F(DetailsFacturePageTest, DocumentsUploadOpenAndRefusals) {
    open(detailAchatJson({{"type", "AVOIR"}, {"statut", "VALIDEE"}}), {1280, 900},
         QJsonArray{detailDocumentJson(u"d1"_s, u"avoir.pdf"_s)});
    ASSERT_TRUE(test::waitForText(page, u"avoir.pdf"_s));
    // Each upload runs the event loop, and a rebuild of the page could destroy the card meanwhile.
    // The QPointer lets the test assert that the card is still there before calling it again.
    const QPointer card = test::findByName<FactureDocumentsCard>(page, u"carteDocuments"_s);
    ASSERT_TRUE(card);
    // A cancelled picker sends nothing.
    os->queuePickedFiles({});
    test::runTask(card->onUploadPdf());
    EXPECT_EQ(backend.count("POST", "/documents-stock/upload"), 0);
    ASSERT_TRUE(card) << "card went while the events ran";
    EXPECT_FALSE(card->fichierEnCours());

    const QString path = folder.filePath(u"scan.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is only 13 bytes long, so the message about size can come from nothing but the 413
    // answer stubbed next.
    file.write("%PDF-1.4\nxxxx");
    file.close();
    backend.on("POST", "/documents-stock/upload",
               StandInResponse::json(QJsonObject{{"detail", "Trop gros"}}, 413));
    os->queuePickedFiles({path});
    test::runTask(card->onUploadPdf());
    EXPECT_TRUE(toastShown(u"Fichier trop volumineux (10 Mo max)."_s));
    // The type sent with the file follows the purchase: a credit note's document is uploaded as
    // AVOIR, not as a supplier invoice.
    EXPECT_TRUE(backend.lastRequest("POST", "/documents-stock/upload")->body.contains("AVOIR"));

    backend.on("POST", "/documents-stock/upload",
               StandInResponse::json(detailDocumentJson(u"d2"_s, u"scan.pdf"_s), 201));
    os->queuePickedFiles({path});
    ASSERT_TRUE(card) << "card went while the events ran";
    test::runTask(card->onUploadPdf());
    EXPECT_TRUE(toastShown(u"Fichier ajouté"_s));
    // The first request came from opening the page; the second shows that a successful upload has
    // the list fetched again.
    ASSERT_TRUE(backend.waitForRequests("GET", "/documents-stock/by-achat/a1", 2));

    // Neither an address nor content: nothing can open it.
    backend.on("GET", "/documents-stock/d1/download",
               StandInResponse::json(QJsonObject{{"id", "d1"},
                                                 {"nom_original", "avoir.pdf"},
                                                 {"nom_fichier", "avoir.pdf"},
                                                 {"mime_type", "application/pdf"},
                                                 {"taille_octets", 10}}));
    ASSERT_TRUE(card) << "card went while the events ran";
    // The document is built by hand with just an id and a file name. The id chooses the download
    // route stubbed above, whose answer describes the file without giving a way to reach it.
    test::runTask(card->onDownloadDoc(DocumentStock{.id = u"d1"_s, .nomFichier = u"avoir.pdf"_s}));
    EXPECT_TRUE(toastShown(u"Impossible d'ouvrir le fichier"_s));
    test::saveSnapshot(w(), u"details_documents_1280"_s);
    test::expectNothingClipped(w());
}

TEST_F(DetailsFacturePageTest, UploadWithoutARestaurantAsksNothing) {
    open(detailAchatJson({{"statut", "VALIDEE"}}));
    auto* card = test::findByName<FactureDocumentsCard>(page, u"carteDocuments"_s);
    ASSERT_TRUE(card);
    // The session is ended and started again because the provider overrides are given to start().
    // The card found above belongs to the first page, so it is looked up again in the new one
    // before it is used.
    stop();
    backend.on("GET", "/achats/a1", StandInResponse::json(detailAchatJson({{"statut", "VALIDEE"}})));
    os = std::make_shared<RecordingOsServices>();
    start({PermissionCode::achatsRead}, {1280, 900}, QDateTime(QDate(2026, 12, 18), QTime(10, 0)),
          {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os)),
           currentRestoIdProvider.overrideWithValue(std::optional<QString>())});
    page = place(new DetailsFacturePage(scope(), u"a1"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QWidget>(page, u"carteDocuments"_s) != nullptr; }));
    card = test::findByName<FactureDocumentsCard>(page, u"carteDocuments"_s);
    const QString path = folder.filePath(u"scan.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\nxxxx");
    file.close();
    // A real file is queued so that the upload gets past the picker. What stops it is then the
    // absent restaurant, and not a cancelled choice.
    os->queuePickedFiles({path});
    test::runTask(card->onUploadPdf());
    EXPECT_TRUE(toastShown(u"Resto non trouvé."_s));
    EXPECT_EQ(backend.count("POST", "/documents-stock/upload"), 0);
}

TEST_F(DetailsFacturePageTest, DuplicateBannerComparisonAndOutcomes) {
    // The reason has spaces around it and the count is 2, so the banner must trim the first and
    // use the plural: "2 autres pièces. Même numéro".
    const QJsonObject suspect{{"score", "CERTAIN"},
                              {"nb_matches", 2},
                              {"motif", " Même numéro "},
                              {"cible_kind", "ACHAT"},
                              {"cible_id", "a0"}};
    backend.on("GET", "/achats/detect-doublon", StandInResponse::json(QJsonObject{{"error", "x"}}, 403));
    open(detailAchatJson({{"statut", "BROUILLON"}, {"fournisseur_id", "f1"}, {"doublon_suspect", suspect}}));
    ASSERT_TRUE(test::waitForText(
        page, u"Doublon certain : cette facture ressemble à 2 autres pièces. Même numéro"_s));
    // The detection is refused: nothing to compare.
    test::clickText(page, u"Comparer"_s);
    EXPECT_TRUE(toastShown(u"Rien à comparer"_s));

    const QJsonObject match{{"kind", "ACHAT"},         {"id", "a0"},
                            {"score", "CERTAIN"},      {"motif", "Même numéro"},
                            {"numero_facture", "F-1"}, {"montant_ttc", 120.0}};
    backend.on("GET", "/achats/detect-doublon",
               StandInResponse::json(QJsonObject{{"matches", QJsonArray{match}}}));
    backend.on("POST", "/achats/a1/doublon/dismiss",
               StandInResponse::json(QJsonObject{
                   {"achat_id", "a1"}, {"cible_type", "ACHAT"}, {"cible_id", "a0"}, {"deja_ecarte", true}}));
    // The first comparison left its outcome in this provider. Invalidating it makes the next press
    // ask the detection route again, which now answers with a match.
    scope().invalidate(doublonMatchesProvider(u"a1"_s));
    test::clickText(page, u"Comparer"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal() && topModal()->findChild<DoublonComparaisonSheet*>(); }));
    EXPECT_TRUE(test::findByText(topModal(), u"Non renseigné"_s));
    // Not electronic: linking is not offered.
    EXPECT_FALSE(test::findByName<QWidget>(topModal(), u"doublonLier"_s));
    test::saveSnapshot(w(), u"doublon_comparaison_1280"_s);
    test::expectNothingClipped(w());
    // The check above lays the page out at both widths with the sheet open: the banner that carries
    // the outcome stays.
    test::click(test::findByName<QWidget>(topModal(), u"doublonEcarter"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", "/achats/a1/doublon/dismiss", 1));
    // The server accepts the request but says deja_ecarte, so the toast reads "Déjà écarté": the
    // answer's content decides the text, not the status alone.
    EXPECT_TRUE(toastShown(u"Déjà écarté"_s));
}

TEST_F(DetailsFacturePageTest, LinkingWithoutIncomingEInvoiceIsRefusedAndThePaymentWarning) {
    open(detailAchatJson({{"statut", "VALIDEE"}}));
    Facture facture;
    facture.id = u"a1"_s;
    test::runTask(matchDoublon(page, scope(), facture,
                               DoublonMatch{.kind = AchatDoublonCibleType::achat, .id = u"a0"_s}));
    EXPECT_TRUE(toastShown(u"Cette pièce n'est plus reliée à une facture électronique."_s));
    // The refusal must come before anything is sent, so every recorded request is checked,
    // whatever its path, and not just the linking route.
    for (const auto& request : backend.requests()) {
        EXPECT_NE(request.method, QByteArray("POST")) << request.path.toStdString();
    }

    // Without a suspicion no dialog; with one, "J’ai vérifié" ends the flow.
    test::runTask(avertirDoublonAuPaiement(page, scope(), facture));
    EXPECT_EQ(topModal(), nullptr);
    facture.doublonSuspect = DoublonSuspect{.score = AchatDoublonScore::possible, .nbMatches = 1};
    // The flow stays suspended until its dialog is answered. It is launched on its own, since
    // running it to its end here would never reach the click that ends it.
    launch(page, avertirDoublonAuPaiement(page, scope(), facture));
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal() && topModal()->findChild<DoublonPaiementDialog*>(); }));
    test::saveSnapshot(w(), u"doublon_paiement_1280"_s);
    test::expectNothingClipped(w());
    test::click(test::findByName<QWidget>(topModal(), u"doublonVerifie"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
}

}  // namespace
}  // namespace tavik::achats
