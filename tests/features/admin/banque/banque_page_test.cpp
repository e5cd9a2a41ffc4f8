// The reference catalogue's page and sheets as real widgets over the stand-in back-end, at 1280
// and 390 px under the layout guard: the tabs with the truncation banner, the debounced search,
// the page past the end, both creation forms with their checks, both consultations and the
// deletion confirmation that opens only on the exact label.

#include "core/models/user_model.h"
#include "core/state/current_context_providers.h"
#include "features/admin/banque/pages/banque_reference_page.h"
#include "features/admin/banque/sheets/banque_sheets.h"
#include "features/admin/banque/widgets/banque_composants.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace tavik::banque {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::test::StandInResponse;

// The signed-in user that open() hands to the page through currentUserProvider, active and with
// both staff flags set.
UserModel banquePageUser() {
    UserModel user;
    user.id = u"u-ceo"_s;
    user.firstName = u"Sophie"_s;
    user.isActive = true;
    user.isTavikStaff = true;
    user.isSuperAdmin = true;
    return user;
}

// The number is padded to four digits so that label order equals numeric order up to the 2000
// sheets the largest test loads.
QJsonObject banquePageProduit(int i) {
    QJsonObject produit{{"id", u"p%1"_s.arg(i, 4, 10, QChar(u'0'))},
                        {"libelle", u"Produit %1"_s.arg(i, 4, 10, QChar(u'0'))},
                        {"unite", "kg"},
                        {"type", i % 3 == 0 ? "AUTRE" : "ALIMENTATION_SALEE"},
                        {"actif", true}};
    // Even numbers suggest both a VAT rate and an account, odd ones nothing, so half of a
    // catalogue has no accounting value. The truncated catalogue relies on this for its figure of
    // 1000.
    if (i % 2 == 0) {
        produit["id_tva_achat_suggere"] = "t55";
        produit["tva_achat"] = QJsonObject{{"taux", 5.5}, {"libelle", "Réduit"}};
        produit["id_ligne_compte_achat_suggere"] = "l601";
        produit["ligne_compte_achat"] = QJsonObject{{"numero", "601000"}, {"libelle", "Achats"}};
    }
    return produit;
}

class BanquePageTest : public test::StaffScreenTest {
  protected:
    void SetUp() override {
        test::StaffScreenTest::SetUp();
        // The handler reads produitsCount when a request arrives, not when it is registered. A
        // test can therefore change the count and reload to imitate a catalogue that shrank.
        backend.on("GET", "/banque/produits", [this](const test::RecordedRequest& request) {
            const int offset = request.queryItem(u"offset"_s).toInt();
            QJsonArray page;
            // The smaller of the two ends cuts the last page short; from an offset at or past the
            // count the loop does not run and the page is empty.
            for (int i = offset; i < std::min(offset + 500, produitsCount); ++i) {
                // Index 1 is replaced by a sheet with accents, a ligature in its brand and a seed
                // name for the consultation. Like the odd sheet it stands for it has no
                // suggestion, so the half and half split still holds.
                page.append(i == 1 ? QJsonObject{{"id", "p-eclair"},
                                                 {"libelle", "ÉCLAIR au café"},
                                                 {"marque", "Pâtisserie Œuvre"},
                                                 {"unite", "u"},
                                                 {"metadata_extra", QJsonObject{{"seed", "catalogue-2025"}}}}
                                   : banquePageProduit(i));
            }
            return StandInResponse::json(page);
        });
        // Metro has a SIREN and no VAT number, which makes its number a computed one. Halles du
        // Sud states its own, so exactly one row of the page carries the "calculé" mark.
        backend.on("GET", "/banque/fournisseurs",
                   StandInResponse::json(QJsonArray{QJsonObject{{"id", "f1"},
                                                                {"nom", "Metro"},
                                                                {"siren", "775649357"},
                                                                {"telephone_standard", "01 02 03 04 05"}},
                                                    QJsonObject{{"id", "f2"},
                                                                {"nom", "Halles du Sud"},
                                                                {"tva_intra_communautaire", "FR12345678901"},
                                                                {"siret_siege", "12345678900011"},
                                                                {"enseigne_groupe", "Groupe Océan"},
                                                                {"created_at", "2026-01-15T09:00:00Z"}}}));
        backend.on("GET", "/tva/",
                   StandInResponse::json(
                       QJsonArray{QJsonObject{{"id", "t55"}, {"taux", 5.5}, {"libelle", "Réduit"}},
                                  QJsonObject{{"id", "t20"}, {"taux", 20}, {"libelle", "Normal"}}}));
        // The chart of accounts is refused by default, so the product form has to open and send
        // without it. BanqueLongAccountsTest registers a real list instead.
        backend.on("GET", "/ligne-comptes/6/",
                   StandInResponse::json(QJsonObject{{"detail", "indisponible"}}, 403));
    }
    void open(QSize size, int produits = 30) {
        // Set before the page exists, because loading the catalogue reads it.
        produitsCount = produits;
        // The date and time are fixed, so what the page shows does not depend on the day the test
        // runs.
        start({}, size, QDateTime(QDate(2026, 12, 17), QTime(10, 0)),
              {currentUserProvider.overrideWithValue(std::optional<UserModel>(banquePageUser()))});
        page = place(new BanqueReferencePage(scope()));
        // Tests start from a list already on screen. A fatal assertion only leaves this function,
        // not the test that called it.
        ASSERT_TRUE(test::waitUntil([&] { return !page->shownIds().isEmpty(); }));
    }
    TavikSheetFooter* modalFooter() {
        const QList<TavikSheetFooter*> footers = topModal()->findChildren<TavikSheetFooter*>();
        return footers.isEmpty() ? nullptr : footers.last();
    }
    // Waits for the running animations, so that snapshots and clipping checks see the modal in its
    // final place and size.
    void settle() { ASSERT_TRUE(test::waitForAnimations(w())); }

