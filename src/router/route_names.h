/*
 * Holds the application's locations as constants and turns the ones with a ":name" segment into
 * real locations. A fixed route is used through its constant; a pattern goes through its builder,
 * which encodes the id as the last segment and puts other values in the query. Several fixed paths
 * also fit the pattern of a neighbouring detail page, so the order of entries can matter wherever
 * they are matched in turn. Some staff paths are repeated as prefixes in OperatorLockReturn and
 * have to change together with them.
 */
#pragma once

#include "platform/routing/route.h"

#include <QString>

#include <optional>

namespace tavik {

// The one place where the application's locations are written: each route of the table as one
// `Route` (its path and its name together, the areas' tables entering them by it), and the
// builders of parameterised locations. Screens navigate with these, by path or by name, never with
// a path or a name typed anew.
//
// Ids put into a path are percent-encoded as one path segment, so that an id holding "/", "?" or
// "%" (or reading "." or "..") still names the entry it was meant for; the router decodes it back.
class RouteNames {
  public:
    // Application entry and session pages.
    static inline const Route bootstrap{QStringLiteral("/_bootstrap"), QStringLiteral("bootstrap")};
    // `inline` lets the header define the object itself: the files that include it share one, with
    // no definition needed in a .cpp.
    static inline const Route auth{QStringLiteral("/auth"), QStringLiteral("auth")};
    static inline const Route pin{QStringLiteral("/_pin"), QStringLiteral("pin")};
    static inline const Route onboarding{QStringLiteral("/onboarding"), QStringLiteral("onboarding")};
    // The name cannot be worked out from the path ("nouveau-mot-de-passe" against
    // "force-password"), so take both from this object.
    static inline const Route authForcePassword{QStringLiteral("/auth/nouveau-mot-de-passe"),
                                                QStringLiteral("auth-force-password")};
    // Outside "/staff", so OperatorLockReturn does not remember a stack based on it, whereas it
    // does remember one based on "/staff/kds/preparation".
    static inline const Route kds{QStringLiteral("/kds"), QStringLiteral("kds")};
    static inline const Route cfd{QStringLiteral("/cfd"), QStringLiteral("cfd")};

    // Customer pages.
    // The customer pages' common prefix (their shell, not a route of its own).
    static inline const QString client = QStringLiteral("/client");
    static inline const Route clientRedirection{QStringLiteral("/client/redirection"),
                                                QStringLiteral("client-redirection")};
    static inline const Route clientOnboarding{QStringLiteral("/client/onboarding"),
                                               QStringLiteral("client-onboarding")};
    static inline const Route clientAddition{QStringLiteral("/client/addition"),
                                             QStringLiteral("client-addition")};
    static inline const Route clientCatalogue{QStringLiteral("/client/catalogue"),
                                              QStringLiteral("client-catalogue")};
    static inline const Route clientPanier{QStringLiteral("/client/panier"), QStringLiteral("client-panier")};
    static inline const Route clientSuivi{QStringLiteral("/client/suivi"), QStringLiteral("client-suivi")};
    static inline const Route clientWishlist{QStringLiteral("/client/wishlist"),
                                             QStringLiteral("client-wishlist")};
    // The path alone names no restaurant; conditionsClientFor adds it as the `resto` query value.
    static inline const Route clientConditions{QStringLiteral("/client/conditions"),
                                               QStringLiteral("client-conditions")};
    // Lies below clientLoyaltyAccount's path, so a prefix test on "/client/fidelite" matches this
    // page as well. Compare whole paths to tell the two apart.
    static inline const Route clientLoyaltyAuth{QStringLiteral("/client/fidelite/connexion"),
                                                QStringLiteral("client-loyalty-auth")};
    static inline const Route clientLoyaltyAccount{QStringLiteral("/client/fidelite"),
                                                   QStringLiteral("client-loyalty-account")};

