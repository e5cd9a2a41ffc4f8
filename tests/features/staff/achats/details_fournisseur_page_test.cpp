// The supplier detail page: the manage menu by permission, the menu asked for while the supplier
// loads, a supplier that no longer exists, and its list cards.

#include "features/staff/achats/fournisseurs/details_fournisseur_page.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_bons_commande_card.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_factures_card.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseurs_liste_sheet.h"
#include "theme/context_extensions.h"

#include "shared/components/popover/tavik_popover.h"
#include "support/achats/fournisseurs_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

class DetailsFournisseurPageTest : public test::StaffScreenTest {
  protected:
    // The session has to be started before the page is built, because the page takes its scope.
    // The supplier id is fixed to f1, so the routes of a test must use that id, and the clock
    // stands at 18 December 2026, 10:00 UTC.
    DetailsFournisseurPage* open(PermissionSet permissions, QSize size = {1280, 900}) {
        start(std::move(permissions), size, QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC));
        return place(new DetailsFournisseurPage(scope(), u"f1"_s));
    }
    // Covers the three cards but not the supplier itself: each test registers /fournisseurs/f1
    // with the answer it is about. Twelve articles are served so that the card has more than the
    // ten it shows, while orders and invoices are empty.
    void serveCards() {
        backend.on("GET", "/inventory-items/by-fournisseur/f1",
                   StandInResponse::json(test::articlesSansFournisseurJson(12)));
        backend.on("GET", "/bons-commande-fournisseur/by-fournisseur/f1",
                   StandInResponse::json(QJsonArray{}));
        backend.on("GET", "/achats/by-resto/r1/fournisseur/f1", StandInResponse::json(QJsonArray{}));
    }
};

TEST_F(DetailsFournisseurPageTest, MenuAskedWhileLoadingOpensOnceTheSupplierArrives) {
    serveCards();
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(test::fournisseurJson({.id = u"f1"_s, .nom = u"Dupont"_s}))
                   .heldUntilReleased());
    // Clicks run the event loop, which may delete the page. The guarded pointer turns null then,
    // and the check after the click stops the test before a dangling access.
    const QPointer<DetailsFournisseurPage> page =
        open({PermissionCode::fournisseursRead, PermissionCode::fournisseursManage});
    // The supplier's answer is still held, so its fields show their placeholder text at this
    // point.
    EXPECT_TRUE(test::findByText(page, u"Non précisé"_s));
    test::click(test::findByName(page, u"fournisseurMore"_s));
    ASSERT_TRUE(page) << "page went while the events ran";
    // The request to open is remembered although the supplier is not there yet; its entries are
    // only waited for after the release.
    EXPECT_TRUE(page->isMoreOpen());
    // The request must have reached the backend before the release, so that there is a held answer
    // to let go.
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requests("GET", "/fournisseurs/f1").isEmpty(); }));
    backend.releaseHeld();
    // The menu entry is searched from the window and not from the page, so it is found wherever
    // the popover is attached.
    ASSERT_TRUE(test::waitForText(window.get(), u"Modifier"_s));
    EXPECT_TRUE(test::findByText(page, u"Dupont"_s));
    EXPECT_TRUE(test::findByText(page, u"Article 001"_s) || test::waitForText(page, u"Article 001"_s));
    // The first ten articles only, and the empty orders card.
    EXPECT_FALSE(test::findByText(page, u"Article 011"_s));
    EXPECT_TRUE(test::waitForText(page, u"Aucun bon de commande"_s));
    // The bank details are masked.
    const QPointer<QLabel> iban = test::findByName<QLabel>(page, u"proIban"_s);
    // The mask keeps the grouping and length of the number: six groups of four and one of three,
    // 27 characters in both texts. The eye button then changes the text of this same label.
    EXPECT_EQ(iban->text(), u"•••• •••• •••• •••• •••• •••• •••"_s);
    test::click(test::findByName(page, u"proIbanEye"_s));
    ASSERT_TRUE(iban) << "iban went while the events ran";
    EXPECT_EQ(iban->text(), u"FR76 3000 6000 0112 3456 7890 189"_s);
}

