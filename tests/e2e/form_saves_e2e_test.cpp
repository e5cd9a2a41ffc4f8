// A quick double tap on the save button of every form of the back office, against the demo whose
// answers to writes come a while after the tap, as a distant server's: the form sends its save
// once. The second tap, falling while the first save is on its way, sends nothing more, whether the
// form stays on screen (a detail page) or closes (a sheet), at the desktop's width and at a phone's.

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

// Where nothing is typed, the form saves what it shows (a detail page, a settings card).
const FormSave kSaves[] = {
    {u"a table's details"_s,
     RouteNames::staffEtablissementTableDetailFor(u"table-halles-24"_s),
     {},
     {{u"tablePlaces"_s, u"0"_s}},
     u"tableEnregistrer"_s,
     "PUT",
     u"^/tables/[^/]+/?$"_s},
    {u"an employee's details"_s,
     RouteNames::staffEtablissementEmployeDetailFor(u"user-lea-roux"_s),
     {},
     {},
     u"saveEmploye"_s,
     "",
     u"^/(users|employes)/"_s},
    {u"a terminal's details"_s,
     RouteNames::staffEtablissementDeviceDetailFor(u"device-ecran-cuisine"_s),
     {},
     {},
     u"saveDevice"_s,
     "",
     u"^/devices/"_s},
    {u"the opening hours"_s,
     RouteNames::staffParametresInformations,
     {},
     {},
     u"horairesSave"_s,
     "",
     u"horaires"_s},
    {u"the transfers' settings"_s,
     RouteNames::staffParametresVirements,
     {},
     {},
     u"virementsSave"_s,
     "",
     u"psp"_s},
    {u"the customer terms' draft"_s,
     RouteNames::staffParametresConditionsClient,
     {},
     {{u"conditions-emplacement-delai_annulation"_s, u" Prévenir la veille."_s}},
     u"conditions-brouillon-enregistrer"_s,
     "",
     u"conditions/brouillon"_s},
    {u"the customer terms' mediator"_s,
     RouteNames::staffParametresConditionsClient,
     {},
     {{u"conditions-mediateur-nom"_s, u" Médiation"_s}},
     u"conditions-mediateur-enregistrer"_s,
     "",
     u"conditions/mediateur"_s},
    {u"a business customer's account"_s,
     RouteNames::staffClientsProDetailFor(u"cp-atelier-lumiere"_s),
     {},
     {},
     u"Enregistrer"_s,
     "",
     u"clients"_s},
    {u"a new supplier"_s,
     RouteNames::staffAchatsFournisseurs,
     {u"fournisseursAdd"_s},
     {{u"fournisseur_nom"_s, u"Fromagerie Quatrehomme"_s}},
     u"Créer"_s,
     "POST",
     u"fournisseurs"_s},
    {u"new QR codes"_s,
     RouteNames::staffEtablissementQrCodes,
     {u"qrCodesAdd"_s},
     {{u"qrCount"_s, u"1"_s}},
     u"Créer"_s,
     "POST",
     u"qr"_s},
    {u"a new closure"_s,
     RouteNames::staffParametresConges,
     {u"Ajouter une fermeture"_s},
     {},
     u"Enregistrer"_s,
     "POST",
     u"fermetures"_s},
    {u"a new table"_s,
     RouteNames::staffEtablissementTablesComptoirs,
     {u"tablesAjouter"_s},
     {{u"tableNumero"_s, u"40"_s}, {u"tableEtage"_s, u"0"_s}, {u"tablePlaces"_s, u"2"_s}},
     u"Créer"_s,
     "POST",
     u"^/tables/?$"_s},
    {u"a new category"_s,
     RouteNames::staffEtablissementCatalogue,
     {u"catalogueAdd"_s, u"optionManageCategories"_s, u"categoriesAdd"_s},
     {{u"categorieNom"_s, u"Fromages affinés"_s}},
     u"Créer"_s,
     "POST",
     u"categor"_s},
    // Its "Créer" asks first: the save is the question's "Confirmer".
    {u"a new employee"_s,
     RouteNames::staffEtablissementEmployesTerminaux,
     {u"nouvelEmploye"_s},
     {{u"userFirstName"_s, u"Emma"_s},
      {u"userLastName"_s, u"Blanc"_s},
      {u"userEmail"_s, u"emma@bistrot-halles.fr"_s}},
     u"Confirmer"_s,
     "POST",
     u"users"_s,
     [](DemoApp& demo) {
         // This runs once the openers and the typed texts are done, so the sheet on top is the
         // employee's form. The role has to be picked before "Créer" is tapped. openSheet looks
         // for "Créer" as an object name, then as a caption, and waits for another sheet to come
         // on top: the question in which prepare then finds "Confirmer", the button tapped twice.
         auto* role = DemoApp::topModal(&demo.app())->findChild<QComboBox*>(u"userRole"_s);
         return role && test::pickEntry(role, u"Serveur"_s) && openSheet(demo, u"Créer"_s);
     }},
    // Its "Créer" asks "Créer le produit ?" first.
    {u"a new product"_s,
     RouteNames::staffEtablissementCatalogue,
     {u"catalogueAdd"_s, u"optionCreateProduit"_s},
     {{u"produitNom"_s, u"Tartine de chèvre"_s}, {u"produitPrix"_s, u"9,50"_s}},
     u"produitSubmit"_s,
     "POST",
     u"produits"_s,
     [](DemoApp& demo) {
         // The form is taken while it is still the sheet on top: once a picker opens, topModal
         // gives the picker instead. prepare stops at the first opener that fails, so a sheet is
         // there when this step starts.
         QWidget* page = DemoApp::topModal(&demo.app());
         // Held weakly: the pickers before it run the events.
         const QPointer<QComboBox> typeVente = page->findChild<QComboBox*>(u"produitTypeVente"_s);
         // The order matters: openPickerRow looks for its row in the sheet on top, so each picker
         // must have closed before the next row is sought, which pickShown and tickCategorie wait
         // for. The comma expression scrolls, then tests the weak pointer again, since scrolling
         // runs the events and the list may have been replaced meanwhile. Any step that fails cuts
         // the chain short, and the case is noted as a fault.
         return openPickerRow(demo, u"produitTva"_s) && pickShown(demo, u"Intermédiaire"_s) &&
                openPickerRow(demo, u"produitCategorie"_s) && tickCategorie(demo, u"Entrées"_s) &&
                typeVente && (test::scrollIntoView(typeVente), typeVente) &&
                test::pickEntry(typeVente, u"Nourriture"_s);
     },
     u"Confirmer"_s},
    {u"a new menu"_s,
     RouteNames::staffEtablissementCatalogue,
     {u"catalogueAdd"_s, u"optionCreateMenu"_s},
     {{u"menuNom"_s, u"Formule tartine"_s}, {u"menuPrix"_s, u"14,50"_s}},
     u"menuSubmit"_s,
     "POST",
     u"menus"_s,
     [](DemoApp& demo) {
         // The category picker does not close on a tap as a simple one does: tickCategorie ticks
         // the box, then taps "Valider" and waits for the picker to go. Only then is the menu's
         // form on top again, where "menuSubmit" is looked for.
         return openPickerRow(demo, u"menuCategorieCell"_s) && tickCategorie(demo, u"Formules"_s);
     }},
    // The order and its line are picked in the sheet before its "Créer".
    {u"a new discount"_s,
     RouteNames::staffVentesRemises,
     {u"remiseCreate"_s},
     {{u"remiseNom"_s, u"Habitué"_s}, {u"remiseMotif"_s, u"Client fidèle"_s}, {u"remiseValeur"_s, u"10"_s}},
     u"Créer"_s,
     "POST",
     u"remises"_s,
     pickOpenOrderAndLine},
    // The chosen template comes back from its sheet, and the page saves it.
    {u"a reminder's mail template"_s,
     RouteNames::staffClientsProRelancesAuto,
     {u"relanceNiveauMail"_s},
     {{u"mailTemplateObjet"_s, u" (rappel)"_s}},
     u"Enregistrer"_s,
     "PUT",
     u"relances-clients/config"_s},
    {u"a happy hour"_s,
     RouteNames::staffEtablissementCatalogueHappyHour,
     {},
     {},
     u"ruleSave"_s,
     "POST",
     u"^/happy-hours/"_s,
     [](DemoApp& demo) { return chooseHappyHourTimes(demo, u"monday"_s); }},
    {u"a new terminal"_s,
     RouteNames::staffEtablissementEmployesTerminaux,
     {},
     {},
     u"Créer"_s,
     "POST",
     u"^/devices/?$"_s,
     [](DemoApp& demo) {
         // Changing tabs opens no sheet, so it cannot be one of the openers, which each wait for a
         // new sheet on top. The fields are typed here rather than in the row's typed list because
         // prepare goes through that list before this step, when their sheet is not yet open.
         return tapTab(demo, u"Appareils"_s) && openSheet(demo, u"nouvelAppareil"_s) &&
                typeInto(demo, u"deviceName"_s, u"Tablette terrasse"_s) &&
                typeInto(demo, u"deviceSecret"_s, u"Terrasse-2027"_s) && tapShown(demo, u"Bar"_s);
     }},
    // From a new product's preparation stations: the station's sheet hands its name to the picker,
    // which creates it.
    {u"a new preparation station"_s,
     RouteNames::staffEtablissementCatalogue,
     {u"catalogueAdd"_s, u"optionCreateProduit"_s, u"produitPostesPrep"_s, u"prepStationAdd"_s},
     {{u"prepStationNom"_s, u"Plancha"_s}},
     u"Créer"_s,
     "POST",
     u"^/prep-stations/"_s},
    {u"a new loyalty reward"_s,
     RouteNames::staffExploitationFidelite,
     {u"loyalty-add-reward"_s},
     {{u"loyalty-reward-libelle"_s, u"Café offert"_s}, {u"loyalty-reward-points"_s, u"50"_s}},
     u"Créer"_s,
     "POST",
     u"^/loyalty/rewards"_s,
     [](DemoApp& demo) {
         // The label and the points are already typed when this opens the target's picker over the
         // reward's sheet. pickRow finds its entry by object name and waits for the picker to
         // leave, so that "Créer" is then sought in the reward's sheet.
         return openSheet(demo, u"loyalty-reward-target"_s) && pickRow(demo, u"loyalty-target-prod-cafe"_s);
     }},
    {u"a new group link"_s,
     RouteNames::staffGroupeAcces,
     {u"groupeAccesRattacher"_s},
     {},
     u"Rattacher"_s,
     "POST",
     u"^/groupe/membres/[^/]+/links"_s,
     [](DemoApp& demo) {
         // The member comes first because the choice of establishments depends on it:
         // pickMembreToLink goes down the members until one leaves that list with entries. If the
         // first member leaves it empty and the second fills it, the second stays chosen. With no
         // text given, pickIn takes the first establishment.
         return pickMembreToLink(demo) && pickIn(demo, u"groupeLinkEtablissement"_s) &&
                pickIn(demo, u"groupeLinkRole"_s, u"Serveur"_s);
     }},
    {u"the documents' personalisation"_s,
     RouteNames::staffParametresPersonnalisation,
     {},
     {{u"brandingFooter"_s, u" Merci de votre visite."_s}},
     u"dirtyBarSave"_s,
     "PUT",
     u"^/document-branding/"_s},
    {u"the establishment's information"_s,
     RouteNames::staffParametresInformations,
     {},
     {{u"info_wifi_name"_s, u"-5G"_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"/identite$"_s},
    {u"the preferences"_s,
     RouteNames::staffParametresPreferences,
     {},
     {},
     u"dirtyBarSave"_s,
     "PATCH",
     u"/preferences$"_s,
     [](DemoApp& demo) { return tapShown(demo, u"pref_auto_desactivate_stock_if_epuise"_s); }},
    {u"the legal and fiscal settings"_s,
     RouteNames::staffParametresLegalFiscal,
     {},
     {{u"legal_rcs"_s, u" Paris"_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"/legal$"_s},
    // The VAT card's choices save as they are tapped, after a question where the change weighs.
    {u"the VAT's due moment"_s,
     RouteNames::staffParametresLegalFiscal,
     {},
     {},
     u"exigibilite_ENCAISSEMENTS"_s,
     "PATCH",
     u"^/parametres-fiscaux/"_s,
     {},
     u"Enregistrer"_s},
    {u"the deposits' VAT rate"_s,
     RouteNames::staffParametresLegalFiscal,
     {},
     {},
     u"taux_20"_s,
     "PATCH",
     u"^/parametres-fiscaux/"_s},
    {u"a role's permission"_s,
     RouteNames::staffParametresPermissions,
     {},
     {},
     u"permission-discount.create"_s,
     "",
     u"permissions"_s},
    {u"the e-invoicing platform's connection"_s,
     RouteNames::staffParametresFacturationElectronique,
     {},
     {{u"einvoice-nom"_s, u"chorus_pro"_s},
      {u"einvoice-flow-url"_s, u"https://flow.chorus.example.fr"_s},
      {u"einvoice-token-url"_s, u"https://auth.chorus.example.fr/token"_s},
      {u"einvoice-client-id"_s, u"bistrot-halles"_s},
      {u"einvoice-client-secret"_s, u"s3cret-Halles"_s}},
     u"dirtyBarSave"_s,
     "POST",
     u"^/einvoice-config/"_s},
    {u"tap to pay on the terminals"_s,
     RouteNames::staffParametresStripe,
     {},
     {},
     u"tapToPaySwitch"_s,
     "PUT",
     u"^/terminal/restos/[^/]+/settings"_s},
    {u"my account's profile"_s,
     RouteNames::staffParametresMonCompte,
     {},
     {{u"compte-nom"_s, u"-Lefèvre"_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"^/users/me/?$"_s},
    {u"my account's PIN"_s,
     RouteNames::staffParametresMonCompte,
     {},
     {{u"compte-pin-actuel"_s, u"241190"_s},
      {u"compte-pin-nouveau"_s, u"251190"_s},
      {u"compte-pin-confirmation"_s, u"251190"_s}},
     u"compteModifierPin"_s,
     "PATCH",
     u"^/users/me/change-pin"_s},
    // The session goes on with the tokens the change hands back.
    {u"my account's password"_s,
     RouteNames::staffParametresMonCompte,
     {},
     {{u"compte-mdp-actuel"_s, u"Halles2026!"_s},
      {u"compte-mdp-nouveau"_s, u"Halles2027!"_s},
      {u"compte-mdp-confirmation"_s, u"Halles2027!"_s}},
     u"compteModifierMotDePasse"_s,
     "PATCH",
     u"^/users/me/change-password"_s},
    {u"the click and collect settings"_s,
     RouteNames::staffClickAndCollectConfig,
     {},
     {{u"cc-config-pickup-message"_s, u" Merci !"_s}},
     u"dirtyBarSave"_s,
     "PUT",
     u"^/click-and-collect/config"_s},
    {u"the booking rules"_s,
     RouteNames::staffReservationConfig,
     {},
     {},
     u"dirtyBarSave"_s,
     "PUT",
     u"^/reservations/config"_s,
     [](DemoApp& demo) { return typeInto(demo, u"noShowDelay"_s, u"25"_s, Typing::over); }},
    {u"an existing product"_s,
     RouteNames::staffEtablissementCatalogue,
     {},
     {},
     u"produitSubmit"_s,
     "PUT",
     u"^/produits/[^/]+/?$"_s,
     [](DemoApp& demo) {
         // False asks for the first row that is not a menu. The name is typed here and not through
         // the row's typed list, since its field exists only once the edit form is open.
         return openCatalogueEdit(demo, false) && typeInto(demo, u"produitNom"_s, u" maison"_s);
     }},
    {u"an existing menu"_s,
     RouteNames::staffEtablissementCatalogue,
     {},
     {},
     u"menuSubmit"_s,
     "PUT",
     u"^/menus/[^/]+/?$"_s,
     [](DemoApp& demo) {
         // True asks for the first row that is a menu. The row's pattern wants something after
         // "/menus/": "/menus/abc" counts as the save, "/menus/" alone does not.
         return openCatalogueEdit(demo, true) && typeInto(demo, u"menuNom"_s, u" du jour"_s);
     }},
    // The winter closure, still to come, opened from its card's "Modifier".
    {u"an existing closure"_s,
     RouteNames::staffParametresConges,
     {},
     {},
     u"Enregistrer"_s,
     "PUT",
     u"^/restos/[^/]+/fermetures/[^/]+$"_s,
     [](DemoApp& demo) {
         // A function rather than a widget: tapForSheet calls it again, up to five times, when the
         // button went while it was scrolled into view, and each call finds the card and the
         // button that show now. A pointer taken once would stay on the one that went.
         const auto modifier = [&]() -> QWidget* {
             QWidget* card = shownNamed(demo, u"closureCard-fermeture-halles-hiver"_s);
             // The button is sought inside this card alone, so a button of the same name on
             // another closure's card cannot be the one tapped.
             return card ? test::findByName(card, u"closureModifier"_s) : nullptr;
         };
         // tapForSheet only knows that the sheet on top changed. sheetOnTop makes sure it is the
         // edit sheet, as a caption like "Enregistrer" could be found elsewhere.
         return tapForSheet(demo, modifier, u"winter closure's button"_s) &&
                sheetOnTop(demo, u"closureEditSheet"_s);
     }},
    // Two guests tomorrow at 20h00, a day the restaurant takes bookings whatever today is.
    {u"a new reservation"_s,
     RouteNames::staffExploitationReservations,
     {u"reservations-create"_s},
     {},
     u"Créer la réservation"_s,
     "POST",
     u"^/reservations/?$"_s,
     [](DemoApp& demo) {
         // The chip's name ends with the ISO date, year, month, then day. Adding a day goes over
         // the ends of months: on 31 January the name ends in "-02-01".
         const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
         // Unlike tapShown, tapWhenShown returns right after its tap, hence the wait for the
         // animations between the slot and the name's field. It also finds the slot again after
         // scrolling, in case the chips were built again meanwhile.
         return tapShown(demo, u"partySize-2"_s) && tapShown(demo, u"dateChip-"_s + tomorrow) &&
                tapWhenShown(demo, u"slotChip-20h00"_s) && test::waitForAnimations(&demo.app()) &&
                typeInto(demo, u"createReservationName"_s, u"Marc Dupont"_s) &&
                typeInto(demo, u"createReservationPhone"_s, u"06 12 34 56 78"_s);
     }},
    // The month still to pay out, shared among those ticked by default.
    {u"the tip payout"_s,
     RouteNames::staffVentesPourboires,
     {u"pourboires-reverser-ouvrir"_s},
     {},
     u"Enregistrer le reversement"_s,
     "POST",
     u"^/pourboires/reversements/?$"_s},
    // The first two reservable tables the sheet offers.
    {u"a new combination"_s,
     RouteNames::staffReservationCombinations,
     {u"combinationsCreate"_s},
     {},
     u"sheetFooterPrimary"_s,
     "POST",
     u"^/reservations/combinations/?$"_s,
     [](DemoApp& demo) {
         // The index says how many visible tiles to pass over: none on the first turn, one on the
         // second. This holds as long as the tile already tapped stays visible at its rank.
         for (int picked = 0; picked < 2; ++picked) {
             QPointer<QWidget> tile;
             if (!test::waitUntil(
                     [&] {
                         // The count starts again at each poll, since the tiles may have changed
                         // between two polls. On the second turn, the first visible tile compares
                         // 0 with 1 and is passed over, then the next compares 1 with 1 and is
                         // kept.
                         int seen = 0;
                         for (auto* candidate : DemoApp::topModal(&demo.app())->findChildren<QWidget*>()) {
                             // Visibility is tested before the count goes up, so a hidden tile
                             // takes no rank.
                             if (candidate->objectName().startsWith(u"selectableTable_"_s) &&
                                 candidate->isVisible() && seen++ == picked) {
                                 tile = candidate;
                                 return true;
                             }
                         }
                         return false;
                     },
                     10s)) {
                 // ADD_FAILURE marks the test as failed without leaving the function. The false
                 // that follows makes prepare give up this form, and the table goes on with the
                 // next one.
                 ADD_FAILURE() << "no reservable table to combine";
                 return false;
             }
             test::scrollIntoView(tile);
             test::click(tile);
             // Lets the sheet take the tap before the tiles are counted again.
             test::runEventsFor(200ms);
         }
         // The save is found by its object name, which says nothing of the tables chosen. Waiting
         // for the caption keeps the double tap from coming before the sheet offers to create the
         // combination.
         return test::waitForText(DemoApp::topModal(&demo.app()), u"Créer la combinaison"_s);
     }},
    {u"a suggested combination"_s,
     RouteNames::staffReservationCombinations,
     {u"combinationsSuggestions"_s},
     {},
     u"sheetFooterPrimary"_s,
     "POST",
     u"^/reservations/combinations/?$"_s,
     [](DemoApp& demo) {
         // The "1" in the caption shows that the ticked suggestion has been counted; the button's
         // object name alone would not tell.
         return tapShown(demo, u"suggestionBox_0"_s) &&
                test::waitForText(DemoApp::topModal(&demo.app()), u"Créer (1)"_s);
     }},
    // A dish of table 2 still in preparation: its remark typed in the sheet its line opens, then the
    // correction's question, whose "Enregistrer" writes.
    {u"a table's remark"_s,
     RouteNames::staffExploitationResumeTableFor(u"table-halles-2"_s, std::nullopt, false, 2),
     {},
     {},
     u"Enregistrer"_s,
     "PATCH",
     u"^/contenir/remarques"_s,
     [](DemoApp& demo) {
         // A late answer builds the cards again: a tap on a card that went taps nothing, and is
         // tried again on the card that shows now.
         const QPointer<QWidget> before = DemoApp::topModal(&demo.app());
         bool opened = false;
         // Three attempts at most, and one whose card went before the tap counts as well. Each may
         // wait 10 s for a card, 10 s for its line to be uncovered and 3 s for the sheet, so up to
         // 69 s besides the scrolling and the animations.
         for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
             QPointer<exploitation::ResumeTableTourneeCard> card;
             if (!test::waitUntil(
                     [&] {
                         for (auto* candidate :
                              demo.app().findChildren<exploitation::ResumeTableTourneeCard*>()) {
                             if (candidate->isVisible()) {
                                 card = candidate;
                                 return true;
                             }
                         }
                         return false;
                     },
                     10s)) {
                 // No card at all after 10 s is not a card being replaced, so the step ends here
                 // without another attempt.
                 ADD_FAILURE() << "no dish in preparation";
                 return false;
             }
             test::scrollIntoView(card);
             if (!test::waitForAnimations(&demo.app())) {
                 return false;
             }
             // Scrolling and waiting run the events, which may delete the card. The weak pointer
             // is then null, and asking it for its line would crash.
             if (!card) {
                 continue;
             }
             // The point is in the card's own coordinates. tapWhereShown turns it into the
             // window's and waits for the card, or a part of it, to be what lies there, so that
             // nothing drawn over it takes the tap.
             tapWhereShown(card, card->ligneRect(0).center());
             opened = test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != before; }, 3s);
         }
         // This also covers three attempts that opened nothing: sheetOnTop waits once more, then
         // reports that the sheet is missing. It refuses another sheet that came up instead.
         if (!sheetOnTop(demo, u"setRemarkSheet"_s)) {
             return false;
         }
         QWidget* sheet = DemoApp::topModal(&demo.app());
         // The remark's input may be a text area or a single line, so the first is sought, then
         // the second. It is held weakly because the click runs the events.
         QPointer<QWidget> field = sheet->findChild<QPlainTextEdit*>();
         if (!field) {
             field = sheet->findChild<QLineEdit*>();
         }
         if (!field) {
             ADD_FAILURE() << "no remark to type";
             return false;
         }
         test::click(field);
         test::typeText(field, u"Bien cuit"_s);
         // closeWith returns as soon as the remark's sheet is no longer on top, which may be
         // before the question shows. Without the wait for its title, "Enregistrer" could be
         // looked for in the window underneath.
         return closeWith(demo, u"Valider"_s) &&
                test::waitUntil(
                    [&] {
                        QWidget* top = DemoApp::topModal(&demo.app());
                        return top && test::findByText(top, u"Envoyer la correction ?"_s);
                    },
                    5s);
     }},
};

// One DemoApp, signed in once, goes through the whole table in order, so a form meets whatever the
// ones before it left. For each, the writes matching its method and path are counted before and
// after, an empty method matching any: from 3, the count must reach 4, and 5 is reported as 2
// saves. Most faults are gathered and shown together at the end, while a page that is not reached
// stops the run.
TEST(FormSavesE2e, ADoubleTapOnEveryFormsSaveSavesOnceAtTheDesktopsWidth) {
    doubleTapEverySave(QSize(1280, 800), kSaves);
}

// A new DemoApp is built at this size, so the app of the desktop's run is not reused. The same
// rows serve both widths: a name or caption in the table has to be found in both layouts, or its
// form is reported here only. The size in the trace, "390x844", tells which run failed.
TEST(FormSavesE2e, ADoubleTapOnEveryFormsSaveSavesOnceAtAPhonesWidth) {
    doubleTapEverySave(QSize(390, 844), kSaves);
}

}  // namespace
}  // namespace tavik::e2e