    // Public booking pages.
    static inline const Route reservationPublicRestos{QStringLiteral("/client/reservation"),
                                                      QStringLiteral("reservation-public-restos")};
    // The word "confirmation" stands where the wizard's pattern has ":restoId", but this path is
    // one segment longer: "/client/reservation/confirmation/7" has four segments and
    // "/client/reservation/7" three, so one location never fits both.
    static inline const Route reservationPublicConfirmation{
        QStringLiteral("/client/reservation/confirmation/:reservationId"),
        QStringLiteral("reservation-public-confirmation")};
    // No builder below fills this pattern. Code that puts such a location together should pass the
    // token through pathSegment, so that a "/" in it does not add a segment.
    static inline const Route reservationPublicHoldLink{QStringLiteral("/client/e/:token"),
                                                        QStringLiteral("reservation-public-hold-link")};
    // Takes whatever single segment follows "/client/reservation/". A fixed page added at that
    // level would fit this pattern too.
    static inline const Route reservationPublicWizard{QStringLiteral("/client/reservation/:restoId"),
                                                      QStringLiteral("reservation-public-wizard")};

    // Staff pages.
    static inline const Route staff{QStringLiteral("/staff"), QStringLiteral("staff")};
    // A staff screen but not a service screen: after a lock OperatorLockReturn gives it back to
    // the same operator, and to nobody else.
    static inline const Route staffDashboard{QStringLiteral("/staff/dashboard"),
                                             QStringLiteral("staff-dashboard")};
    static inline const Route staffGroupe{QStringLiteral("/staff/groupe"), QStringLiteral("staff-groupe")};
    // Below staffGroupe's path, which has no ":id" pattern under it, so nothing else here competes
    // for this location.
    static inline const Route staffGroupeAcces{QStringLiteral("/staff/groupe/acces"),
                                               QStringLiteral("staff-groupe-acces")};
    static inline const Route staffPersonnel{QStringLiteral("/staff/personnel"),
                                             QStringLiteral("staff-personnel")};
    // No builder below fills this pattern; an id put into it by hand has to go through pathSegment
    // first.
    static inline const Route staffPersonnelDetail{QStringLiteral("/staff/personnel/:id"),
                                                   QStringLiteral("staff-personnel-detail")};
    static inline const Route staffAchatsFournisseurs{QStringLiteral("/staff/achats/fournisseurs"),
                                                      QStringLiteral("staff-achats-fournisseurs")};
    // Filled by staffAchatsFournisseurDetailFor: the id "f 1" gives
    // "/staff/achats/fournisseurs/f%201".
    static inline const Route staffAchatsFournisseurDetail{QStringLiteral("/staff/achats/fournisseurs/:id"),
                                                           QStringLiteral("staff-achats-fournisseur-detail")};
    static inline const Route staffAchatsBonsCommande{QStringLiteral("/staff/achats/bons-commande"),
                                                      QStringLiteral("staff-achats-bons-commande")};
    // Also fits "/staff/achats/bons-commande/:id" with "create" as the id. Where entries are tried
    // in order, this one has to come before staffAchatsBonCommandeDetail, or the creation page is
    // never reached.
    static inline const Route staffAchatsBonCommandeCreate{
        QStringLiteral("/staff/achats/bons-commande/create"),
        QStringLiteral("staff-achats-bon-commande-create")};
    // Accepts any single segment, "create" included. Encoding does not change that word, so an
    // order's id must never be "create".
    static inline const Route staffAchatsBonCommandeDetail{
        QStringLiteral("/staff/achats/bons-commande/:id"),
        QStringLiteral("staff-achats-bon-commande-detail")};
    static inline const Route staffAchatsFacturesAchats{QStringLiteral("/staff/achats/factures/achats"),
                                                        QStringLiteral("staff-achats-factures-achats")};
    // Also fits staffAchatsFactureAchatDetail with "manuelle" as the id, so it needs to be matched
    // before that pattern.
    static inline const Route staffAchatsFactureManuelle{
        QStringLiteral("/staff/achats/factures/achats/manuelle"),
        QStringLiteral("staff-achats-facture-manuelle")};
    // Has two segments after "achats", where the detail pattern has one, so the order of these two
    // does not matter. The parameter is a document's id, not that of an existing purchase invoice
    // page.
    static inline const Route staffAchatsFactureNouvelle{
        QStringLiteral("/staff/achats/factures/achats/nouvelle/:documentId"),
        QStringLiteral("staff-achats-facture-nouvelle")};
    // "factures-recues" is a segment of its own, not a page below "/staff/achats/factures/"; a
    // prefix test that ends with the slash leaves it out.
    static inline const Route staffAchatsFacturesRecues{QStringLiteral("/staff/achats/factures-recues"),
                                                        QStringLiteral("staff-achats-factures-recues")};
    static inline const Route staffAchatsFacturesEcheancier{
        QStringLiteral("/staff/achats/factures/echeancier"),
        QStringLiteral("staff-achats-factures-echeancier")};
    // The verb comes before the id because withId replaces the last segment: with a pattern ending
    // in "/:id/modifier", the id would overwrite "modifier" and ":id" would remain in the path.
    static inline const Route staffAchatsFactureModifier{
        QStringLiteral("/staff/achats/factures/achats/modifier/:id"),
        QStringLiteral("staff-achats-facture-modifier")};
    // Of the routes one segment below "achats", only "manuelle" is fixed; "nouvelle" and
    // "modifier" carry a further segment and do not fit here.
    static inline const Route staffAchatsFactureAchatDetail{
        QStringLiteral("/staff/achats/factures/achats/:id"),
        QStringLiteral("staff-achats-facture-achat-detail")};
    static inline const Route staffAchatsFacturesAvoir{QStringLiteral("/staff/achats/factures/avoir"),
                                                       QStringLiteral("staff-achats-factures-avoir")};
    // Mirrors staffAchatsFactureNouvelle under "avoir": same last parameter, different parent, so
    // one document id gives two distinct locations.
    static inline const Route staffAchatsAvoirNouvelle{
        QStringLiteral("/staff/achats/factures/avoir/nouvelle/:documentId"),
        QStringLiteral("staff-achats-avoir-nouvelle")};
    static inline const Route staffClientsPro{QStringLiteral("/staff/clients-pro"),
                                              QStringLiteral("staff-clients-pro")};
    // The first of four fixed pages that also fit "/staff/clients-pro/:id". The four have to be
    // matched before staffClientsProDetail when entries are tried in turn.
    static inline const Route staffClientsProCreate{QStringLiteral("/staff/clients-pro/create"),
                                                    QStringLiteral("staff-clients-pro-create")};
    static inline const Route staffClientsProBalanceAgee{QStringLiteral("/staff/clients-pro/balance-agee"),
                                                         QStringLiteral("staff-clients-pro-balance-agee")};
    static inline const Route staffClientsProRelancesAuto{QStringLiteral("/staff/clients-pro/relances-auto"),
                                                          QStringLiteral("staff-clients-pro-relances-auto")};
    // The path has "e-factures" and the name "efactures". Anyone searching by text has to look for
    // both spellings.
    static inline const Route staffClientsProEFacturesEmises{
        QStringLiteral("/staff/clients-pro/e-factures-emises"),
        QStringLiteral("staff-clients-pro-efactures-emises")};
    // An id reading "create", "balance-agee", "relances-auto" or "e-factures-emises" would give
    // the location of that fixed page, as pathSegment leaves such words unchanged. Another fixed
    // page added under "/staff/clients-pro/" takes one more word away from the ids.
    static inline const Route staffClientsProDetail{QStringLiteral("/staff/clients-pro/:id"),
                                                    QStringLiteral("staff-clients-pro-detail")};
    static inline const Route staffStocksArticlesInventaire{
        QStringLiteral("/staff/stocks/articles-inventaire"),
        QStringLiteral("staff-stocks-articles-inventaire")};
    // No fixed page sits beside this pattern, so no id value is taken by another route.
    static inline const Route staffStocksArticleDetail{
        QStringLiteral("/staff/stocks/articles-inventaire/:id"),
        QStringLiteral("staff-stocks-article-detail")};
    static inline const Route staffStocksMouvements{QStringLiteral("/staff/stocks/mouvements"),
                                                    QStringLiteral("staff-stocks-mouvements")};
    // The segment "bon-commande" tells what kind of id follows. staffStocksEntreeStockBcFor fills
    // it and adds `origine` only when it is given one.
    static inline const Route staffStocksEntreeStockBc{
        QStringLiteral("/staff/stocks/entree-stock/bon-commande/:bcId"),
        QStringLiteral("staff-stocks-entree-stock-bc")};
    // Same shape as the route above, with "facture-electronique" instead: the id "5" gives two
    // different locations depending on the kind. Its builder always adds `origine`.
    static inline const Route staffStocksEntreeStockEFacture{
        QStringLiteral("/staff/stocks/entree-stock/facture-electronique/:receptionId"),
        QStringLiteral("staff-stocks-entree-stock-e-facture")};
    // Ends in "dashboard" like staffDashboard and adminDashboard, so the last segment alone does
    // not identify a page.
    static inline const Route staffStocksDashboard{QStringLiteral("/staff/stocks/dashboard"),
                                                   QStringLiteral("staff-stocks-dashboard")};
    static inline const Route staffStocksInventaires{QStringLiteral("/staff/stocks/inventaires"),
                                                     QStringLiteral("staff-stocks-inventaires")};
    // One segment below staffStocksInventaires; "articles-inventaire" is a different parent, with
    // its own ids.
    static inline const Route staffStocksInventaireSession{QStringLiteral("/staff/stocks/inventaires/:id"),
                                                           QStringLiteral("staff-stocks-inventaire-session")};
    static inline const Route staffVentesTicketsZ{QStringLiteral("/staff/ventes/tickets-z"),
                                                  QStringLiteral("staff-ventes-tickets-z")};
    // Filled by staffVentesTicketZDetailFor; "tickets-addition" is a neighbour of "tickets-z", not
    // a page below it, so it does not fit this pattern.
    static inline const Route staffVentesTicketZDetail{QStringLiteral("/staff/ventes/tickets-z/:id"),
                                                       QStringLiteral("staff-ventes-ticket-z-detail")};
    static inline const Route staffVentesTicketsAddition{QStringLiteral("/staff/ventes/tickets-addition"),
                                                         QStringLiteral("staff-ventes-tickets-addition")};
    static inline const Route staffVentesRemboursements{QStringLiteral("/staff/ventes/remboursements"),
                                                        QStringLiteral("staff-ventes-remboursements")};
    static inline const Route staffVentesRemises{QStringLiteral("/staff/ventes/remises"),
                                                 QStringLiteral("staff-ventes-remises")};
    static inline const Route staffVentesPourboires{QStringLiteral("/staff/ventes/pourboires"),
                                                    QStringLiteral("staff-ventes-pourboires")};
    static inline const Route staffVentesSessionsCaisse{QStringLiteral("/staff/ventes/sessions-caisse"),
                                                        QStringLiteral("staff-ventes-sessions-caisse")};
    // The list is plural in its name ("sessions-caisse") and the detail singular
    // ("session-caisse-detail"), while the path keeps the plural for both.
    static inline const Route staffVentesSessionCaisseDetail{
        QStringLiteral("/staff/ventes/sessions-caisse/:id"),
        QStringLiteral("staff-ventes-session-caisse-detail")};
    static inline const Route staffEtablissementQrCodes{QStringLiteral("/staff/etablissement/qr-codes"),
                                                        QStringLiteral("staff-etablissement-qr-codes")};
    static inline const Route staffEtablissementEmployesTerminaux{
        QStringLiteral("/staff/etablissement/employes-terminaux"),
        QStringLiteral("staff-etablissement-employes-terminaux")};
    // "employe" and "device" separate two kinds of id under one parent: "5" gives ".../employe/5"
    // here and ".../device/5" for the route below.
    static inline const Route staffEtablissementEmployeDetail{
        QStringLiteral("/staff/etablissement/employes-terminaux/employe/:id"),
        QStringLiteral("staff-etablissement-employe-detail")};
    static inline const Route staffEtablissementDeviceDetail{
        QStringLiteral("/staff/etablissement/employes-terminaux/device/:id"),
        QStringLiteral("staff-etablissement-device-detail")};
    static inline const Route staffEtablissementCatalogue{QStringLiteral("/staff/etablissement/catalogue"),
                                                          QStringLiteral("staff-etablissement-catalogue")};
    // A fixed page below the catalogue, which has no ":id" pattern under it. Adding one would make
    // "happy-hour" fit it as well.
    static inline const Route staffEtablissementCatalogueHappyHour{
        QStringLiteral("/staff/etablissement/catalogue/happy-hour"),
        QStringLiteral("staff-etablissement-catalogue-happy-hour")};
    static inline const Route staffEtablissementPostesPreparation{
        QStringLiteral("/staff/etablissement/postes-preparation"),
        QStringLiteral("staff-etablissement-postes-preparation")};
    static inline const Route staffEtablissementTablesComptoirs{
        QStringLiteral("/staff/etablissement/tables-comptoirs"),
        QStringLiteral("staff-etablissement-tables-comptoirs")};
    // The name drops "tables-comptoirs" and puts "tables" last, so it does not follow the path.
    static inline const Route staffEtablissementCommandeEnLigneTables{
        QStringLiteral("/staff/etablissement/tables-comptoirs/commande-en-ligne"),
        QStringLiteral("staff-etablissement-commande-en-ligne-tables")};
    // The extra segment "detail" keeps ids apart from fixed pages: a table whose id read
    // "commande-en-ligne" would give ".../detail/commande-en-ligne", not the page above.
    static inline const Route staffEtablissementTableDetail{
        QStringLiteral("/staff/etablissement/tables-comptoirs/detail/:id"),
        QStringLiteral("staff-etablissement-table-detail")};
    static inline const Route staffComptabiliteTvaCa3{QStringLiteral("/staff/comptabilite/tva-ca3"),
                                                      QStringLiteral("staff-comptabilite-tva-ca3")};
    // Begins with staffComptabiliteTvaCa3's whole path, so a test for the current page by prefix
    // would take both.
    static inline const Route staffComptabiliteTvaCa3Historique{
        QStringLiteral("/staff/comptabilite/tva-ca3/historique"),
        QStringLiteral("staff-comptabilite-tva-ca3-historique")};
    // Distinct from staffComptabiliteArchives just below, although both paths and both names end
    // in "archives". Match them whole.
    static inline const Route staffComptabiliteCoffreArchives{
        QStringLiteral("/staff/comptabilite/coffre-archives"),
        QStringLiteral("staff-comptabilite-coffre-archives")};
    static inline const Route staffComptabiliteArchives{QStringLiteral("/staff/comptabilite/archives"),
                                                        QStringLiteral("staff-comptabilite-archives")};
    static inline const Route staffComptabiliteExportCompta{
        QStringLiteral("/staff/comptabilite/export-compta"),
        QStringLiteral("staff-comptabilite-export-compta")};
    static inline const Route staffComptabiliteJournalEvenements{
        QStringLiteral("/staff/comptabilite/journal-evenements"),
        QStringLiteral("staff-comptabilite-journal-evenements")};
    static inline const Route staffComptabilitePlanComptable{
        QStringLiteral("/staff/comptabilite/plan-comptable"),
        QStringLiteral("staff-comptabilite-plan-comptable")};
    static inline const Route staffComptabiliteJournauxEcritures{
        QStringLiteral("/staff/comptabilite/journaux-ecritures"),
        QStringLiteral("staff-comptabilite-journaux-ecritures")};
    static inline const Route staffComptabilitePackComptable{
        QStringLiteral("/staff/comptabilite/pack-comptable"),
        QStringLiteral("staff-comptabilite-pack-comptable")};
    static inline const Route staffComptabiliteBalance{QStringLiteral("/staff/comptabilite/balance"),
                                                       QStringLiteral("staff-comptabilite-balance")};
    // The account is part of the path, the period is not: staffComptabiliteGrandLivreFor puts
    // `debut` and `fin` in the query. Without an account, there is no route to go to.
    static inline const Route staffComptabiliteGrandLivre{
        QStringLiteral("/staff/comptabilite/grand-livre/:compte"),
        QStringLiteral("staff-comptabilite-grand-livre")};
    // Its path is one of OperatorLockReturn's service prefixes, written there a second time. If it
    // changes here alone, the next operator no longer gets this screen back.
    static inline const Route staffKdsPreparation{QStringLiteral("/staff/kds/preparation"),
                                                  QStringLiteral("staff-kds-preparation")};
    // Listed as a service prefix along with the narrow form and the live map, so a stack made of
    // these passes from one operator to another.
    static inline const Route staffExploitationAdditionLarge{
        QStringLiteral("/staff/exploitation/addition-large"),
        QStringLiteral("staff-exploitation-addition-large")};
    static inline const Route staffExploitationAdditionNarrow{
        QStringLiteral("/staff/exploitation/addition-narrow"),
        QStringLiteral("staff-exploitation-addition-narrow")};
    static inline const Route staffExploitationMapLive{QStringLiteral("/staff/exploitation/map-live"),
                                                       QStringLiteral("staff-exploitation-map-live")};
    // Not a service prefix, although map-live beside it is one. One such screen in the stack is
    // enough to keep the whole stack from another operator.
    static inline const Route staffExploitationReservations{
        QStringLiteral("/staff/exploitation/reservations"),
        QStringLiteral("staff-exploitation-reservations")};
    // The service prefix for this route is the pattern up to its last "/", so it covers the
    // locations of all tables. The builder adds the table's number, the counter flag and, when
    // there is one, the order.
    static inline const Route staffExploitationResumeTable{
        QStringLiteral("/staff/exploitation/resume-table/:idTable"),
        QStringLiteral("staff-exploitation-resume-table")};
    // The constant and the name leave out "exploitation", which the path keeps; the next two
    // routes do the same.
    static inline const Route staffReservationConfig{
        QStringLiteral("/staff/exploitation/reservations/config"),
        QStringLiteral("staff-reservation-config")};
    static inline const Route staffReservationReservableTables{
        QStringLiteral("/staff/exploitation/reservations/tables-reservables"),
        QStringLiteral("staff-reservation-reservable-tables")};
    static inline const Route staffReservationCombinations{
        QStringLiteral("/staff/exploitation/reservations/combinaisons"),
        QStringLiteral("staff-reservation-combinations")};
    static inline const Route staffExploitationClickAndCollect{
        QStringLiteral("/staff/exploitation/click-and-collect"),
        QStringLiteral("staff-exploitation-click-and-collect")};
    // Below staffExploitationClickAndCollect in the path, but named without "exploitation", so the
    // two names share no longer start than "staff-".
    static inline const Route staffClickAndCollectConfig{
        QStringLiteral("/staff/exploitation/click-and-collect/config"),
        QStringLiteral("staff-click-and-collect-config")};
    static inline const Route staffExploitationFidelite{QStringLiteral("/staff/exploitation/fidelite"),
                                                        QStringLiteral("staff-exploitation-fidelite")};
    // As a service prefix this matches by plain text: a new staff path beginning with
    // "/staff/service" would count as a service screen too, whatever it shows.
    static inline const Route staffService{QStringLiteral("/staff/service"), QStringLiteral("staff-service")};
    // The service prefix "/staff/pos" covers this page and the mobile one, so both can be handed
    // to another operator.
    static inline const Route staffPos{QStringLiteral("/staff/pos"), QStringLiteral("staff-pos")};
    // The name is in camel case, unlike its neighbours. Navigation by name needs this exact text,
    // so use the constant.
    static inline const Route staffPosMobile{QStringLiteral("/staff/pos/mobile"),
                                             QStringLiteral("staffPosMobile")};
    static inline const Route staffOfflineSync{QStringLiteral("/staff/offline/sync"),
                                               QStringLiteral("staff-offline-sync")};
    static inline const Route staffAide{QStringLiteral("/staff/aide"), QStringLiteral("staff-aide")};
    // Shares its last segment with adminInformationsTavik; the area at the start of the path and
    // of the name tells them apart.
    static inline const Route staffInformationsTavik{QStringLiteral("/staff/informations-tavik"),
                                                     QStringLiteral("staff-informations-tavik")};

