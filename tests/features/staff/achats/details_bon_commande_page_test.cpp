// The purchase-order detail page: its cards by status, the lines with what is left, the
// receptions with their gaps and documents, the masked bank details, the sending banner and the
// actions with their toasts and reloads.

#include "features/staff/achats/bc/details_bon_commande_page.h"
#include "features/staff/achats/bc/widgets/reception_bc_tile.h"
#include "router/app_router.h"

#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/elided_label.h"
#include "shared/components/tavik_modal.h"
#include "support/achats/bons_commande_fixture.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// Follows the order's page from its first load to the actions that change or delete the order.
// open() registers the order a test gives it, starts the scope and places the page; the answers
// for receptions, documents and actions are registered by the tests that use them. The requests
// for the order and for its status, e-mail and PDF are built from this path. An action is followed
// to its toast and, where the page has to load again, to one GET more than the count taken before
// the tap. The order answered stays the same, so that count is what proves the reload.
const QString kBc = u"/bons-commande-fournisseur/bc1"_s;

// Shows order bc1 in a window of the size asked for, with a recorder in place of the system's
// services. The order is given as JSON, so a test chooses the status, and with it the cards and
// actions, through its data alone.
class DetailsBonCommandePageTest : public test::StaffScreenTest {
  protected:
    // The defaults are a desktop window and a user who may read and manage orders and manage the
    // stock. The order passed should carry the id bc1, since the route and the page both use it.
    DetailsBonCommandePage* open(const QJsonObject& bon, QSize size = {1280, 900},
                                 PermissionSet permissions = {PermissionCode::bonCommandeRead,
                                                              PermissionCode::bonCommandeManage,
                                                              PermissionCode::stockManage}) {
        backend.on("GET", kBc, StandInResponse::json(bon));
        start(std::move(permissions), size, QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC),
              {osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os)),
               test::signedInOwnerOverride()});
        // Attached before the page is placed, as the page's actions move the router and the tests
        // read its location.
        scope().read(appRouterProvider)->attach(scope());
        return place(new DetailsBonCommandePage(scope(), u"bc1"_s));
    }
    QWidget* tile(QWidget* page, const QString& name) { return test::findByName(page, name); }

    // Created with the fixture and shared with the provider, so that a test can read which files
    // the page asked to open.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
};

// One line is half received (12 of 24, so 12 are left) and the other is received beyond its order
// (14 of 12), which must read as settled and not as a negative remainder. The IBAN is given but no
// BIC, to cover both a real value and the placeholder. The earlier sendings put the page in its
// resending state.
QJsonObject partiellementRecu() {
    return test::bonCommandeJson(
        u"bc1"_s, u"BC-2026-0042"_s, u"RECUE_PARTIELLEMENT"_s,
        {{"lignes",
          QJsonArray{test::ligneBonCommandeJson(
                         u"a1"_s, u"Côtes-du-rhône"_s, 24,
                         {{"quantite_recue", 12}, {"prix_unitaire_estime", 6.4}, {"tva_achat_taux", 20}}),
                     test::ligneBonCommandeJson(u"a2"_s, u"Chablis"_s, 12,
                                                {{"quantite_recue", 14}, {"prix_unitaire_estime", 13.2}})}},
         {"notes", "Sans note."},
         {"iban_fournisseur", "FR76 1234"},
         {"last_email_sent_at", "2026-12-10T09:30:00Z"},
         {"email_send_count", 3}});
}

TEST(ReceptionBcTileRulesTest, Quantities) {
    const struct {
        std::optional<double> q;
        QString text;
    } cases[] = {{3, u"3"_s},     {2.5, u"2,5"_s},   {0.333, u"0,33"_s},
                 {1.999, u"2"_s}, {-1.5, u"-1,5"_s}, {{}, u"0"_s}};
    for (const auto& row : cases) {
        EXPECT_EQ(qteReception(row.q), row.text);
    }
}