    BanqueReferencePage* page = nullptr;
    // Size of the catalogue the back-end pretends to have; open() overwrites it.
    int produitsCount = 30;
};

TEST_F(BanquePageTest, ATruncatedCatalogueShowsItsBannerAndTheSearchAppliesAfter350Ms) {
    open({1280, 900}, 2000);
    // Four pages of 500 reach the ceiling of 2000, and the loading stops there with the truncation
    // banner.
    EXPECT_EQ(backend.count("GET", "/banque/produits"), 4);
    EXPECT_TRUE(test::waitForText(page, u"La liste n’est pas complète"_s));
    EXPECT_TRUE(test::waitForText(page, u"2000 fiches produit"_s));
    // Counted over all the sheets the filter keeps, not over the 25 on screen: the 1000 odd
    // indexes, p-eclair among them.
    EXPECT_TRUE(test::waitForText(page, u"1000 ne proposent ni TVA d’achat ni compte d’achat"_s));
    EXPECT_EQ(page->shownIds().size(), 25);
    test::saveSnapshot(w(), u"admin_banque_produits_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // The field has its text at once, but the list must wait for the delay measured on the
    // session's clock.
    test::typeText(page->searchField(), u"eclair"_s);
    session.clock->advance(349ms);
    // Lets a timer that fired too early show its effect; without it the next check could pass just
    // because nothing had been processed yet.
    test::flushEvents();
    EXPECT_EQ(page->shownIds().size(), 25);
    // Completes the 350 ms. The list then holds only the sheet whose capital É is folded for the
    // search.
    session.clock->advance(1ms);
    ASSERT_TRUE(test::waitUntil([&] { return page->shownIds() == QStringList{u"p-eclair"_s}; }));
    EXPECT_TRUE(test::waitForText(page, u"1 fiche produit"_s));

    // The suppliers keep their own filter; the search field shows it.
    test::click(page->tabButton(BanqueOnglet::fournisseurs));
    // Both suppliers show although "eclair" is still the product search: it must not follow to
    // this tab.
    ASSERT_TRUE(test::waitUntil([&] { return page->shownIds().size() == 2; }));
    EXPECT_EQ(page->searchField()->text(), QString());
    EXPECT_EQ(page->newButton()->text(), u"Nouveau fournisseur"_s);
    EXPECT_TRUE(test::waitForText(page, u"Calculé, non vérifié"_s));
    // The figure covers the rows of the current page, and Metro is the only one whose VAT number
    // is computed.
    EXPECT_TRUE(test::waitForText(
        page, u"1, sur cette page, ont un numéro de TVA calculé par formule et non vérifié"_s));
    test::saveSnapshot(w(), u"admin_banque_fournisseurs_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(page->tabButton(BanqueOnglet::produits));
    // Going back needs no new typing and no clock step: the product filter was kept, and the field
    // is filled from it.
    ASSERT_TRUE(test::waitUntil([&] { return page->shownIds() == QStringList{u"p-eclair"_s}; }));
    EXPECT_EQ(page->searchField()->text(), u"eclair"_s);
}

TEST_F(BanquePageTest, APagePastTheEndOffersTheFirstPageAndTheCardsFitAPhone) {
    // One sheet more than a page holds, so the second page has a single row.
    open({390, 844}, 26);
    // The argument is an offset, not a page number: 25 opens the second page.
    page->allerAPage(25);
    ASSERT_TRUE(test::waitUntil([&] { return page->shownIds().size() == 1; }));
    // The count drops before the catalogue is invalidated, so the reload sees 25 sheets while the
    // page still stands at offset 25, just past the last one.
    produitsCount = 25;
    scope().invalidate(banqueProduitsCatalogueProvider);
    ASSERT_TRUE(test::waitForText(page, u"Aucun résultat sur cette page"_s));
    // The total is still known on an empty page, which is how the text can tell that the sheets
    // exist elsewhere.
    EXPECT_TRUE(test::waitForText(page, u"Il y a 25 fiche(s) au total."_s));
    test::saveSnapshot(w(), u"admin_banque_page_vide_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The way back resets the offset of the product filter to 0, checked below on the filter
    // itself as well as on the rows.
    ASSERT_TRUE(test::clickText(page, u"Revenir à la première page"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page->shownIds().size() == 25; }));
    EXPECT_EQ(page->filtre(BanqueOnglet::produits).offset, 0);
    test::saveSnapshot(w(), u"admin_banque_produits_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(BanquePageTest, TheSupplierFormChecksOnTheDeviceAndTheServersCodeShowsInItsBanner) {
    open({1280, 900});
    test::click(page->tabButton(BanqueOnglet::fournisseurs));
    ASSERT_TRUE(test::waitUntil([&] { return page->shownIds().size() == 2; }));
    test::click(page->newButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    settle();
    // A QPointer turns null when its widget is destroyed. Clicks and typing run events that may
    // close the sheet, so it is tested again before it is used after them.
    const QPointer sheet = topModal()->findChild<BanqueFournisseurSheet*>();
    ASSERT_NE(sheet, nullptr);
    // With no SIREN there is nothing to compute a VAT number from, so the banner starts hidden.
    EXPECT_FALSE(sheet->derivationBanner()->isVisible());
    test::typeText(sheet->champ(u"siren"_s)->edit(), u"12345"_s);
    // A SIREN is enough to show the banner, even one of 5 digits that the form will refuse.
    EXPECT_TRUE(sheet->derivationBanner()->isVisible());
    test::typeText(sheet->champ(u"siret"_s)->edit(), u"77564935700018"_s);
    // The name is still empty and "12345" does not begin the SIRET, so one click must report both
    // fields.
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->champ(u"nom"_s)->error(), u"Le nom du fournisseur est obligatoire."_s);
    EXPECT_EQ(sheet->champ(u"siren"_s)->error(),
              u"Le SIREN doit être les 9 premiers chiffres du SIRET saisi."_s);
    // Errors found on the device stop the sending: the back-end has received nothing.
    EXPECT_EQ(backend.count("POST", "/banque/fournisseurs/bulk"), 0);
    test::saveSnapshot(w(), u"admin_banque_form_fournisseur_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The field already holds "12345", so its text is replaced; typing alone would not be enough
    // to correct it.
    test::replaceText(sheet->champ(u"siren"_s)->edit(), u"775649357"_s);
    test::typeText(sheet->champ(u"nom"_s)->edit(), u"Metro Rungis"_s);
    // Typed with spaces and in small letters to see it cleaned in the body. Giving a number also
    // hides the banner, as nothing is left to compute.
    test::typeText(sheet->champ(u"tva"_s)->edit(), u" fr44775649357 "_s);
    EXPECT_FALSE(sheet->derivationBanner()->isVisible());
    // The code sits inside "detail", and the sheet must find it there to show the SIRET text
    // instead of the general one for a 409.
    backend.on(
        "POST", "/banque/fournisseurs/bulk",
        StandInResponse::json(
            QJsonObject{{"detail", QJsonObject{{"code", "BANQUE_SIRET_DUPLIQUE"}, {"message", "non"}}}},
            409));
    test::click(sheet->footer()->primaryButton());
    // The sheet is tested first in the condition, because it is evaluated again and again while
    // events run and the sheet could go in between.
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->messageGlobal().has_value(); }));
    // A refused creation leaves the form open, so that what was typed is not lost; the second
    // attempt below uses the same fields.
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(
        toasts().contains(u"Création impossible | Ce SIRET est déjà porté par une autre fiche de la banque. "
                          "Recherchez-le dans la liste avant de créer un doublon."_s));
    // Fields left empty have no key, and the VAT number arrives trimmed and in capitals.
    EXPECT_EQ(backend.lastRequest("POST", "/banque/fournisseurs/bulk")->jsonObject(),
              (QJsonObject{
                  {"fournisseurs", QJsonArray{QJsonObject{{"nom", "Metro Rungis"},
                                                          {"siret_siege", "77564935700018"},
                                                          {"siren", "775649357"},
                                                          {"tva_intra_communautaire", "FR44775649357"}}}}}));

    // Takes the place of the 409, so the same button now succeeds.
    backend.on(
        "POST", "/banque/fournisseurs/bulk",
        StandInResponse::json(
            QJsonObject{{"fournisseurs", QJsonArray{QJsonObject{{"id", "f3"}, {"nom", "Metro Rungis"}}}}},
            201));
    // Counted before the click, so that waiting for one more request proves the list was read
    // again after the creation and not merely when the page opened.
    const int reads = backend.count("GET", "/banque/fournisseurs");
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    ASSERT_TRUE(backend.waitForRequests("GET", "/banque/fournisseurs", reads + 1));
    // A toast is recorded as title and message joined by a bar; the title is accepted with or
    // without the empty message after it.
    EXPECT_TRUE(toasts().contains(u"Fiche créée | "_s) || toasts().contains(u"Fiche créée"_s));
}

TEST_F(BanquePageTest, TheProductFormSendsItsChoicesAndWarnsWithoutTheChartOfAccounts) {
    open({390, 844});
    test::click(page->newButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    const QPointer sheet = topModal()->findChild<BanqueProduitSheet*>();
    ASSERT_NE(sheet, nullptr);
    // The accounts answer 403, and the form says so in place of failing as a whole.
    ASSERT_TRUE(test::waitForText(topModal(), u"Plan comptable indisponible"_s));
    // The rate selector appears only once the rates have arrived, so it is waited for before the
    // form is filled.
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal()->findChild<BanqueSelecteur*>(u"banqueSelecteur-tva"_s) != nullptr; }));
    settle();
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // Seven digits, one under the minimum. The label is left empty so that both errors must appear
    // after the same click.
    test::typeText(sheet->champ(u"ean"_s)->edit(), u"1234567"_s);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->champ(u"ean"_s)->error(), u"Le code-barres compte entre 8 et 13 chiffres."_s);
    EXPECT_EQ(sheet->champ(u"libelle"_s)->error(),
              u"Le libellé est obligatoire : c’est lui que le gérant tape pour trouver la fiche."_s);
    test::saveSnapshot(w(), u"admin_banque_form_produit_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // Eight digits is the shortest barcode the form accepts.
    test::replaceText(sheet->champ(u"ean"_s)->edit(), u"12345678"_s);
    test::typeText(sheet->champ(u"libelle"_s)->edit(), u"  Citron jaune "_s);
    QComboBox* tva = topModal()->findChild<BanqueSelecteur*>(u"banqueSelecteur-tva"_s)->combo();
    // The first rate is at index 1, after an entry that is not a rate. Index 2, chosen next, is
    // therefore the 20 % one, whose id t20 is expected in the body.
    EXPECT_EQ(tva->itemText(1), u"5,5 % — Réduit"_s);
    tva->setCurrentIndex(2);
    // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so the
    // test sends the signal itself for the form to take the choice.
    Q_EMIT tva->activated(2);
    backend.on(
        "POST", "/banque/produits/bulk",
        StandInResponse::json(
            QJsonObject{{"produits", QJsonArray{QJsonObject{{"id", "p9"}, {"libelle", "Citron jaune"}}}}},
            201));
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // The label is trimmed and the chosen rate travels as its id. No account was available, so the
    // body has no key for it, and unit, type and category keep the form's defaults.
    EXPECT_EQ(backend.lastRequest("POST", "/banque/produits/bulk")->jsonObject(),
              (QJsonObject{{"produits", QJsonArray{QJsonObject{{"libelle", "Citron jaune"},
                                                               {"unite", "u"},
                                                               {"type", "AUTRE"},
                                                               {"categorie_fiscale", "AUTRE"},
                                                               {"code_ean", "12345678"},
                                                               {"id_tva_achat_suggere", "t20"}}}}}));
}

