// A purchase's electronic piece against the stand-in back-end: the tile and its three tabs, the
// detail's rows and banners, the history, the stock-entry link, and the answers to the e-invoice
// (contest, refuse behind its guard, set aside, put back) with their reasons and refusals.

#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_tuile.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/achats/factures/pages/details_facture_page.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/widgets/piece_electronique/motif_einvoice_dialog.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_actions.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_detail_onglet.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_entree_stock.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_elements.h"
#include "features/staff/achats/factures/widgets/piece_electronique/refus_protege_dialog.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// Gives a waiting e-invoice from a matched supplier, with lines but no PDF and no dispute
// available, then lays the overrides on top. Tests state only what differs from that. Passing
// QJsonValue::Null keeps the key with a null value; it does not remove the key.
QJsonObject einvoicePieceJson(const QJsonObject& overrides = {}) {
    QJsonObject e{{"id", "e1"},
                  {"provider", "PA"},
                  {"source", "PDP"},
                  {"statut", "EN_ATTENTE"},
                  {"numero_facture", "FX-2025-001"},
                  {"date_facture", "2025-03-05"},
                  {"devise", "EUR"},
                  {"profile", "EN16931"},
                  {"fournisseur_nom", "Cave des Coteaux"},
                  {"fournisseur_siret", "40123456700021"},
                  {"fournisseur_id", "f1"},
                  {"payee_iban", "FR7630006000011234567890189"},
                  {"montant_ht", 100.0},
                  {"montant_tva", 20.0},
                  {"montant_ttc", 120.0},
                  {"received_at", "2025-03-05T08:00:00Z"},
                  {"ack_status", "SENT"},
                  {"has_pdf", false},
                  {"has_lines", true},
                  {"fournisseur_matched", true},
                  {"ai_matching_done", false},
                  {"litige_disponible", false},
                  {"created_at", "2025-03-05T08:00:00Z"},
                  {"updated_at", "2025-03-05T08:00:00Z"}};
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        // Inserting replaces the value of an existing key whole, so nested objects and arrays are
        // not merged.
        e.insert(it.key(), it.value());
    }
    return e;
}