    // Settings pages (inside the staff frame).
    static inline const Route staffParametres{QStringLiteral("/staff/parametres"),
                                              QStringLiteral("staff-parametres")};
    // Its parent "/staff/parametres" is a route as well, and has no ":id" pattern below it, so the
    // settings pages can be matched in any order among themselves.
    static inline const Route staffParametresInformations{QStringLiteral("/staff/parametres/informations"),
                                                          QStringLiteral("staff-parametres-informations")};
    static inline const Route staffParametresLegalFiscal{QStringLiteral("/staff/parametres/legal-fiscal"),
                                                         QStringLiteral("staff-parametres-legal-fiscal")};
    static inline const Route staffParametresPreferences{QStringLiteral("/staff/parametres/preferences"),
                                                         QStringLiteral("staff-parametres-preferences")};
    static inline const Route staffParametresConges{QStringLiteral("/staff/parametres/conges"),
                                                    QStringLiteral("staff-parametres-conges")};
    // Not to be confused with clientConditions, whose words come in the other order: that one is
    // the customer's page, this one lies in the settings.
    static inline const Route staffParametresConditionsClient{
        QStringLiteral("/staff/parametres/conditions-client"),
        QStringLiteral("staff-parametres-conditions-client")};
    static inline const Route staffParametresPersonnalisation{
        QStringLiteral("/staff/parametres/personnalisation"),
        QStringLiteral("staff-parametres-personnalisation")};
    static inline const Route staffParametresStripe{QStringLiteral("/staff/parametres/stripe"),
                                                    QStringLiteral("staff-parametres-stripe")};
    // The path says "virements-fournisseurs", the name only "virements".
    static inline const Route staffParametresVirements{
        QStringLiteral("/staff/parametres/virements-fournisseurs"),
        QStringLiteral("staff-parametres-virements")};
    static inline const Route staffParametresFacturationElectronique{
        QStringLiteral("/staff/parametres/facturation-electronique"),
        QStringLiteral("staff-parametres-facturation-electronique")};
    static inline const Route staffParametresMonCompte{QStringLiteral("/staff/parametres/mon-compte"),
                                                       QStringLiteral("staff-parametres-mon-compte")};
    static inline const Route staffParametresPermissions{QStringLiteral("/staff/parametres/permissions"),
                                                         QStringLiteral("staff-parametres-permissions")};