TEST_F(DetailsFournisseurPageTest, NoMenuWithoutManageAndAGoneSupplier) {
    serveCards();
    // The 404 leads to a message of its own with a retry button, and the server's detail is not
    // what the test looks for.
    backend.on("GET", "/fournisseurs/f1", StandInResponse::json(QJsonObject{{"detail", "Introuvable"}}, 404));
    DetailsFournisseurPage* page = open({PermissionCode::fournisseursRead}, {390, 844});
    ASSERT_TRUE(test::waitForText(page, u"Fournisseur introuvable"_s));
    // The button exists even without the manage permission and is merely hidden; the lookup result
    // is dereferenced, so leaving the button out would crash here.
    EXPECT_FALSE(test::findByName(page, u"fournisseurMore"_s)->isVisible());
    // The new answer has to be in place before the retry is clicked, or the second request would
    // get the 404 again.
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(test::fournisseurJson({.id = u"f1"_s, .nom = u"Dupont"_s})));
    test::clickText(page, u"Réessayer"_s);
    ASSERT_TRUE(test::waitForText(page, u"Dupont"_s));
    // Every card in its final state before the picture: an answer arriving while the guard resizes
    // the window would change a card under its reading.
    ASSERT_TRUE(test::waitForText(page, u"Aucune facture avec ce fournisseur."_s));
    ASSERT_TRUE(test::waitForText(page, u"Aucun bon de commande"_s));
    test::saveSnapshot(window.get(), u"fournisseur_detail_390"_s);
    test::expectNothingClipped(window.get());
}

TEST(FournisseurBonsCommandeCardTest, StatusLabels) {
    EXPECT_EQ(bonCommandeStatutLabel(BonCommandeStatut::annulee), u"Annulé"_s);
    EXPECT_EQ(bonCommandeStatutLabel(BonCommandeStatut::envoyee), u"Envoyé"_s);
    EXPECT_EQ(bonCommandeStatutLabel(BonCommandeStatut::recuePartiellement), u"Reçue partiellement"_s);
}

TEST(FournisseurFacturesCardTest, BadgesAndAmounts) {
    const AppColors& c = AppColors::light();
    // The order of the rules shows in the first row: a draft reads "Brouillon" even when its
    // payment says PAYEE. For a validated invoice the payment decides, and a code outside the
    // three known ones gets the paid label in the warning colour.
    const struct {
        QString statut;
        QString paiement;
        QString label;
        QColor foreground;
    } cases[] = {
        {u"BROUILLON"_s, u"PAYEE"_s, u"Brouillon"_s, c.textSecondary},
        {u"VALIDEE"_s, u"NON_PAYEE"_s, u"IMPAYÉE"_s, c.errorText},
        {u"VALIDEE"_s, u"PARTIELLEMENT_PAYEE"_s, u"PARTIELLEMENT PAYÉE"_s, c.warningText},
        {u"VALIDEE"_s, u"PAYEE"_s, u"PAYÉE"_s, c.successText},
        {u"VALIDEE"_s, u"AUTRE"_s, u"PAYÉE"_s, c.warningText},
    };
    for (const auto& row : cases) {
        Facture f;
        f.statut = row.statut;
        f.statutPaiement = row.paiement;
        const FactureBadge badge = factureStatutBadge(f, c);
        EXPECT_EQ(badge.label, row.label) << row.paiement.toStdString();
        EXPECT_EQ(badge.foreground, row.foreground) << row.paiement.toStdString();
    }
    Facture f;
    f.montantTtc = u"1234.5"_s;
    // Start and end are checked apart so that the thousands separator between "1" and "234,50 €"
    // stays free.
    EXPECT_TRUE(factureMontantText(f).startsWith(u"1"_s));
    EXPECT_TRUE(factureMontantText(f).endsWith(u"234,50 €"_s)) << factureMontantText(f).toStdString();
    // An amount that is not a number reads as zero instead of failing.
    f.montantTtc = u"abc"_s;
    EXPECT_EQ(factureMontantText(f), u"0,00 €"_s);
}

