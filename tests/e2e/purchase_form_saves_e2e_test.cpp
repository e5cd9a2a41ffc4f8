// The double-tap table of the purchases' and stocks' forms: each saves once however fast the taps.

#include "e2e/demo_app.h"
#include "e2e/form_saves_table.h"
#include "e2e/stock_take_counting.h"
#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"
#include "features/staff/achats/factures/widgets/saisie/ligne_tva_row.h"
#include "features/staff/catalogue/widgets/catalogue_item_row.h"
#include "features/staff/exploitation/widgets/resume_table_tournee_card.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/pdf_samples.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <QTemporaryDir>
#include <functional>
#include <span>

namespace tavik::e2e {
namespace {

using namespace form_saves;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Each row describes one form: its name for the failure message, the route, the buttons that open
// it, the texts to type, the save button, the HTTP method and a pattern for the request's path,
// then an optional preparation and the label of a confirming button. The anchors keep neighbouring
// requests apart: "^/achats/?$" matches "/achats" but not "/achats/achat-13", while
// "^/achats/[^/]+$" matches the second and not the first. A preparation returns false when its
// screen never got ready.
const FormSave kPurchaseSaves[] = {
    {u"a new purchase order"_s,
     RouteNames::staffAchatsBonCommandeCreate,
     {},
     {},
     u"bcWizardPrimaire"_s,
     "POST",
     u"^/bons-commande-fournisseur/?$"_s,
     reachBcRecap},
    {u"a purchase order modified"_s,
     RouteNames::staffAchatsBonCommandeDetailFor(u"bc-2026-044"_s),
     {},
     {},
     u"bcWizardPrimaire"_s,
     "PUT",
     u"^/bons-commande-fournisseur/[^/]+$"_s,
     reachBcModification},
    {u"a stock entry from a purchase order"_s,
     RouteNames::staffStocksEntreeStockBcFor(u"bc-2026-041"_s),
     {},
     {},
     u"pointageValider"_s,
     "POST",
     u"entrees-stock"_s,
     [](DemoApp& demo) {
         // Waiting for the sentence after the tap proves that the marking took effect, so the save
         // is not tapped on lines still unchecked.
         return tapWhenShown(demo, u"toutMarquerConforme"_s) &&
                test::waitForText(&demo.app(), u"Toutes les lignes sont pointées"_s);
     }},
    {u"a new purchase invoice's draft"_s,
     RouteNames::staffAchatsFacturesAchats,
     {},
     {},
     u"saisieEnregistrerBrouillon"_s,
     "POST",
     u"^/achats/?$"_s,
     [](DemoApp& demo) { return fillNewPurchaseInvoice(demo, u"MET-24501"_s); }},
    {u"a new purchase invoice validated"_s,
     RouteNames::staffAchatsFacturesAchats,
     {},
     {},
     u"Valider"_s,
     "POST",
     u"^/achats/"_s,
     [](DemoApp& demo) { return fillNewPurchaseInvoice(demo, u"MET-24502"_s); }},
    {u"a purchase invoice modified"_s,
     RouteNames::staffAchatsFactureModifierFor(u"achat-13"_s),
     {},
     {},
     u"Enregistrer les modifications"_s,
     "",
     u"^/achats/[^/]+$"_s,
     [](DemoApp& demo) {
         // Nothing is typed in this form, so readiness is all there is to prepare: the invoice has
         // to be loaded into the page before its save means anything. The wait lasts ten seconds
         // at most and its result is the preparation's own.
         return test::waitUntil(
             [&] {
                 // Looked up at each poll, because the page may not exist at first; the chain of
                 // && then tests the pointer before it is used.
                 auto* page = demo.app().findChild<achats::NouvelleFacturePage*>();
                 return page && page->isVisible() && page->initialise();
             },
             10s);
     }},
    {u"a payment recorded on a purchase invoice"_s,
     RouteNames::staffAchatsFactureAchatDetailFor(u"achat-04"_s),
     {u"paiementMarquerPayee"_s},
     {},
     u"Marquer comme payée"_s,
     "POST",
     u"^/paiements-fournisseur/?$"_s},
    {u"a transfer scheduled for a purchase invoice"_s,
     RouteNames::staffAchatsFactureAchatDetailFor(u"achat-02"_s),
     {u"paiementProgrammer"_s},
     {},
     u"Programmer le virement"_s,
     "POST",
     u"planifier"_s},
    {u"a supplier modified"_s,
     RouteNames::staffAchatsFournisseurDetailFor(u"four-metro"_s),
     {},
     {},
     u"Modifier"_s,
     "PUT",
     u"^/fournisseurs/[^/]+$"_s,
     [](DemoApp& demo) {
         // "Modifier" names both the popover's entry and the sheet's save. The last condition
         // therefore waits for the sheet to be on top, or the save could be looked for while the
         // popover is still the thing on screen.
         return tapWhenShown(demo, u"fournisseurMore"_s) && pickPopoverEntry(demo, u"Modifier"_s) &&
                sheetOnTop(demo, u"fournisseurCreationModal"_s);
     }},
    {u"the supplier's articles"_s,
     RouteNames::staffAchatsFournisseurDetailFor(u"four-metro"_s),
     {u"fournisseurAssocier"_s},
     {},
     u"Valider"_s,
     "POST",
     u"associer"_s,
     [](DemoApp& demo) {
         // The sheet was opened by the row's "fournisseurAssocier" button. A QPointer goes null if
         // the sheet is destroyed while a wait runs the events, which the lookup below tests
         // again.
         const QPointer<QWidget> sheet = DemoApp::topModal(&demo.app());
         if (!sheet || !test::waitForText(sheet, u"Fleur de sel de Guérande"_s)) {
             return false;
         }
         // Found again once scrolled to (scrolling runs the events): the row that shows it then.
         const auto row = [&]() -> QWidget* {
             // The empty list stands in for a sheet that has gone, so the loop simply finds
             // nothing.
             for (auto* shown : sheet ? sheet->findChildren<QWidget*>(u"associerRow"_s) : QList<QWidget*>()) {
                 // A row is told by the article's name shown inside it, since all rows share one
                 // object name; hidden ones are passed over.
                 if (shown->isVisible() && test::findByText(shown, u"Fleur de sel de Guérande"_s)) {
                     return shown;
                 }
             }
             return nullptr;
         };
         test::scrollIntoView(row());
         test::click(row());
         // The count confirms that the click selected the article before the save is tapped. It is
         // matched as a part of the text, so words around it do not matter.
         return test::waitForText(sheet, u"1 article sélectionné"_s, test::TextMatch::Contains);
     }},
    {u"a new stock article"_s,
     RouteNames::staffStocksArticlesInventaire,
     {u"inventoryItemsAdd"_s},
     {{u"articleLibelle"_s, u"Piment d'Espelette"_s}},
     u"Créer"_s,
     "POST",
     u"^/inventory-items/?$"_s,
     [](DemoApp& demo) {
         // The unit picker opens over this form, so the form's own modal is remembered to
         // recognise the return to it.
         const QPointer<QWidget> modal = DemoApp::topModal(&demo.app());
         // The steps run strictly left to right: open the picker, choose "kg" in whatever modal is
         // then on top, and wait until the remembered form is on top again. Without the last wait,
         // the save would be looked for while the picker still covers the form.
         return tapForSheet(
                    demo, [&] { return shownNamed(demo, u"pickUnite"_s); }, u"pickUnite"_s) &&
                test::clickText(DemoApp::topModal(&demo.app()), u"kg"_s) &&
                test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == modal; }, 5s);
     }},
    {u"a stock article modified"_s,
     RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
     {},
     {},
     u"Modifier"_s,
     "PUT",
     u"^/inventory-items/[^/]+$"_s,
     [](DemoApp& demo) {
         // The second button belongs to the menu the first one opens, hence the order; the sheet
         // must then be on top before its save is tapped.
         return tapWhenShown(demo, u"detailsStockMenu"_s) && tapWhenShown(demo, u"detailsStockModifier"_s) &&
                sheetOnTop(demo, u"inventoryItemCreationModal"_s);
     }},
    {u"a manual stock entry"_s,
     RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
     {u"ficheEntreeManuelle"_s},
     {{u"manualQuantite"_s, u"2,5"_s}},
     u"Enregistrer l'entrée"_s,
     "POST",
     u"entree-manuelle"_s},
    {u"a manual stock exit"_s,
     RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
     {u"ficheSortieManuelle"_s},
     {{u"manualQuantite"_s, u"1"_s}},
     u"Enregistrer la sortie"_s,
     "POST",
     u"sortie-manuelle"_s},
    {u"a stock article's barcode"_s,
     RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
     {u"barcodesAdd"_s},
     {},
     u"Ajouter"_s,
     "POST",
     u"barcodes"_s,
     [](DemoApp& demo) {
         // The field is found by its type alone, so it is the first line edit of the sheet that
         // "barcodesAdd" opened.
         const QPointer code = DemoApp::topModal(&demo.app())->findChild<QLineEdit*>();
         if (!code) {
             return false;
         }
         test::click(code);
         // The digits hold to the EAN-13 checksum: the first twelve, weighted 1 and 3 in turn, add
         // up to 57, and the final 3 brings the sum to 60, a multiple of ten.
         test::typeText(code, u"3017620422003"_s);
         return true;
     }},
    {u"a stock article's container"_s,
     RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
     {u"contenantsAdd"_s},
     {{u"containerContenance"_s, u"25"_s}},
     u"Ajouter"_s,
     "POST",
     u"inventory-container-types"_s,
     [](DemoApp& demo) {
         // Kept for the same reason as in the new article's form: the name is chosen in a second
         // modal, and the save belongs to this one.
         const QPointer<QWidget> modal = DemoApp::topModal(&demo.app());
         // Fails the preparation either when the list of names does not open or when "Sac" never
         // appears in it.
         if (!tapForSheet(
                 demo, [&] { return shownNamed(demo, u"containerNom"_s); }, u"containerNom"_s) ||
             !test::waitForText(DemoApp::topModal(&demo.app()), u"Sac"_s)) {
             return false;
         }
         // Restricted to push buttons, so a plain label with the same text cannot be clicked in
         // its place.
         test::click(test::findByText<QPushButton>(DemoApp::topModal(&demo.app()), u"Sac"_s));
         return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == modal; }, 5s);
     }},
    // Every line counted first; its button asks "Valider l'inventaire ?".
    {u"a stock-take validated"_s,
     RouteNames::staffStocksInventaireSessionFor(u"inv-count-semaine"_s),
     {},
     {},
     u"sessionInventaireValidate"_s,
     "POST",
     u"validate"_s,
     [](DemoApp& demo) { return countEveryStockTakeLine(demo, u"inv-count-semaine"_s); },
     u"Valider"_s},
    // Its button asks "Créer un nouvel inventaire ?" first.
    {u"a new stock-take"_s,
     RouteNames::staffStocksInventaires,
     {},
     {},
     u"inventairesCreate"_s,
     "POST",
     u"^/stock-inventory-counts/?$"_s,
     {},
     u"Créer"_s},
};

// Both tests walk the same table, so a form added to it is covered at the two widths without
// further code. Its preparations must therefore find their widgets in either layout.
TEST(FormSavesE2e, ADoubleTapOnEveryPurchasesAndStocksFormsSaveSavesOnceAtTheDesktopsWidth) {
    doubleTapEverySave(QSize(1280, 800), kPurchaseSaves);
}

// At this width a preparation that relied on a desk-only widget would fail here while passing
// above.
TEST(FormSavesE2e, ADoubleTapOnEveryPurchasesAndStocksFormsSaveSavesOnceAtAPhonesWidth) {
    doubleTapEverySave(QSize(390, 844), kPurchaseSaves);
}

}  // namespace
}  // namespace tavik::e2e