    // Publisher pages.
    static inline const Route adminDashboard{QStringLiteral("/admin/dashboard"),
                                             QStringLiteral("admin-dashboard")};
    static inline const Route adminRestos{QStringLiteral("/admin/restos"), QStringLiteral("admin-restos")};
    // The id "a/b" becomes "/admin/restos/a%2Fb". Left unencoded, it would have one segment too
    // many for this pattern.
    static inline const Route adminRestoDetail{QStringLiteral("/admin/restos/:id"),
                                               QStringLiteral("admin-resto-detail")};
    static inline const Route adminChat{QStringLiteral("/admin/chat"), QStringLiteral("admin-chat")};
    static inline const Route adminInformationsTavik{QStringLiteral("/admin/informations-tavik"),
                                                     QStringLiteral("admin-informations-tavik")};
    static inline const Route adminAttestationConfig{QStringLiteral("/admin/attestation-config"),
                                                     QStringLiteral("admin-attestation-config")};
    // Sits beside "/admin/restos", not below it, so it does not fit adminRestoDetail's pattern and
    // needs no place in the order.
    static inline const Route adminCreerResto{QStringLiteral("/admin/creer-resto"),
                                              QStringLiteral("admin-creer-resto")};
    static inline const Route adminProspects{QStringLiteral("/admin/prospects"),
                                             QStringLiteral("admin-prospects")};
    static inline const Route adminSanteComptable{QStringLiteral("/admin/sante-comptable"),
                                                  QStringLiteral("admin-sante-comptable")};
    static inline const Route adminBanqueReference{QStringLiteral("/admin/banque-reference"),
                                                   QStringLiteral("admin-banque-reference")};
    static inline const Route adminEquipe{QStringLiteral("/admin/equipe"), QStringLiteral("admin-equipe")};
    static inline const Route adminEditeurParametresFiscaux{
        QStringLiteral("/admin/editeur/parametres-fiscaux"),
        QStringLiteral("admin-editeur-parametres-fiscaux")};
    static inline const Route adminEditeurFournisseurs{QStringLiteral("/admin/editeur/fournisseurs"),
                                                       QStringLiteral("admin-editeur-fournisseurs")};
    static inline const Route adminEditeurAchats{QStringLiteral("/admin/editeur/achats"),
                                                 QStringLiteral("admin-editeur-achats")};
    // Reached through adminEditeurAchatDetailFor. It has the same last segments as the staff
    // patterns, but the ids belong to the "/admin/editeur" pages.
    static inline const Route adminEditeurAchatDetail{QStringLiteral("/admin/editeur/achats/:id"),
                                                      QStringLiteral("admin-editeur-achat-detail")};
    static inline const Route adminEditeurAvoirs{QStringLiteral("/admin/editeur/avoirs"),
                                                 QStringLiteral("admin-editeur-avoirs")};
    static inline const Route adminEditeurAvoirDetail{QStringLiteral("/admin/editeur/avoirs/:id"),
                                                      QStringLiteral("admin-editeur-avoir-detail")};
    static inline const Route adminEditeurVentesManuelles{QStringLiteral("/admin/editeur/ventes-manuelles"),
                                                          QStringLiteral("admin-editeur-ventes-manuelles")};
    // adminEditeurTvaCa3PourPeriode adds a `periode` query value; the constant alone opens the
    // page without one.
    static inline const Route adminEditeurTvaCa3{QStringLiteral("/admin/editeur/tva-ca3"),
                                                 QStringLiteral("admin-editeur-tva-ca3")};
    // The name says "coffre" while the path lies under "tva-ca3/historique". The staff area has
    // its own route ending the same way, named after the path.
    static inline const Route adminEditeurCoffre{QStringLiteral("/admin/editeur/tva-ca3/historique"),
                                                 QStringLiteral("admin-editeur-coffre")};