// Closing the edit modal brings the supplier back from the server in a new page body: the page
// stays where the user was rather than jumping to its top.
TEST_F(DetailsFournisseurPageTest, ClosingTheEditModalKeepsThePagesPlace) {
    serveCards();
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(test::fournisseurJson({.id = u"f1"_s, .nom = u"Dupont"_s})));
    const QPointer<DetailsFournisseurPage> page =
        open({PermissionCode::fournisseursRead, PermissionCode::fournisseursManage}, {390, 844});
    // The orders card is waited for before scrolling, since a card filling in later would change
    // the height of the page.
    ASSERT_TRUE(test::waitForText(page, u"Aucun bon de commande"_s));
    test::scrollIntoView(test::findByText(page, u"Aucun bon de commande"_s));
    // The reload replaces this scroll area. Once it is deleted the guarded pointer is null, and
    // the comparison further down still tells old from new.
    QPointer<QScrollArea> before = test::findByName<QScrollArea>(page, u"fournisseurDetailScroll"_s);
    ASSERT_NE(before, nullptr);
    const int scrolled = before->verticalScrollBar()->value();
    // With a position of zero the test would prove nothing, as a page that jumped to its top would
    // also read zero.
    ASSERT_GT(scrolled, 0);

    test::click(test::findByName(page, u"fournisseurMore"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"Modifier"_s));
    ASSERT_TRUE(test::clickText(window.get(), u"Modifier"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForText(topModal(), u"Annuler"_s));
    // Cancelling is enough: nothing is saved, yet the supplier is fetched again.
    ASSERT_TRUE(test::clickText(topModal(), u"Annuler"_s));
    // The first request is the initial load, the second the one made after the modal closes.
    ASSERT_TRUE(backend.waitForRequests("GET", "/fournisseurs/f1", 2));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* now = test::findByName<QScrollArea>(page, u"fournisseurDetailScroll"_s);
        // Four things must hold at once: an area is found, it is not the old one, it is visible
        // and it has the old position. Checking the position alone would pass on the old body
        // before the reload.
        return now && now != before.data() && now->isVisible() &&
               now->verticalScrollBar()->value() == scrolled;
    })) << "the page jumped back to its top";
}

class FournisseursListeSheetTest : public test::StaffScreenTest {};

TEST_F(FournisseursListeSheetTest, FourStates) {
    // Holding the list keeps the sheet in its loading state until the first check is made.
    backend.on("GET", "/fournisseurs/by-resto/r1", StandInResponse::json(QJsonArray{}).heldUntilReleased());
    start({PermissionCode::stockManage}, {1280, 800}, QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC));
    auto* sheet = place(new FournisseursListeSheet(scope()));
    EXPECT_FALSE(test::findByText(sheet, u"Fournisseurs"_s));  // loading: the ring alone
    ASSERT_TRUE(
        test::waitUntil([&] { return !backend.requests("GET", "/fournisseurs/by-resto/r1").isEmpty(); }));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitForText(sheet, u"Aucun fournisseur enregistré"_s));
    EXPECT_FALSE(test::findByText(sheet, u"Fournisseurs"_s));  // no title row when empty

    QJsonObject sans = test::fournisseurJson({.id = u"f1"_s, .nom = u"Dupont"_s});
    sans.insert("description", "");
    backend.on("GET", "/fournisseurs/by-resto/r1", StandInResponse::json(QJsonArray{sans}));
    // Invalidating the provider makes the open sheet fetch its list again, so the new answer is
    // registered just before.
    scope().invalidate(fournisseursByRestoProvider);
    ASSERT_TRUE(test::waitForText(sheet, u"Aucune description"_s));
    EXPECT_TRUE(test::findByText(sheet, u"Fournisseurs"_s));

    backend.on("GET", "/fournisseurs/by-resto/r1",
               StandInResponse::json(QJsonObject{{"detail", "Refus"}}, 403));
    scope().invalidate(fournisseursByRestoProvider);
    // The refusal is shown with a general text; the detail sent by the server, "Refus", is not the
    // expected message.
    ASSERT_TRUE(test::waitForText(sheet, u"Impossible de charger les fournisseurs"_s));
    EXPECT_TRUE(test::findByText(sheet, u"Une erreur est survenue. Réessayez dans un moment."_s));
    test::expectNothingClipped(window.get());
}

}  // namespace
}  // namespace tavik::achats