TEST_F(DetailsBonCommandePageTest, APartlyReceivedOrderWithItsReceptionsAndBankDetails) {
    // The first reception has gaps, documents and a line; the second has none of these and writes
    // its status in lower case. The status is compared as it is written, so "validee" is not taken
    // for VALIDEE.
    backend.on(
        "GET", "/receptions/by-bon-commande/bc1",
        StandInResponse::json(QJsonArray{
            test::receptionJson(u"r1"_s, u"REC-1"_s, u"VALIDEE"_s,
                                {{"total_ecart", 12.5},
                                 {"total_reel_ht", 279.6},
                                 {"user_nom", "Camille"},
                                 {"nb_documents", 2},
                                 {"lignes", QJsonArray{QJsonObject{{"id", "rl1"},
                                                                   {"quantite_recue", 6},
                                                                   {"reception_id", "r1"},
                                                                   {"created_at", "2026-12-12T09:00:00Z"},
                                                                   {"updated_at", "2026-12-12T09:00:00Z"},
                                                                   {"inventory_item_libelle", "Champagne"},
                                                                   {"inventory_item_unite", "kg"},
                                                                   {"quantite_restante", 4},
                                                                   {"ecart_quantite", 2},
                                                                   {"ecart_valeur_ht", 7.4}}}}}),
            test::receptionJson(u"r2"_s, u"REC-2"_s, u"validee"_s)}));
    // The document has an original name and a stored one that differ, so the text found later
    // tells which of the two is shown.
    backend.on("GET", "/documents-stock/by-reception/r1",
               StandInResponse::json(QJsonArray{QJsonObject{{"id", "d1"},
                                                            {"type", "BON_LIVRAISON"},
                                                            {"nom_original", "BL.pdf"},
                                                            {"nom_fichier", "BL-1.pdf"},
                                                            {"mime_type", "application/pdf"},
                                                            {"taille_octets", 10},
                                                            {"id_resto", "r1"},
                                                            {"created_at", "2026-12-12T09:00:00Z"}}}));
    // The download answers with the file's content in base 64, which the page has to turn into a
    // file before it can have it opened.
    backend.on("GET", "/documents-stock/d1/download",
               StandInResponse::json(QJsonObject{{"id", "d1"},
                                                 {"nom_original", "BL.pdf"},
                                                 {"nom_fichier", "BL-1.pdf"},
                                                 {"mime_type", "application/pdf"},
                                                 {"taille_octets", 10},
                                                 {"file_base64", "JVBERi0xLjQK"}}));
    DetailsBonCommandePage* page = open(partiellementRecu());
    ASSERT_TRUE(test::waitForText(page, u"Bon n°BC-2026-0042"_s));
    EXPECT_TRUE(test::findByText(page, u"DATE COMMANDE"_s));
    EXPECT_TRUE(test::findByText(page, u"Reçue partiellement"_s));
    EXPECT_FALSE(test::findByName(page, u"bcHeroNote"_s));  // "Sans note." is no note
    // On failure the texts really shown are printed, since a missing quantity alone would say
    // little about what the page drew.
    ASSERT_TRUE(test::waitForText(page, u"12 kg"_s)) << test::shownTexts(page).join(u" | "_s).toStdString();
    EXPECT_TRUE(test::findByText(page, u"soldée"_s));  // 14 received of 12
    // The expected text stops before the hour, so the check does not hang on the time zone in
    // which 09:30 UTC is shown.
    EXPECT_TRUE(test::findByText(page, u"Envoyé par email le 10/12/2026 à "_s, test::TextMatch::Contains));
    EXPECT_TRUE(test::findByText(
        page, u"3 envois effectués. Un nouvel envoi enverra un e-mail de plus au fournisseur."_s));
    EXPECT_TRUE(test::findByText(page, u"Renvoyer par email (2e envoi)"_s));
    EXPECT_TRUE(test::findByText(page, u"Clôturer le reliquat"_s));
    // Once a part has been received the order can no longer be cancelled; closing the remainder
    // takes that place.
    EXPECT_FALSE(test::findByText(page, u"Annuler"_s));
    EXPECT_TRUE(test::findByText(page, u"Nouvelle entrée de stock"_s));

    // The bank details stay masked, one dot a character, until their eye is tapped, each on its own.
    const auto shownText = [&](const QString& name) {
        return test::findByName<QPlainTextEdit>(page, name)->toPlainText();
    };
    // The space in "FR76 1234" is masked like the rest, hence 9 dots for 8 letters and digits.
    EXPECT_EQ(shownText(u"bcIban"_s), QString(9, QChar(0x2022)));
    test::click(test::findByName(page, u"bcIbanEye"_s));
    EXPECT_EQ(shownText(u"bcIban"_s), u"FR76 1234"_s);
    // The BIC is still masked after the IBAN's eye was tapped. Its placeholder is masked too, 11
    // characters with the space, so the dots do not reveal that the value is missing.
    EXPECT_EQ(shownText(u"bcBic"_s), QString(11, QChar(0x2022)));  // "Non précisé"
    test::click(test::findByName(page, u"bcBicEye"_s));
    EXPECT_EQ(shownText(u"bcBic"_s), u"Non précisé"_s);

    // The receptions: a gap, and an unknown status shown as a draft.
    ASSERT_TRUE(test::waitForText(page, u"REC-1"_s));
    // The gap of 12.5 is shown with its sign, two decimals and a comma.
    EXPECT_TRUE(test::findByText(page, u"+12,50 € HT"_s));
    EXPECT_TRUE(test::findByText(page, u"Entrée non validée"_s));
    QList<ReceptionBcTile*> tiles = page->findChildren<ReceptionBcTile*>();
    ASSERT_EQ(tiles.size(), 2);
    // The first tile is REC-1, the one with lines and documents. Its details are searched inside
    // the tile, so that equal texts elsewhere on the page cannot satisfy the checks.
    test::click(test::findByName(tiles[0], u"receptionBcEntete"_s));
    EXPECT_TRUE(tiles[0]->isExpanded());
    // The line's own figures: a gap of 2 in quantity, worth 7.40, against 4 expected. The
    // reception's total gap comes back below them, this time without "HT".
    ASSERT_TRUE(test::waitForText(tiles[0], u"+2 kg"_s));
    EXPECT_TRUE(test::findByText(tiles[0], u"7,40 € HT"_s));
    EXPECT_TRUE(test::findByText(tiles[0], u"attendu : 4 kg"_s));
    EXPECT_TRUE(test::findByText(tiles[0], u"+12,50 €"_s));
    // The stored name is shown, not the original "BL.pdf". Its arrival also means that the
    // documents are loaded and the download button can be tapped.
    ASSERT_TRUE(test::waitForText(tiles[0], u"BL-1.pdf"_s));
    test::click(test::findByName(tiles[0], u"receptionBcTelecharger"_s));
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"openFile"_s); }));
    test::saveSnapshot(window.get(), u"bon_commande_detail_1280"_s);
    test::expectNothingClipped(window.get());
    // The lines' names wrap between their words, never inside one ("Entrecôt" / "e"), and no word
    // is cut ("Entrecô…"), on a desktop as on a phone; an ellipsis may follow a whole word only.
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        // Names the width in the message of a failure, as the same checks run for both sizes.
        SCOPED_TRACE(size.width());
        window->resize(size);
        // The new size has to be laid out before the lines are read; without this they could still
        // be those of the previous width.
        test::flushEvents();
        const QList<ElidedLabel*> noms = page->findChildren<ElidedLabel*>(u"bcLigneArticle"_s);
        ASSERT_FALSE(noms.isEmpty());
        for (ElidedLabel* nom : noms) {
            const QStringList mots = nom->text().split(u' ', Qt::SkipEmptyParts);
            for (const QString& ligne : nom->shownLines()) {
                for (const QString& mot : ligne.split(u' ', Qt::SkipEmptyParts)) {
                    // "Chablis…" passes, because what is left without the ellipsis is a whole word
                    // of the name. "Chabl…" fails, and so does a word broken over two lines, as
                    // neither half is in the name.
                    EXPECT_TRUE(mots.contains(mot) || (mot.endsWith(u'…') && mots.contains(mot.chopped(1))))
                        << nom->text().toStdString() << " shows "
                        << nom->shownLines().join(u" / "_s).toStdString();
                }
            }
        }
        // A reception's title keeps its words, its badge beside it or, on a phone, under its texts
        // ("Entré…" beside "BROUILLON" at 390).
        const QList<ElidedLabel*> titres = page->findChildren<ElidedLabel*>(u"receptionBcTitre"_s);
        EXPECT_FALSE(titres.isEmpty());
        for (const ElidedLabel* titre : titres) {
            // A title that is hidden is passed over: its width says nothing about what the user
            // reads.
            EXPECT_TRUE(!titre->isVisible() || !titre->isElided()) << titre->text().toStdString();
        }
    }
    // Back to a desktop width before the actions are tapped.
    window->resize(1280, 800);
    test::flushEvents();

    // Closing the remainder asks first.
    backend.on("PATCH", kBc + u"/statut"_s,
               StandInResponse::json(test::bonCommandeJson(u"bc1"_s, u"BC-2026-0042"_s, u"RECUE"_s)));
    // Taken before the tap, as the first load is already counted. The wait below then asks for one
    // more, which only a new load can bring.
    const int loads = backend.count("GET", kBc);
    test::click(tile(page, u"bcActionReliquat"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    test::expectNothingClipped(window.get());
    ASSERT_TRUE(test::clickText(topModal(), u"Confirmer"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Reliquat clôturé | Le bon de commande est marqué comme reçu."_s);
    }));
    // The closing is a plain change of status: the request must ask for RECUE.
    EXPECT_EQ(backend.lastRequest("PATCH", kBc + u"/statut"_s)->jsonObject().value("statut").toString(),
              u"RECUE"_s);
    ASSERT_TRUE(backend.waitForRequests("GET", kBc, loads + 1));
}