    // Builders of parameterised locations.
    static QString adminEditeurAchatDetailFor(const QString& id);
    // Builders take the raw id and encode it themselves. An id encoded beforehand would be encoded
    // twice: "a%2Fb" would come out as "a%252Fb" and be decoded to the wrong id.
    static QString adminEditeurAvoirDetailFor(const QString& id);
    // The period goes into the query, not into the path, so the route matched is the same for
    // every period.
    static QString adminEditeurTvaCa3PourPeriode(const QString& periodeId);
    static QString adminRestoDetailFor(const QString& restoId);
    static QString conditionsClientFor(const QString& restoId);
    static QString reservationPublicConfirmationFor(const QString& reservationId);
    // Gives a path with one segment after "reservation", which is why even a restaurant id reading
    // "confirmation" would not reach the confirmation page.
    static QString reservationPublicWizardFor(const QString& restoId);
    // Expects the id of the document to start from, as staffAchatsFactureNouvelleFor does; both
    // return a location ending in that id.
    static QString staffAchatsAvoirNouvelleFor(const QString& documentId);
    static QString staffAchatsBonCommandeDetailFor(const QString& id);
    static QString staffAchatsFactureAchatDetailFor(const QString& id);
    static QString staffAchatsFactureModifierFor(const QString& id);
    static QString staffAchatsFactureNouvelleFor(const QString& documentId);
    static QString staffAchatsFournisseurDetailFor(const QString& id);
    static QString staffClientsProDetailFor(const QString& id);
    // Both bounds are written even when empty, and in this order. The arguments have the same
    // type, so swapping them compiles and silently gives another period or account.
    static QString staffComptabiliteGrandLivreFor(const QString& compte, const QString& debut,
                                                  const QString& fin);
    static QString staffEtablissementDeviceDetailFor(const QString& id);
    static QString staffEtablissementEmployeDetailFor(const QString& id);
    static QString staffEtablissementTableDetailFor(const QString& id);
    // idCommande may be absent or empty, with the same result: the key is left out. The table's
    // number is sent in addition to its id, which alone selects the path.
    static QString staffExploitationResumeTableFor(const QString& idTable,
                                                   const std::optional<QString>& idCommande, bool isComptoir,
                                                   int numTable);
    static QString staffStocksArticleDetailFor(const QString& id);
    // Left out, origine adds no query at all; passed as an empty string, it still adds the key.
    static QString staffStocksEntreeStockBcFor(const QString& bcId,
                                               const std::optional<QString>& origine = {});
    // Has no default for origine, so a caller cannot leave it out as it can for a purchase order.
    static QString staffStocksEntreeStockEFactureFor(const QString& receptionId, const QString& origine);
    static QString staffStocksInventaireSessionFor(const QString& id);
    static QString staffVentesSessionCaisseDetailFor(const QString& id);
    static QString staffVentesTicketZDetailFor(const QString& id);

    // A value as one path segment: UTF-8 percent-encoding of everything but A-Z a-z 0-9 - . _ ~,
    // with "." and ".." written %2E and %2E%2E so that they stay a value, not a step.
    static QString pathSegment(const QString& value);
};

}  // namespace tavik