// The chart of accounts names its lines at length: the account list must not widen the sheet
// past its card, where the fields and their texts would run off its right edge.
class BanqueLongAccountsTest : public BanquePageTest {
  protected:
    // Registers the long account names over the 403 from SetUp, and does so before the page and
    // its sheet can ask for them.
    void openTheProductSheet(QSize size) {
        backend.on(
            "GET", "/ligne-comptes/6/",
            StandInResponse::json(QJsonArray{
                QJsonObject{{"id", "l601"},
                            {"numero", "601000"},
                            {"libelle", "Achats stockés de matières premières et fournitures consommables"}},
                QJsonObject{{"id", "l607"},
                            {"numero", "607000"},
                            {"libelle", "Achats de marchandises destinées à la revente en l’état"}}}));
        open(size);
        test::click(page->newButton());
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        // The condition also stores the selector it finds. It exists only once the accounts have
        // been read, so this waits for the list as well as for the widget.
        ASSERT_TRUE(test::waitUntil([&] {
            return (compte = topModal()->findChild<BanqueSelecteur*>(u"banqueSelecteur-compte"_s)) != nullptr;
        }));
        // The widths are compared after the opening animation, when the card has its final size.
        settle();
        surface = topModal()->findChild<BanqueSheetSurface*>();
        ASSERT_NE(surface, nullptr);
    }
    // The scroll area's viewport is the visible width of the card. Content wider than that would
    // have its right side out of view, even though each widget alone is laid out correctly.
    bool contentFitsItsCard() const {
        return surface->contentWidget()->width() <= surface->findChild<QScrollArea*>()->viewport()->width();
    }
    // Measured twice, because a selector may take its width from its longest entry as soon as it
    // is filled, or grow when a long entry is chosen.
    void expectTheSheetWholeWithALongAccountChosen() {
        EXPECT_TRUE(contentFitsItsCard());
        // The entry is found by its full text, the account number and its label joined by a long
        // dash.
        ASSERT_TRUE(test::pickEntry(compte->combo(),
                                    u"607000 — Achats de marchandises destinées à la revente en l’état"_s));
        settle();
        EXPECT_TRUE(contentFitsItsCard());
        EXPECT_TRUE(test::expectNothingClipped(w()));
    }