// The seed's butcher's order after a receipt: each line's name shows whole, over as many lines as
// its words need, on a desktop as on a phone ("Bœuf charolai…" was cut at 390).
TEST_F(DetailsBonCommandePageTest, TheLinesNamesShowWholeAtBothWidths) {
    const QJsonObject bon = test::bonCommandeJson(
        u"bc1"_s, u"BC-2026-0043"_s, u"RECUE_PARTIELLEMENT"_s,
        {{"lignes",
          QJsonArray{test::ligneBonCommandeJson(u"a1"_s, u"Entrecôte"_s, 6,
                                                {{"quantite_recue", 5.5}, {"prix_unitaire_estime", 29}}),
                     test::ligneBonCommandeJson(u"a2"_s, u"Bacon fumé"_s, 4,
                                                {{"quantite_recue", 4}, {"prix_unitaire_estime", 12.5}}),
                     test::ligneBonCommandeJson(u"a3"_s, u"Bœuf charolais haché"_s, 8,
                                                {{"quantite_recue", 8}, {"prix_unitaire_estime", 14.8}})}}});
    DetailsBonCommandePage* page = open(bon, {390, 844});
    ASSERT_TRUE(test::waitForText(page, u"Bœuf charolais haché"_s, test::TextMatch::Contains));
    // The phone's width comes twice, so that the names are also checked after the window has been
    // wide and their lines must be worked out again.
    for (const QSize size : {QSize(390, 844), QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        test::flushEvents();
        const QList<ElidedLabel*> noms = page->findChildren<ElidedLabel*>(u"bcLigneArticle"_s);
        ASSERT_EQ(noms.size(), 3);
        for (ElidedLabel* nom : noms) {
            // Joining the shown lines with a space has to give the name back. "Bœuf charolais"
            // over "haché" does; an ellipsis, a lost word or a word split in two ("charol" over
            // "ais") does not.
            EXPECT_EQ(nom->shownLines().join(u' '), nom->text())
                << nom->shownLines().join(u" / "_s).toStdString();
        }
    }
    test::expectNothingClipped(window.get());
}

// The QPointer becomes null if the page is destroyed, so the test does not keep a dangling pointer
// while its actions move the router.
TEST_F(DetailsBonCommandePageTest, ADraftCancelsAtTheFirstTapAndASendingThatFailsReloads) {
    const QPointer<DetailsBonCommandePage> page =
        open(test::bonCommandeJson(u"bc1"_s, u"BC-2026-0044"_s, u"BROUILLON"_s, {{"notes", "Avant 10h"}}),
             {390, 844});
    ASSERT_TRUE(test::waitForText(page, u"Bon n°BC-2026-0044"_s));
    EXPECT_TRUE(test::findByText(page, u"DATE BROUILLON"_s));
    EXPECT_TRUE(test::findByText(page, u"Note : Avant 10h"_s));
    // A draft has no sending banner, stock entries or bank details, and offers to modify and send
    // where a later status offers other actions.
    EXPECT_FALSE(test::findByName(page, u"bcBandeauEnvoi"_s));
    EXPECT_FALSE(test::findByText(page, u"Entrées de stock"_s));
    EXPECT_FALSE(test::findByName(page, u"bcIban"_s));
    EXPECT_TRUE(test::findByText(page, u"Modifier le BC"_s));
    EXPECT_TRUE(test::findByText(page, u"Envoyer par email (puis marquer envoyé)"_s));
    EXPECT_FALSE(test::findByText(page, u"Télécharger en PDF"_s));
    test::saveSnapshot(window.get(), u"bon_commande_detail_390"_s);
    test::expectNothingClipped(window.get());

    // A never e-mailed draft is sent at once; the server cannot confirm it.
    backend.on(
        "POST", kBc + u"/send-email"_s,
        StandInResponse::json(
            QJsonObject{{"detail", QJsonObject{{"code", "BC_EMAIL_NON_ENVOYE"}, {"message", "x"}}}}, 502));
    int loads = backend.count("GET", kBc);
    test::click(tile(page, u"bcActionEmail"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        // The text is chosen by the answer's code and not taken from its message, which is just
        // "x" here. It does not claim that nothing was sent, since the server could not tell.
        return toasts().contains(
            u"Envoi non confirmé | L'envoi n'a pas pu être confirmé : le bon de commande n'a pas "
            u"changé de statut. Vérifiez sa fiche avant de renvoyer."_s);
    }));
    // The page loads the order again even after a failure, so that the status shown is the
    // server's own.
    ASSERT_TRUE(backend.waitForRequests("GET", kBc, loads + 1));

    // "Modifier le BC" opens the wizard on this order.
    test::click(tile(page, u"bcActionModifier"_s));
    // The address is the one a creation uses; that of the order does not appear in it.
    ASSERT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() ==
               u"/staff/achats/bons-commande/create"_s;
    }));

    backend.on("PATCH", kBc + u"/statut"_s,
               StandInResponse::json(test::bonCommandeJson(u"bc1"_s, u"BC-2026-0044"_s, u"ANNULEE"_s)));
    // Counted again, since the reload after the failed sending has raised the number.
    loads = backend.count("GET", kBc);
    test::click(tile(page, u"bcActionAnnuler"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().contains(u"Annulé | Le bon de commande a été annulé"_s); }));
    // Checked after the toast, when a question would already have had to be answered.
    EXPECT_EQ(topModal(), nullptr);  // no confirmation
    ASSERT_TRUE(backend.waitForRequests("GET", kBc, loads + 1));
}