// Takes two sets of overrides because the answer has two levels. The first goes inside "einvoice"
// (statut, lignes, has_pdf), the second beside it (lignes_brutes, reception, ack_history,
// ai_matching). A key given in the wrong set lands at the wrong level of the JSON.
QJsonObject pieceJson(const QJsonObject& einvoice = {}, const QJsonObject& extra = {}) {
    QJsonObject p{{"achat_id", "a1"},
                  {"einvoice", einvoicePieceJson(einvoice)},
                  {"lignes_brutes", QJsonArray{QJsonObject{{"libelle", "Mâcon-villages 75 cl"},
                                                           {"quantite", 2.5},
                                                           {"prix_unitaire_ht", 8},
                                                           {"taux_tva", 20},
                                                           {"montant_ht", 20}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        // Replaces the default raw line too: an empty "lignes_brutes" array gives a piece without
        // raw lines.
        p.insert(it.key(), it.value());
    }
    return p;
}

// The purchase carries its own einvoice_statut, apart from the "statut" inside the piece. Changing
// one does not change the other, so a test sets whichever its case depends on, or both.
QJsonObject achatElectroniqueJson(const QJsonObject& overrides = {}) {
    QJsonObject a = test::achatJson(
        u"a1"_s, 1, {{"statut", "BROUILLON"}, {"est_electronique", true}, {"einvoice_statut", "EN_ATTENTE"}});
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        a.insert(it.key(), it.value());
    }
    return a;
}

// Goes through JSON text because Facture::fromJson reads the parser's Json type and not a
// QJsonObject.
Facture factureDe(const QJsonObject& json) {
    return Facture::fromJson(Json::parse(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

// Error body with the code nested in an object under "detail". Other tests send a plain string
// there to get an error without a code.
QJsonObject erreurServeur(const QString& code) {
    return QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", "Refus du serveur"}}}};
}

// A test calls demarrer first, then ouvrir or placerTuile, and the helpers below then work on
// tuile. Tests that go through several cases call stop() and demarrer again for each one, and must
// open a new tile before using tuile or actions().
class PieceElectroniqueTuileTest : public test::StaffScreenTest {
  protected:
    // The default rights cover reading and managing purchases and managing stock; a test passes
    // fewer to see what disappears. The moment given to start, 10 March 2025 at 10:00, falls after
    // the dates of the sample pieces.
    void demarrer(PermissionSet droits = {PermissionCode::achatsRead, PermissionCode::achatsManage,
                                          PermissionCode::stockManage},
                  QSize size = {1280, 900}) {
        start(droits, size, QDateTime(QDate(2025, 3, 10), QTime(10, 0)), {test::signedInOwnerOverride()});
        // The router is attached before a tile is placed, so the tests can follow navigation
        // through location().
        scope().read(appRouterProvider)->attach(scope());
    }
    PieceElectroniqueTuile* ouvrir(const QJsonObject& achat, const QJsonObject& piece) {
        // The answer is registered before the tile is placed, because the tile asks for its piece
        // on its own. This works only for an electronic purchase: for another one no request
        // leaves and the wait below fails.
        backend.on("GET", "/achats/a1/einvoice", StandInResponse::json(piece));
        tuile = placerTuile(factureDe(achat));
        EXPECT_TRUE(backend.waitForRequests("GET", "/achats/a1/einvoice", 1));
        // Waits in two steps, since a request that has arrived doesn't mean its answer is drawn.
        // The tabs and rows can be looked up once pieceCorps exists.
        EXPECT_TRUE(
            test::waitUntil([&] { return test::findByName<QWidget>(tuile, u"pieceCorps"_s) != nullptr; }));
        return tuile;
    }
    // The tile in a scrolling page, as the purchase's page holds it.
    PieceElectroniqueTuile* placerTuile(const Facture& facture) {
        auto* page = new QScrollArea;
        // The content takes the width of the viewport, so long texts wrap instead of widening the
        // page, and the stretch added under the tile takes the spare height so that a short tile
        // isn't pulled taller.
        page->setWidgetResizable(true);
        page->setFrameShape(QFrame::NoFrame);
        page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* contenu = new QWidget;
        page->setWidget(contenu);
        auto* column = new QVBoxLayout(contenu);
        column->setContentsMargins(16, 16, 16, 16);
        auto* t = new PieceElectroniqueTuile(scope(), facture, contenu);
        column->addWidget(t);
        column->addStretch(1);
        place(page);
        return t;
    }
    PieceElectroniqueActions* actions() { return tuile->findChild<PieceElectroniqueActions*>(); }
    bool toastShown(const QString& text) {
        // Looks for the text anywhere in the joined toasts, so a test may give only the beginning
        // of a message. Title and message are matched as "title | message".
        return test::waitUntil([&] { return toasts().join(u'\n').contains(text); });
    }
    template <class D>
    D* dialogue() {
        // Searches only the topmost modal, so with one dialog over another the upper one is found.
        // The QPointer turns null if the dialog is destroyed while events run. On a timeout the
        // failure is recorded and null is returned, so callers check the result before using it.
        QPointer<D> found;
        EXPECT_TRUE(
            test::waitUntil([&] { return topModal() && (found = topModal()->findChild<D*>()) != nullptr; }));
        return found;
    }
    // Fills the reason dialog open on top and confirms it.
    void motiver(const QString& texte, int code = -1) {
        auto* d = dialogue<MotifEinvoiceDialog>();
        // An ASSERT in a helper leaves only the helper: the test itself goes on, and its next wait
        // fails in turn.
        ASSERT_TRUE(d);
        // The default of -1 leaves the code list alone, as the set-aside dialog needs, since it
        // has no list. Zero is a real choice, the first entry.
        if (code >= 0) {
            ASSERT_TRUE(d->codes());
            d->codes()->setCurrentIndex(code);
        }
        d->champ()->setPlainText(texte);
        test::click(d->findChild<TavikSheetFooter*>()->primaryButton());
    }
    QString location() { return scope().read(appRouterProvider)->router().location(); }

    // Set by ouvrir, or by the test when it calls placerTuile itself. The widget belongs to the
    // page that holds it, so this pointer must not be used after stop().
    PieceElectroniqueTuile* tuile = nullptr;
};

TEST_F(PieceElectroniqueTuileTest, APurchaseNotElectronicShowsNothingAndAsksNothing) {
    demarrer();
    tuile = placerTuile(factureDe(test::achatJson(u"a1"_s, 1)));
    // Lets pending events run first, so that a request queued while the tile was being built would
    // show in the count.
    test::flushEvents();
    EXPECT_FALSE(test::findByText(tuile, u"Facture électronique"_s));
    EXPECT_EQ(backend.count("GET", "/achats/a1/einvoice"), 0);
}

TEST_F(PieceElectroniqueTuileTest, APieceGoneAndAFailedLoad) {
    demarrer();
    backend.on("GET", "/achats/a1/einvoice", StandInResponse::json(QJsonObject{}, 404));
    // A 404 means the piece is gone for good: the tile says so, offers no retry, and takes its
    // badge from the purchase's own einvoice_statut because there is no piece to read it from.
    tuile = placerTuile(factureDe(achatElectroniqueJson({{"einvoice_statut", "REFUSEE"}})));
    ASSERT_TRUE(test::waitForText(
        tuile,
        u"Cette facture est marquée comme électronique mais sa pièce d’origine n’est plus accessible."_s));
    auto* pastille = test::findByName<PiecePastille>(tuile, u"pieceStatutPastille"_s);
    ASSERT_TRUE(pastille);
    EXPECT_EQ(pastille->libelle(), u"Refusée"_s);
    EXPECT_FALSE(test::findByText(tuile, u"Réessayer"_s));

    // Any other failure, here a 403, may pass, so it gets a different sentence and a retry. The
    // new answer is registered before the reload that will receive it.
    backend.on("GET", "/achats/a1/einvoice", StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403));
    // An empty status removes the badge as soon as setFacture returns, before the piece is asked
    // for again.
    tuile->setFacture(factureDe(achatElectroniqueJson({{"einvoice_statut", ""}})));
    EXPECT_FALSE(test::findByName<PiecePastille>(tuile, u"pieceStatutPastille"_s));
    // The purchase id is unchanged, so the cached 404 must be invalidated for the piece to be
    // requested again.
    scope().invalidate(pieceElectroniqueProvider(u"a1"_s));
    ASSERT_TRUE(test::waitForText(
        tuile, u"La pièce électronique n’a pas pu être chargée. La facture, elle, reste utilisable."_s));
    // The good answer must be in place before the click, because the retry sends its request
    // straight away.
    backend.on("GET", "/achats/a1/einvoice", StandInResponse::json(pieceJson()));
    ASSERT_TRUE(test::clickText(tuile, u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(tuile, u"FX-2025-001"_s));
    test::expectNothingClipped(w());
}

TEST_F(PieceElectroniqueTuileTest, TheDetailTabRowsBannersAndAnalysis) {
    demarrer();
    // Each value here leads to a text checked below. The profile has spaces around it and shows
    // trimmed. A confidence of 0 must show as "Confiance 0 %" and not as missing. The second line
    // has an item id but no item label, and reads "Aucun article trouvé". The summary's
    // lines_count is 1 although two lines are sent, and "1 ligne analysée" follows the summary.
    const QJsonObject piece = pieceJson(
        {{"profile", "  basic wl "},
         {"payee_iban_differs", true},
         {"fournisseur_siren", QJsonValue::Null},
         {"warnings",
          QJsonArray{"Ventilation TVA à vérifier (taux estimé)", "Adresse du fournisseur incomplète"}},
         {"lignes", QJsonArray{QJsonObject{{"libelle", "Mâcon-villages 75 cl"},
                                           {"quantite", 2.5},
                                           {"prix_unitaire_ht", 8},
                                           {"taux_tva", 20},
                                           {"montant_ht", 20},
                                           {"matched_inventory_item_libelle", "Vin blanc"},
                                           {"matched_container_libelle", " Carton de 6 "},
                                           {"matched_inventory_item_unite", "bouteille"},
                                           {"confidence", 0},
                                           {"quantite_recue", 15},
                                           {"ecart_quantite", -1.5}},
                               QJsonObject{{"libelle", "Frais de port"},
                                           {"quantite", 1},
                                           {"prix_unitaire_ht", 5},
                                           {"taux_tva", 20},
                                           {"montant_ht", 5},
                                           {"matched_inventory_item_id", "art9"},
                                           {"confidence", 80},
                                           {"ecart_quantite", 0}}}}},
        {{"lignes_brutes", QJsonArray{}},
         {"ai_matching",
          QJsonObject{
              {"matched_at", "2025-03-06T09:00:00Z"}, {"lines_count", 1}, {"confidence_threshold", 70}}}});
    ouvrir(achatElectroniqueJson(), piece);
    // Waits for one text of the loaded piece, so that the lookups below can be made at once.
    ASSERT_TRUE(test::waitForText(tuile, u"Factur-X basic wl"_s));
    // The deduced quantity combines three fields of the first line: quantite_recue 15, the item's
    // unit, and the invoiced quantite 2.5 printed with a comma.
    for (const QString& texte :
         {u"05/03/2025"_s, u"Non portée par la facture"_s, u"Absent — refus impossible"_s, u"À vérifier"_s,
          u"Aucune ligne : ce profil Factur-X ne transporte que les totaux."_s,
          u"Adresse du fournisseur incomplète"_s, u"1 ligne analysée"_s, u"Seuil 70 %"_s, u"Confiance 0 %"_s,
          u"Aucun article trouvé"_s, u"Article de stock : Vin blanc · Carton de 6"_s,
          u"Quantité déduite : 15 bouteille · facturée 2,5"_s, u"Écart avec le bon de commande : -1,5"_s}) {
        EXPECT_TRUE(test::findByText(tuile, texte)) << texte.toStdString();
    }
    EXPECT_FALSE(test::findByText(tuile, u"BIC"_s));
    EXPECT_FALSE(test::findByText(tuile, u"Rapproché d’un bon de commande"_s));
    QStringList bandeaux;
    // Hidden notices are skipped because they still exist as children. Comparing the whole list
    // checks the order (IBAN, profile, then the warnings as received) and also that no further
    // banner shows. Cutting each text at 24 characters keeps the expected list short yet still
    // tells the banners apart.
    for (auto* b :
         tuile->findChild<PieceElectroniqueDetailOnglet*>()->findChildren<KitNotice*>(u"pieceBandeau"_s)) {
        if (b->isVisible()) {
            bandeaux << b->text().left(24);
        }
    }
    EXPECT_EQ(bandeaux, (QStringList{u"L'IBAN porté par cette f"_s, u"Profil Factur-X basic wl"_s,
                                     u"Ventilation TVA à vérifi"_s, u"Adresse du fournisseur i"_s}));
    test::saveSnapshot(w(), u"piece_electronique_detail"_s);
    test::expectNothingClipped(w());
}

// A piece of two hundred raw and analysed lines, as its supplier and the analysis wrote them.
QJsonObject pieceLongueJson() {
    // The remainders vary the rows so that their heights differ. Quantities run from 1 to 6.5 and
    // confidences from 40 to 99, on both sides of the threshold of 70. Nothing here is random, so
    // the pictures compared later stay the same from run to run.
    QJsonArray brutes;
    QJsonArray analysees;
    for (int i = 0; i < 200; ++i) {
        const QString libelle = u"Article de cuisine n°%1"_s.arg(i);
        brutes.append(QJsonObject{{"libelle", libelle},
                                  {"quantite", 1 + i % 12 * 0.5},
                                  {"prix_unitaire_ht", 2.35 + i % 40},
                                  {"taux_tva", 20},
                                  {"montant_ht", 10 + i}});
        QJsonObject ligne{{"libelle", libelle}, {"quantite", 2},   {"prix_unitaire_ht", 3},
                          {"taux_tva", 20},     {"montant_ht", 6}, {"confidence", 40 + i % 60}};
        // One line in four has no stock item, 50 of the 200, and therefore lacks the item and
        // quantity texts.
        if (i % 4 != 0) {
            ligne.insert("matched_inventory_item_libelle", u"Stock %1"_s.arg(i));
            ligne.insert("matched_inventory_item_unite", "kg");
            ligne.insert("quantite_recue", 12);
        }
        if (i % 25 == 0) {
            ligne.insert("notes", "Conditionnement différent de la commande");
        }
        analysees.append(ligne);
    }
    return pieceJson({{"lignes", analysees}},
                     {{"lignes_brutes", brutes},
                      {"ai_matching", QJsonObject{{"matched_at", "2025-03-06T09:00:00Z"},
                                                  {"lines_count", 200},
                                                  {"confidence_threshold", 70}}}});
}

// A long piece makes the page as tall as its lines at the page's width (not as tall as they would
// be wrapped in the narrowest column, which left a long blank run under them), and its last
// analysed line shows at the end of the page.
TEST_F(PieceElectroniqueTuileTest, ALongPieceIsAsTallAsItsLinesAndShowsItsLastLineAtItsEnd) {
    for (const QSize size : {QSize(390, 844), QSize(1280, 900)}) {
        // Adds the width to each failure message, since both sizes run through the same lines.
        SCOPED_TRACE(size.width());
        demarrer({PermissionCode::achatsRead, PermissionCode::achatsManage, PermissionCode::stockManage},
                 size);
        ouvrir(achatElectroniqueJson(), pieceLongueJson());
        ASSERT_TRUE(test::waitForText(tuile, u"200 lignes analysées"_s));
        // Lets the layout settle before heights are measured and the picture is taken.
        test::flushEvents();
        const QString nom = u"piece_electronique_longue_"_s + QString::number(size.width());
        EXPECT_TRUE(test::expectSamePicture(w(), nom));
        // Climbs from the tile to its content widget, then the viewport, then the scroll area, as
        // placerTuile builds them. One more widget around the tile would make the cast null and
        // stop the test at the next line.
        const QPointer page =
            qobject_cast<QScrollArea*>(tuile->parentWidget()->parentWidget()->parentWidget());
        ASSERT_TRUE(page);
        const QPointer vue = test::findByName<QWidget>(tuile, u"lignesAnalyseIa"_s);
        ASSERT_TRUE(vue);
        QWidget* contenu = page->widget();
        // The content is as tall as its lines need at its actual width, or as tall as the viewport
        // when that is more. Lines measured at a narrower width would wrap more and make the left
        // side larger.
        EXPECT_EQ(contenu->height(),
                  std::max(page->viewport()->height(), contenu->heightForWidth(contenu->width())))
            << "no blank run under the lines";
        EXPECT_EQ(vue->height(), vue->heightForWidth(vue->width()));
        // Scrolls step by step and reads the maximum again on each pass, because the range may
        // change while events run. The check of page comes first, as those events could also
        // destroy it.
        ASSERT_TRUE(test::waitUntil([&] {
            if (!page) {
                return false;
            }
            test::turnWheel(page->viewport(), -10);
            test::flushEvents();
            return page->verticalScrollBar()->value() == page->verticalScrollBar()->maximum();
        }));
        ASSERT_TRUE(page) << "page went while the events ran";
        ASSERT_TRUE(vue) << "vue went while the events ran";
        // The bottom edge of the lines in viewport coordinates, with the page scrolled to its end.
        // It must fall inside the viewport. With a viewport 800 pixels high and 1000 blank pixels
        // under the lines, it would be at -200 and the first check below would fail.
        const int finDesLignes = vue->mapTo(page->viewport(), QPoint(0, vue->height())).y();
        EXPECT_GT(finDesLignes, 0);
        EXPECT_LT(finDesLignes, page->viewport()->height());
        EXPECT_TRUE(test::expectSamePicture(w(), nom + u"_fin"_s));
        // Dropped before stop() so that the next pass can't reach the old tile.
        tuile = nullptr;
        stop();
    }
}

TEST_F(PieceElectroniqueTuileTest, TabsPdfAndHistoryKeptAcrossReloads) {
    demarrer();
    // The piece says it has a PDF but gives no document id, and the PDF tab must then explain that
    // only the XML came. The failed status has no error text, and one of the two events has no
    // date.
    const QJsonObject piece = pieceJson(
        {{"has_pdf", true}, {"pdf_document_id", QJsonValue::Null}},
        {{"ack_history",
          QJsonArray{QJsonObject{
              {"target_status", "IN_HAND"}, {"attempted_at", "2025-03-02T10:00:00Z"}, {"success", false}}}},
         {"provider_lifecycle_events",
          QJsonArray{QJsonObject{{"event_type", "RECEIVED"}, {"received_at", "2025-03-05T09:00:00Z"}},
                     QJsonObject{{"event_type", "DEPOSEE"}}}},
         {"ai_matching_history", QJsonArray{QJsonObject{{"lines_count", 1}, {"provider", "IA-1"}},
                                            QJsonObject{{"lines_count", 3}, {"provider", "IA-2"}}}}});
    ouvrir(achatElectroniqueJson(), piece);
    EXPECT_EQ(tuile->onglet(), PieceOnglet::detail);
    ASSERT_TRUE(test::clickText(tuile, u"PDF"_s));
    ASSERT_TRUE(
        test::waitForText(tuile,
                          u"Cette facture est arrivée en XML uniquement, sans PDF joint. Le XML est le "
                          u"format qui fait foi : son contenu est restitué dans l’onglet « Détail »."_s));
    test::saveSnapshot(w(), u"piece_electronique_pdf"_s);
    ASSERT_TRUE(test::clickText(tuile, u"Historique"_s));
    ASSERT_TRUE(test::waitForText(tuile, u"Réception confirmée par la Plateforme Agréée"_s));
    const QStringList textes = test::shownTexts(tuile);
    // indexOf gives -1 for a missing text. The first one compared was waited for above, so its
    // index is at least 0, and each of the next two texts, having to come after the one before, is
    // thereby proved present as well.
    const auto position = [&](const QString& t) { return textes.indexOf(t); };
    EXPECT_LT(position(u"Réception confirmée par la Plateforme Agréée"_s),
              position(u"Prise en charge annoncée au fournisseur (204)"_s));
    EXPECT_LT(position(u"Prise en charge annoncée au fournisseur (204)"_s),
              position(u"Événement « DEPOSEE »"_s));
    EXPECT_TRUE(test::findByText(tuile, u"L'envoi n'a pas abouti — il reste rejouable."_s));
    // Comes from the DEPOSEE event, which has no received_at. It is still listed, after the dated
    // rows.
    EXPECT_TRUE(test::findByText(tuile, u"Date inconnue"_s));
    EXPECT_TRUE(test::findByText(tuile, u"2 runs"_s));
    // Earlier analyses show in the reverse of the order received: IA-2, last in the array, comes
    // first.
    EXPECT_LT(position(u"3 lignes · IA-2"_s), position(u"1 ligne · IA-1"_s));
    test::saveSnapshot(w(), u"piece_electronique_historique"_s);
    test::expectNothingClipped(w());

    // A reload of the piece keeps the tab.
    const int avant = backend.count("GET", "/achats/a1/einvoice");
    scope().invalidate(pieceElectroniqueProvider(u"a1"_s));
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/a1/einvoice", avant + 1));
    ASSERT_TRUE(test::waitForText(tuile, u"Réception confirmée par la Plateforme Agréée"_s));
    EXPECT_EQ(tuile->onglet(), PieceOnglet::historique);
}

TEST_F(PieceElectroniqueTuileTest, AHistoryWithoutExchangesStillListsTheEarlierAnalyses) {
    demarrer();
    // The one analysis has a line count but no provider, so its row reads "1 ligne" with no
    // separator after it, and the run count is in the singular.
    const QJsonObject piece =
        pieceJson({}, {{"ai_matching_history", QJsonArray{QJsonObject{{"lines_count", 1}}}}});
    ouvrir(achatElectroniqueJson(), piece);
    ASSERT_TRUE(test::clickText(tuile, u"Historique"_s));
    ASSERT_TRUE(test::waitForText(tuile, u"Aucun échange enregistré pour cette facture."_s));
    EXPECT_TRUE(test::findByText(tuile, u"1 run"_s));
    EXPECT_TRUE(test::findByText(tuile, u"1 ligne"_s));
}

TEST_F(PieceElectroniqueTuileTest, TheStockEntryLink) {
    // A null texte means the link must be hidden. The widget itself still exists in that case,
    // which is why the test asks for it first and checks its visibility afterwards.
    struct LienCase {
        QJsonObject einvoice;
        std::optional<QJsonObject> reception;
        PermissionSet droits;
        std::optional<QString> texte;
    };
    const PermissionSet tous{PermissionCode::achatsRead, PermissionCode::achatsManage,
                             PermissionCode::stockManage};
    const PermissionSet sansStock{PermissionCode::achatsRead, PermissionCode::achatsManage};
    // Proposing a new entry needs the stock right and a supplier id: the second and third rows
    // each lack one and show nothing. A receipt already begun is shown even to someone who can
    // only read purchases. In the last row the number is the word "brouillon", so the sentence
    // leaves the number out.
    const LienCase cases[] = {
        {{},
         std::nullopt,
         tous,
         u"Aucune entrée de stock pour cette facture. Vous pouvez pointer la livraison pour mettre le stock à jour."_s},
        {{}, std::nullopt, sansStock, std::nullopt},
        {{{"fournisseur_id", QJsonValue::Null}}, std::nullopt, tous, std::nullopt},
        {{{"statut", "RECEPTION_CREE"}},
         QJsonObject{{"id", "rc1"}, {"numero", "BROUILLON"}, {"statut", "BROUILLON"}},
         {PermissionCode::achatsRead},
         u"Une entrée de stock est commencée pour cette facture, et pas encore validée."_s},
        {{{"statut", "ACHAT_CREE"}},
         QJsonObject{{"id", "rc1"}, {"numero", "R-0042"}, {"statut", "VALIDEE"}},
         tous,
         u"Entrée de stock n°R-0042 validée : les quantités sont entrées en stock."_s},
        {{{"statut", "ACHAT_CREE"}},
         QJsonObject{{"id", "rc1"}, {"numero", "brouillon"}, {"statut", "VALIDEE"}},
         tous,
         u"L'entrée de stock de cette facture est validée : les quantités sont entrées en stock."_s},
    };
    for (const LienCase& c : cases) {
        // Starts a new screen for each row, because the rights are fixed at the start.
        demarrer(c.droits);
        QJsonObject extra;
        // Without a receipt the key is left out of the answer, not sent as null.
        if (c.reception) {
            extra.insert(u"reception"_s, *c.reception);
        }
        ouvrir(achatElectroniqueJson(), pieceJson(c.einvoice, extra));
        const QPointer lien = tuile->findChild<PieceElectroniqueEntreeStock*>();
        ASSERT_TRUE(lien);
        EXPECT_EQ(lien->isVisible(), c.texte.has_value());
        if (c.texte) {
            EXPECT_TRUE(test::findByText(lien, *c.texte)) << c.texte->toStdString();
        }
        if (c.reception && c.reception->value("statut").toString() == u"BROUILLON"_s) {
            // The check page shows, and once it is gone the purchase's piece reloads.
            Router& router = scope().read(appRouterProvider)->router();
            // Goes to the list first, so that there is a page under the check page for pop() to
            // return to.
            ASSERT_TRUE(test::runTask(router.go(u"/staff/achats/factures/achats"_s)));
            // Counted just before the click, so the extra request awaited after pop() comes from
            // leaving the check page.
            const int avant = backend.count("GET", "/achats/a1/einvoice");
            ASSERT_TRUE(test::clickText(lien, u"Reprendre"_s));
            ASSERT_TRUE(test::waitUntil([&] {
                return location() ==
                       u"/staff/stocks/entree-stock/facture-electronique/rc1?origine=e-factures"_s;
            }));
            ASSERT_TRUE(test::runTask(router.pop()));
            ASSERT_TRUE(backend.waitForRequests("GET", "/achats/a1/einvoice", avant + 1));
            test::flushEvents();
        }
        stop();
    }
}

TEST_F(PieceElectroniqueTuileTest, ActionsOfferedByState) {
    struct OffreCase {
        QJsonObject achat;
        QJsonObject einvoice;
        PermissionSet droits;
        QStringList boutons;
        std::optional<QString> bandeau;
    };
    const PermissionSet gestion{PermissionCode::achatsRead, PermissionCode::achatsManage};
    // Fixes the order in which buttons are looked up. The names found follow this list and not
    // their place on screen, so the expected lists below must use the same order.
    const QStringList tousBoutons{u"Contester"_s, u"Ignorer"_s, u"Remettre dans le circuit"_s, u"Refuser"_s};
    // Managing purchases is needed for any button: the last two rows have only the reading right
    // and show none, yet the banner of a refused invoice still shows. The reason for setting aside
    // is trimmed and added after "Motif :", and without one the sentence ends before it. A row
    // whose bandeau is null checks no banner text.
    const OffreCase cases[] = {
        {{}, {}, gestion, {u"Ignorer"_s, u"Refuser"_s}, std::nullopt},
        {{},
         {{"litige_disponible", true}},
         gestion,
         {u"Contester"_s, u"Ignorer"_s, u"Refuser"_s},
         std::nullopt},
        {{{"statut", "VALIDEE"}},
         {{"statut", "IGNOREE"}, {"ignored_reason", "  Doublon papier "}},
         gestion,
         {u"Remettre dans le circuit"_s},
         u"Facture mise de côté. Le fournisseur n’en sait rien : c’est un classement interne, annulable à "
         u"tout "
         u"moment. Motif : Doublon papier"_s},
        {{},
         {{"statut", "IGNOREE"}},
         gestion,
         {u"Remettre dans le circuit"_s},
         u"Facture mise de côté. Le fournisseur n’en sait rien : c’est un classement interne, annulable à "
         u"tout "
         u"moment."_s},
        {{{"statut", "VALIDEE"}}, {}, gestion, {}, std::nullopt},
        {{}, {{"statut", "ACHAT_CREE"}}, gestion, {}, std::nullopt},
        {{}, {}, {PermissionCode::achatsRead}, {}, std::nullopt},
        {{},
         {{"statut", "REFUSEE"}},
         {PermissionCode::achatsRead},
         {},
         u"Facture refusée auprès du fournisseur. Le refus est définitif : la facture est nulle et non "
         u"avenue, le "
         u"fournisseur doit en réémettre une nouvelle sous un nouveau numéro."_s},
    };
    for (const OffreCase& c : cases) {
        demarrer(c.droits);
        ouvrir(achatElectroniqueJson(c.achat), pieceJson(c.einvoice));
        QStringList montres;
        for (const QString& b : tousBoutons) {
            // Looks among buttons only, so the same word in a banner or a sentence doesn't count.
            if (test::findByText<QPushButton>(tuile, b)) {
                montres << b;
            }
        }
        EXPECT_EQ(montres, c.boutons) << montres.join(u", "_s).toStdString();
        // The help text goes with Contester: it must be there exactly when that button is
        // expected.
        EXPECT_EQ(test::findByName<QWidget>(tuile, u"pieceActionsAide"_s) != nullptr,
                  c.boutons.contains(u"Contester"_s));
        if (c.bandeau) {
            EXPECT_TRUE(test::findByText(tuile, *c.bandeau)) << c.bandeau->toStdString();
        }
        stop();
    }
}

TEST_F(PieceElectroniqueTuileTest, RefusingACreditNoteBehindItsGuardLeavesForItsList) {
    demarrer();
    backend.on("POST", "/einvoice-inbox/inbox/e1/refuse",
               StandInResponse::json(einvoicePieceJson({{"statut", "REFUSEE"}})));
    // Marks both the purchase and its piece as a credit note. Dispute stays unavailable as in the
    // base piece, so the guard must not offer to contest.
    ouvrir(achatElectroniqueJson({{"type", "AVOIR"}}), pieceJson({{"type_document", "AVOIR"}}));
    ASSERT_TRUE(test::clickText(tuile, u"Refuser"_s));
    const QPointer garde = dialogue<RefusProtegeDialog>();
    ASSERT_TRUE(garde);
    EXPECT_FALSE(test::findByText(garde, u"Contester (réversible)"_s));
    test::saveSnapshot(w(), u"piece_electronique_refus_garde"_s);
    test::expectNothingClipped(w());
    // "Annuler" sends nothing.
    ASSERT_TRUE(test::clickText(garde, u"Annuler"_s));
    // Waits for the guard to be gone before opening it again; otherwise the next lookup could find
    // the one being closed.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    ASSERT_TRUE(test::clickText(tuile, u"Refuser"_s));
    ASSERT_TRUE(test::clickText(dialogue<RefusProtegeDialog>(), u"Refuser quand même"_s));
    const QPointer motif = dialogue<MotifEinvoiceDialog>();
    ASSERT_TRUE(motif);
    // The code list may not be visible yet when the dialog is found, so its visibility is waited
    // for. The test holds the dialog in a QPointer, as it stays open through several rounds of
    // events.
    ASSERT_TRUE(test::waitUntil([&] { return motif && motif->codes()->isVisible(); }));
    EXPECT_EQ(motif->codes()->count(), 13);
    EXPECT_TRUE(motif->erreurCode()->isVisible());
    test::saveSnapshot(w(), u"piece_electronique_motif_refus"_s);
    test::expectNothingClipped(w());
    // Spaces only, then a reason without a code: the dialog stays and sends nothing.
    ASSERT_TRUE(motif) << "motif went while the events ran";
    motif->champ()->setPlainText(u"   "_s);
    test::click(motif->findChild<TavikSheetFooter*>()->primaryButton());
    EXPECT_TRUE(
        test::waitForText(motif, u"Indiquez un motif (il fait partie de la piste de vérification)"_s));
    ASSERT_TRUE(motif) << "motif went while the events ran";
    // Now there is a text but no code. Finding the same dialog still on top and no request counted
    // shows that both are required for a refusal.
    motif->champ()->setPlainText(u"Pas pour nous"_s);
    test::click(motif->findChild<TavikSheetFooter*>()->primaryButton());
    test::flushEvents();
    EXPECT_EQ(dialogue<MotifEinvoiceDialog>(), motif);
    EXPECT_EQ(backend.count("POST", "/einvoice-inbox/inbox/e1/refuse"), 0);
    motiver(u"  Pas pour nous  "_s, 5);
    ASSERT_TRUE(backend.waitForRequests("POST", "/einvoice-inbox/inbox/e1/refuse", 1));
    // The reason is sent trimmed, and index 5 of the list becomes DEST_ERR. Changing the order of
    // the codes would change what this index sends.
    EXPECT_EQ(backend.lastRequest("POST", "/einvoice-inbox/inbox/e1/refuse")->jsonObject(),
              (QJsonObject{{"reason", "Pas pour nous"}, {"reason_code", "DEST_ERR"}}));
    EXPECT_TRUE(toastShown(
        u"Facture refusée | Le refus a été transmis au fournisseur. La facture est nulle et non avenue."_s));
    // A refused credit note leads back to the credit notes' list, whereas an invoice set aside in
    // the next test leads to the purchases' list.
    ASSERT_TRUE(test::waitUntil([&] { return location() == u"/staff/achats/factures/avoir"_s; }));
    // The purchase was deleted: its piece is not asked for again.
    test::flushEvents();
    // The single request is the one made on opening.
    EXPECT_EQ(backend.count("GET", "/achats/a1/einvoice"), 1);
}

TEST_F(PieceElectroniqueTuileTest, SettingAsideFromTheGuardThenAnInvoicePutBackStaysAndReloads) {
    demarrer();
    backend.on("POST", "/einvoice-inbox/inbox/e1/ignore",
               StandInResponse::json(einvoicePieceJson({{"statut", "IGNOREE"}})));
    ouvrir(achatElectroniqueJson(), pieceJson({{"litige_disponible", true}}));
    ASSERT_TRUE(test::clickText(tuile, u"Refuser"_s));
    auto* garde = dialogue<RefusProtegeDialog>();
    ASSERT_TRUE(test::findByText(garde, u"Contester (réversible)"_s));
    // The guard offers milder answers than refusing. This one closes the way to refusal and opens
    // the reason dialog for setting aside, which has no code list because nothing goes to the
    // supplier.
    ASSERT_TRUE(test::clickText(garde, u"Ignorer (chez moi seulement)"_s));
    auto* motif = dialogue<MotifEinvoiceDialog>();
    ASSERT_TRUE(motif);
    EXPECT_FALSE(motif->codes());
    EXPECT_TRUE(test::findByText(motif, u"Pourquoi mettez-vous cette facture de côté ?"_s));
    motiver(u" Reçue en double "_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/einvoice-inbox/inbox/e1/ignore", 1));
    // The whole object is compared, so the body must not carry a reason_code key either.
    EXPECT_EQ(backend.lastRequest("POST", "/einvoice-inbox/inbox/e1/ignore")->jsonObject(),
              (QJsonObject{{"reason", "Reçue en double"}}));
    ASSERT_TRUE(test::waitUntil([&] { return location() == u"/staff/achats/factures/achats"_s; }));
    stop();

    // Put back: the page stays; the purchase, its piece and the lists reload.
    demarrer();
    backend.on("POST", "/einvoice-inbox/inbox/e1/unignore", StandInResponse::json(einvoicePieceJson()));
    // The lists are reloaded after putting back, so the inbox needs an answer too.
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1", StandInResponse::json(QJsonArray{}));
    ouvrir(achatElectroniqueJson({{"einvoice_statut", "IGNOREE"}}), pieceJson({{"statut", "IGNOREE"}}));
    ASSERT_TRUE(test::clickText(tuile, u"Historique"_s));
    // Replaced once the set-aside piece is on screen, so that only the reload receives the waiting
    // one.
    backend.on("GET", "/achats/a1/einvoice", StandInResponse::json(pieceJson()));
    ASSERT_TRUE(test::clickText(tuile, u"Remettre dans le circuit"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", "/einvoice-inbox/inbox/e1/unignore", 1));
    // Putting back sends no data: the body may hold two bytes at most, enough for an empty JSON
    // object.
    EXPECT_FALSE(backend.lastRequest("POST", "/einvoice-inbox/inbox/e1/unignore")->body.size() > 2);
    EXPECT_TRUE(toastShown(u"Facture remise dans le circuit | Un brouillon à vérifier a été recréé."_s));
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/a1/einvoice", 2));
    // The tile was given a purchase marked IGNOREE, so this button shows that the actions follow
    // the reloaded piece. The history tab chosen before the reload must also still be open.
    ASSERT_TRUE(test::waitForText(tuile, u"Refuser"_s));
    EXPECT_EQ(tuile->onglet(), PieceOnglet::historique);
    EXPECT_NE(location(), u"/staff/achats/factures/achats"_s);
}

TEST_F(PieceElectroniqueTuileTest, ContestRefusalsAndTheirTexts) {
    demarrer();
    ouvrir(achatElectroniqueJson(), pieceJson({{"litige_disponible", true}}));
    // A refusal whose receipt is validated offers to contest instead.
    backend.on("POST", "/einvoice-inbox/inbox/e1/refuse",
               StandInResponse::json(erreurServeur(u"EINVOICE_RECEPTION_VALIDEE"_s), 409));
    ASSERT_TRUE(test::clickText(tuile, u"Refuser"_s));
    ASSERT_TRUE(test::clickText(dialogue<RefusProtegeDialog>(), u"Refuser quand même"_s));
    motiver(u"Mauvais destinataire"_s, 5);
    ASSERT_TRUE(toastShown(u"Action impossible | L'entrée de stock liée est validée"_s));
    std::optional<ToastConfig> shown;
    // A toast may be on screen or still waiting its turn, so both lists are searched for the
    // title.
    for (const ToastConfig& t :
         container->read(toastNotifierProvider) + scope().notifier(toastNotifierProvider).waiting()) {
        if (t.title == u"Action impossible"_s) {
            shown = t;
        }
    }
    ASSERT_TRUE(shown && shown->action);
    EXPECT_EQ(shown->action->label(), u"Contester"_s);
    // The failure must release the actions, or the answer offered by the toast could not start.
    EXPECT_FALSE(actions()->occupe());
    // Pressing the toast's button goes straight to the contest dialog, without the guard of the
    // refusal. Its wording tells the user that the text goes to the supplier.
    shown->action->press();
    auto* motif = dialogue<MotifEinvoiceDialog>();
    ASSERT_TRUE(motif);
    EXPECT_TRUE(test::findByText(motif, u"Précisions transmises au fournisseur"_s));
    // Cancelling sends nothing.
    test::click(motif->findChild<TavikSheetFooter*>()->cancelButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_EQ(backend.count("POST", "/einvoice-inbox/inbox/e1/litige"), 0);

    // A 400 without a code.
    backend.on("POST", "/einvoice-inbox/inbox/e1/litige",
               StandInResponse::json(QJsonObject{{"detail", "KO"}}, 400));
    ASSERT_TRUE(test::clickText(tuile, u"Contester"_s));
    // Index 0 is a real code, TX_TVA_ERR. Contesting sends the text under "commentaire", unlike
    // refusing and setting aside, which send it under "reason".
    motiver(u"Prix du carton"_s, 0);
    ASSERT_TRUE(backend.waitForRequests("POST", "/einvoice-inbox/inbox/e1/litige", 1));
    EXPECT_EQ(backend.lastRequest("POST", "/einvoice-inbox/inbox/e1/litige")->jsonObject(),
              (QJsonObject{{"commentaire", "Prix du carton"}, {"reason_code", "TX_TVA_ERR"}}));
    // With no code in the answer, a general sentence says that nothing was sent. The piece is
    // therefore not reloaded: the count below is still the one from opening.
    ASSERT_TRUE(
        toastShown(u"La Plateforme Agréée n'a pas accepté l'envoi : rien n'a été transmis au fournisseur. "
                   u"Réessayez dans un instant."_s));
    EXPECT_EQ(backend.count("GET", "/achats/a1/einvoice"), 1);

    // Accepted: the piece reloads, the page stays.
    backend.on("POST", "/einvoice-inbox/inbox/e1/litige", StandInResponse::json(einvoicePieceJson()));
    ASSERT_TRUE(test::clickText(tuile, u"Contester"_s));
    // The same button works again after the failure, this time with the answer replaced by a
    // success.
    motiver(u"Prix du carton"_s, 1);
    ASSERT_TRUE(
        toastShown(u"Facture contestée | Le fournisseur a été informé de votre désaccord. La facture reste "
                   u"ouverte."_s));
    // Accepting the contest reloads the piece once, and the user stays on the purchase because it
    // remains open.
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/a1/einvoice", 2));
    EXPECT_NE(location(), u"/staff/achats/factures/achats"_s);
}

TEST_F(PieceElectroniqueTuileTest, TheDetailPageShowsTheTileAfterTheDeclaredVat) {
    backend.on("GET", "/achats/a1", StandInResponse::json(achatElectroniqueJson()));
    backend.on("GET", "/documents-stock/by-achat/a1", StandInResponse::json(QJsonArray{}));
    backend.on("GET", "/achats/a1/einvoice", StandInResponse::json(pieceJson()));
    demarrer({PermissionCode::achatsRead, PermissionCode::achatsManage}, {390, 844});
    auto* page = place(new DetailsFacturePage(scope(), u"a1"_s));
    // Waits until the tile is there, visible and filled, since the purchase loads first and its
    // piece afterwards.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* t = test::findByName<PieceElectroniqueTuile>(page, u"pieceElectroniqueTuile"_s);
        return t && t->isVisible() && test::findByName<QWidget>(t, u"pieceCorps"_s);
    }));
    const QPointer t = test::findByName<PieceElectroniqueTuile>(page, u"pieceElectroniqueTuile"_s);
    auto* hero = test::findByName<QWidget>(page, u"carteHero"_s);
    ASSERT_TRUE(hero);
    // Both positions are converted to the page's coordinates, because the two widgets may have
    // different parents.
    EXPECT_GT(t->mapTo(page, QPoint()).y(), hero->mapTo(page, QPoint()).y());
    ASSERT_TRUE(test::clickText(t, u"Historique"_s));
    // The purchase reloads as another one: the tile stays, on its tab.
    backend.on("GET", "/achats/a1",
               StandInResponse::json(achatElectroniqueJson({{"numero_facture", "F-9"}})));
    scope().invalidate(factureDetailProvider(u"a1"_s));
    // The second request only shows that the reload was asked for; the wait for the new number
    // shows that the page has taken it in.
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/a1", 2));
    ASSERT_TRUE(test::waitForText(page, u"Facture n°F-9"_s));
    // The same pointer means the tile was kept and given the new purchase. A rebuilt tile would
    // lose the chosen tab, which is checked just after.
    EXPECT_EQ(test::findByName<PieceElectroniqueTuile>(page, u"pieceElectroniqueTuile"_s), t);
    ASSERT_TRUE(t) << "t went while the events ran";
    EXPECT_EQ(t->onglet(), PieceOnglet::historique);
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::achats