    BanqueSelecteur* compte = nullptr;
    BanqueSheetSurface* surface = nullptr;
};

TEST_F(BanqueLongAccountsTest, OnADesktop) {
    // The wide window; the same checks then run at 390 px, where a long account name has the least
    // room.
    openTheProductSheet({1280, 800});
    expectTheSheetWholeWithALongAccountChosen();
}

TEST_F(BanqueLongAccountsTest, OnAPhone) {
    openTheProductSheet({390, 844});
    expectTheSheetWholeWithALongAccountChosen();
}

TEST_F(BanquePageTest, AConsultationDeletesOnlyOnTheExactLabelAndTellsAGoneSheet) {
    open({1280, 900});
    // Called without a product, it still opens a modal. That one is closed from code here, so the
    // consultation below starts with no modal open.
    page->ouvrirProduit(std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    closeTavikModal(topModal()->content(), false);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    test::typeText(page->searchField(), u"eclair"_s);
    // The whole delay passes in one step; its exact limit is tested with the truncated catalogue.
    session.clock->advance(350ms);
    ASSERT_TRUE(test::waitUntil([&] { return page->shownIds() == QStringList{u"p-eclair"_s}; }));
    // Rows are named after the id of their sheet, which lets the test click one without knowing
    // its position.
    test::click(test::findByName<QWidget>(page, u"banqueLigne-p-eclair"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    settle();
    const QPointer sheet = topModal()->findChild<BanqueProduitSheet*>();
    ASSERT_NE(sheet, nullptr);
    // The origin is read from the seed in the sheet's extra metadata; the supplier at the end of
    // this test has none and shows another origin.
    EXPECT_TRUE(test::waitForText(topModal(), u"Jeu de données initial (catalogue-2025)"_s));
    EXPECT_TRUE(test::waitForText(topModal(), u"Cette fiche ne propose aucune valeur comptable"_s));
    EXPECT_TRUE(test::waitForText(topModal(), u"Marque : Pâtisserie Œuvre"_s));
    test::saveSnapshot(w(), u"admin_banque_consultation_produit_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // In a consultation the primary button asks for the deletion. It sends nothing yet: a
    // confirmation opens above the sheet and becomes the top modal.
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && topModal()->findChild<BanqueConfirmationSuppression*>(); }));
    settle();
    const QPointer confirmation = topModal()->findChild<BanqueConfirmationSuppression*>();
    // The button is followed by a QPointer as well, since it goes away with its confirmation.
    const QPointer<QPushButton> remove = confirmation->footer()->primaryButton();
    EXPECT_FALSE(remove->isEnabled());
    // The right words in small letters are not enough: the comparison does not fold case as the
    // search does.
    test::typeText(confirmation->field(), u"éclair au café"_s);
    EXPECT_FALSE(remove->isEnabled());
    // Outer spaces are ignored, everything else must match the label exactly, accents and capitals
    // included.
    test::replaceText(confirmation->field(), u"  ÉCLAIR au café "_s);
    EXPECT_TRUE(remove->isEnabled());
    test::saveSnapshot(w(), u"admin_banque_suppression_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The sheet has gone from the server in the meantime, so the deletion answers 404 with a code
    // of its own.
    backend.on("DELETE", "/banque/produits/p-eclair",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonObject{{"code", "BANQUE_PRODUIT_INTROUVABLE"}}}}, 404));
    test::click(remove);
    // The refusal is reported in the consultation sheet under the confirmation, so the wait is on
    // that sheet's message.
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->messageGlobal().has_value(); }));
    // A more precise text than the general one for a 404 without a code: it names the product and
    // explains that the list may be out of date.
    EXPECT_EQ(
        *sheet->messageGlobal(),
        u"Cette fiche produit n’existe plus dans la banque : la liste était peut-être ouverte depuis un moment."_s);
    EXPECT_TRUE(test::waitForText(topModal(), u"Action impossible"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_TRUE(sheet->isVisible());

    // The supplier consultation, from the other tab.
    test::click(sheet->footer()->cancelButton());
    // No modal at all remains, which also shows that the confirmation did not stay behind the
    // sheet.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    page->changerOnglet(BanqueOnglet::fournisseurs);
    // The product search is still "eclair", yet both suppliers are listed, as each tab has its own
    // filter.
    ASSERT_TRUE(test::waitUntil([&] { return page->shownIds().size() == 2; }));
    test::click(test::findByName<QWidget>(page, u"banqueLigne-f1"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    settle();
    // Metro gives a SIREN and no VAT number, so the consultation must warn that the number comes
    // from a calculation.
    EXPECT_TRUE(test::waitForText(topModal(), u"Numéro de TVA calculé, jamais vérifié"_s));
    // This supplier has no seed in its data, which is shown as an entry made by hand.
    EXPECT_TRUE(test::waitForText(topModal(), u"Ajoutée à la main"_s));
    test::saveSnapshot(w(), u"admin_banque_consultation_fournisseur_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

}  // namespace
}  // namespace tavik::banque