// An order that was e-mailed before asks before it is sent again, unlike the draft above, which
// goes at once. The page is the only one here, so after the deletion there is none to go back to
// and the list is opened instead.
TEST_F(DetailsBonCommandePageTest, ResendingAsksAndADeletionWithNothingBeneathGoesToTheList) {
    QJsonObject bon = test::bonCommandeJson(
        u"bc1"_s, u"BC-2026-0048"_s, u"ANNULEE"_s,
        {{"email_send_errors", "SMTP 451"}, {"last_email_sent_at", "2026-12-10T09:30:00Z"}});
    DetailsBonCommandePage* page = open(bon);
    ASSERT_TRUE(test::waitForText(page, u"Dernier envoi non confirmé"_s));
    // The server's raw error stays folded away until its header is tapped.
    EXPECT_FALSE(test::findByName(page, u"bcDetailTechniqueTexte"_s));
    test::click(test::findByName(page, u"bcDetailTechnique"_s));
    EXPECT_TRUE(test::waitForText(page, u"SMTP 451"_s));

    test::click(tile(page, u"bcActionEmail"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_TRUE(test::findByText(topModal(), u"Réessayer l'envoi ?"_s));
    // This "Annuler" is searched in the dialog, where it declines the sending and does not touch
    // the order.
    ASSERT_TRUE(test::clickText(topModal(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // Declining must send nothing; the count is read once the dialog is gone, so the answer has
    // been dealt with.
    EXPECT_EQ(backend.count("POST", kBc + u"/send-email"_s), 0);

    backend.on("GET", kBc + u"/pdf"_s,
               StandInResponse::json(QJsonObject{{"bc_id", "bc1"},
                                                 {"bc_numero", "BC-2026-0048"},
                                                 {"filename", "BC-2026-0048.pdf"},
                                                 {"pdf_base64", "JVBERi0xLjQK"}}));
    test::click(tile(page, u"bcActionPdf"_s));
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"openFile"_s); }));
    // The file opened takes its name from the answer's filename.
    EXPECT_TRUE(os->calls().last().arguments.value(0).endsWith(u"BC-2026-0048.pdf"_s));

    // The deletion is answered with an empty body, which the page has to accept as a success.
    backend.on("DELETE", kBc, StandInResponse::empty());
    test::click(tile(page, u"bcActionSupprimer"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Supprimé | Le bon de commande a été supprimé"_s); }));
    ASSERT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() == u"/staff/achats/bons-commande"_s;
    }));
    // The toasts are read after the move to the list, so an error raised on the way out would show
    // up here too.
    EXPECT_EQ(toasts().filter(u"Erreur"_s).size(), 0);
}

}  // namespace
}  // namespace tavik::achats
