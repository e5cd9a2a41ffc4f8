/*
 * Turns identifiers into server paths through static functions of a class that holds no data, so
 * the builders share no state and can be called in any order. The result is only text: the caller
 * joins it to the base address, picks one of the HTTP methods listed on the row and adds query
 * parameters or a body itself. Identifiers of different kinds share the type QString, so the
 * compiler cannot tell a table from an order, and the parameter name is the guide to which one
 * belongs. An unusable identifier ends in an exception while the path is being built, so a caller
 * has to deal with that failure separately from network errors.
 */
#pragma once

#include "platform/net/path_segment.h"

#include <QString>

namespace tavik {

// The server paths that carry an identifier, one builder per resource or action. A path is
// relative to the API base address (it starts with "/" and holds neither the host nor "/api"),
// never carries a query string (query parameters travel separately) and ends without a slash
// unless its row says otherwise.
//
// Every text argument is inserted as one percent-encoded path segment (see encodePathSegment):
// callers pass the raw identifier or free text and never encode it themselves. An empty value,
// "." or ".." throws InvalidPathSegment. Whole numbers are written in decimal, yes/no as
// "true"/"false". The comment after each builder lists the HTTP methods sent on the path.
// Paths without any identifier are fixed texts in the API class that uses them.
class Endpoints {
  public:
    // With the default constructor deleted, "Endpoints e;" does not compile; the builders are
    // called on the class, as in Endpoints::userById(id). A null QString also counts as empty, so
    // an identifier that was never filled in throws. Qt does not support an exception leaving a
    // slot, so a slot that calls a builder with an unchecked identifier has to catch
    // InvalidPathSegment itself.
    Endpoints() = delete;

    // Staff accounts, terminals and permissions
    static QString usersByResto(const QString& restoId);                             // GET
    static QString usersStatsByResto(const QString& restoId);                        // GET
    // One path serves both reading and updating the account. The returned text does not say which
    // is meant, so sending the wrong HTTP method is a mistake that only shows when the request
    // runs.
    static QString userById(const QString& userId);                                  // GET, PUT
    static QString userActiveSessions(const QString& userId);                        // GET
    static QString userActivity(const QString& userId);                              // GET
    static QString userForceLogoutAll(const QString& userId);                        // POST
    static QString userResetPassword(const QString& userId);                         // PATCH
    static QString userResetPin(const QString& userId);                              // PATCH
    static QString devicesStatsByResto(const QString& restoId);                      // GET
    static QString deviceDetail(const QString& deviceId);                            // GET, PUT
    static QString deviceResetSecret(const QString& deviceId);                       // PATCH
    static QString deviceSetMainCashRegister(const QString& deviceId);               // POST
    static QString permissionsUserCatalogFor(const QString& userId);                 // GET
    // Takes the user alone, although a link also concerns an establishment: whatever else the POST
    // needs has to travel outside the path. Changing or removing one existing link uses
    // groupeMembreLink, which names both sides.
    static QString groupeMembreLinks(const QString& userId);                         // POST
    // The user comes first here. The other builders that combine restoId with a second value put
    // restoId first, so copying their argument order gives a call that compiles but swaps the two
    // segments.
    static QString groupeMembreLink(const QString& userId, const QString& restoId);  // DELETE, PATCH

    // Establishment settings
    static QString restosPublic(const QString& restoId);                                          // GET
    static QString restosPublicConditions(const QString& restoId);                                // GET
    static QString restoById(const QString& restoId);                                             // GET
    // Listed for reading only. Changes go through the separate builders below, each with its own
    // method: PUT for the brouillon, PATCH for the mediateur and POST to publish.
    static QString restoConditions(const QString& restoId);                                       // GET
    static QString restoConditionsBrouillon(const QString& restoId);                              // PUT
    static QString restoConditionsMediateur(const QString& restoId);                              // PATCH
    static QString restoConditionsPublier(const QString& restoId);                                // POST
    static QString restoConditionsVersions(const QString& restoId);                               // GET
    // Both identifiers are required, and one empty value is enough to throw. An empty versionId
    // therefore cannot stand for the whole list; restoConditionsVersions is the builder for that.
    static QString restoConditionsVersionById(const QString& restoId, const QString& versionId);  // GET
    static QString restoFermetures(const QString& restoId);                                       // GET, POST
    static QString restoFermetureById(const QString& restoId, const QString& fermetureId);  // DELETE, PUT
    static QString restoIdentite(const QString& restoId);                                   // PATCH
    static QString restoLegal(const QString& restoId);                                      // PATCH
    static QString restoOnlineOrdering(const QString& restoId);                             // PATCH
    static QString restoPreferences(const QString& restoId);                                // PATCH
    // GET and PUT share this path. In HTTP a PUT carries the full new state while a PATCH carries
    // a partial change, so the body for this row is not built like the one for restoPreferences,
    // which is listed with PATCH.
    static QString operatingHoursForResto(const QString& restoId);                          // GET, PUT
    static QString documentBranding(const QString& restoId);                                // GET, PUT
    static QString documentBrandingPreviewBonCommande(const QString& restoId);              // GET
    static QString parametresFiscauxByResto(const QString& restoId);                        // GET, PATCH
    static QString terminalSettings(const QString& restoId);                                // GET, PUT
    static QString stripeConnectOnboardingLink(const QString& restoId);                     // POST
    static QString stripeConnectSync(const QString& restoId);                               // POST
    // Three methods share this path, and DELETE needs no further identifier than the
    // establishment. A wrong method constant in the calling code would therefore still reach a
    // listed action, with a different effect.
    static QString eInvoiceConfigPa(const QString& restoId);  // DELETE, GET, POST

    // Catalogue
    static QString produitsAllCategoriesWithProducts(const QString& restoId);                          // GET
    static QString produitAllInformations(const QString& produitId);                                   // GET
    static QString productsCategoriesByRestoAndTable(const QString& restoId, const QString& tableId);  // GET
    static QString produitsSectionsWithChoices(const QString& produitId);                              // GET
    // The new availability is not a parameter, so it has to be sent outside the path.
    // inventoryItemActif does it the other way and writes its flag into the path itself.
    static QString produitsSetDisponible(const QString& produitId);                    // PATCH
    // The name covers just one of its two uses: the same path is also listed with PUT. Check both
    // kinds of caller before changing or removing it; the same holds for menuDelete.
    static QString produitDelete(const QString& produitId);                            // DELETE, PUT
    static QString menuWithDetails(const QString& menuId);                             // GET
    static QString menuDelete(const QString& menuId);                                  // DELETE, PUT
    static QString categorieById(const QString& categorieId);                          // DELETE, PUT
    static QString categorieOrder(const QString& categorieId);                         // PATCH
    static QString happyHoursByResto(const QString& restoId);                          // GET, POST
    // Only the establishment is in the path, so which happy hour and which tables are meant must
    // be sent with the request. Linking and unlinking take the same argument and are both POST, so
    // the choice of builder is what separates them.
    static QString happyHoursLinkTables(const QString& restoId);                       // POST
    static QString happyHoursUnlinkTables(const QString& restoId);                     // POST
    static QString happyHourById(const QString& restoId, const QString& happyHourId);  // DELETE
    static QString prepStationsForResto(const QString& restoId);                       // GET, POST
    static QString prepStationById(const QString& restoId, const QString& stationId);  // DELETE, PUT
    // Needs the station alone, whereas prepStationById wants the establishment first and the
    // station second. Passing restoId here compiles, since both are QString, and would address a
    // station under the wrong identifier.
    static QString prepStationProduits(const QString& stationId);                      // PUT

    // Tables, floor plan and QR codes
    static QString tablesByResto(const QString& restoId);                            // GET
    static QString tablesComptoirsByResto(const QString& restoId);                   // GET
    static QString tablesMap(const QString& restoId);                                // GET
    static QString tablesPlacement(const QString& restoId);                          // PUT
    static QString tablesStatsByResto(const QString& restoId);                       // GET
    // PUT is missing from this row on purpose of the split: updates of a table use tablesUpdate,
    // which takes the same tableId.
    static QString tablesById(const QString& tableId);                               // DELETE, GET
    static QString tablesUpdate(const QString& tableId);                             // PUT
    static QString tableLive(const QString& tableId);                                // GET
    static QString tableLinkGroup(const QString& groupId);                           // DELETE
    // Adding members names only the group, so the tables to add travel outside the path. Removing
    // goes through tableLinkMember, where the DELETE path itself must identify the single table.
    static QString tableLinkMembers(const QString& groupId);                         // POST
    static QString tableLinkMember(const QString& groupId, const QString& tableId);  // DELETE
    // The floor is a signed int written in decimal, so 0 becomes "0" and -1 becomes "-1", and
    // neither is treated as empty. A fractional argument converts silently in C++: 1.9 arrives as
    // 1 and addresses that floor.
    static QString floorPlan(const QString& restoId, int etage);                     // GET, PUT
    static QString qrCodesByResto(const QString& restoId);                           // GET
    static QString qrCodesByTable(const QString& tableId);                           // GET
    // Expects the raw token, not a qrCodeId. Encoding it beforehand would encode it twice: "a/b"
    // gives the segment "a%2Fb", but an already encoded "a%2Fb" would turn into "a%252Fb", which
    // the server decodes to a different token.
    static QString qrCodesScan(const QString& token);                                // GET
    static QString qrCodesStats(const QString& restoId);                             // GET
    static QString qrCodesArchive(const QString& qrCodeId);                          // POST
    static QString qrCodesLost(const QString& qrCodeId);                             // POST
    // Takes the qrCodeId like the archive and lost builders, not the token that qrCodesScan uses.
    // A caller holding just a token cannot use it in this place, although the compiler would
    // accept it.
    static QString qrCodesRotateToken(const QString& qrCodeId);                      // POST

    // Orders, service, till and sales records
    static QString commandeByResto(const QString& restoId);                     // GET
    static QString commandeByTable(const QString& tableId);                     // GET
    static QString commandesTableLast(const QString& tableId);                  // GET
    static QString commandeDelete(const QString& commandeId);                   // DELETE
    static QString commandeTransfertTable(const QString& commandeId);           // POST
    // The seven builders that start with contenirRecap take the same tableId and are all GET.
    // Exchanging one for another therefore raises no error in the client, it only returns another
    // selection, so the name chosen at the call site deserves a close look.
    static QString contenirRecapAnnuleRembourse(const QString& tableId);        // GET
    static QString contenirRecapDemande(const QString& tableId);                // GET
    static QString contenirRecapEnPreparation(const QString& tableId);          // GET
    static QString contenirRecapPaiement(const QString& tableId);               // GET
    static QString contenirRecapPaye(const QString& tableId);                   // GET
    static QString contenirRecapPretAServir(const QString& tableId);            // GET
    static QString contenirRecapServi(const QString& tableId);                  // GET
    // The parameter name requestId recurs for cancel requests, service requests, open requests and
    // the team requests of the back office. These are separate groups of builders, so an
    // identifier obtained for one group should stay with that group; nothing in the types enforces
    // it.
    static QString cancelRequestAccept(const QString& requestId);               // PATCH
    static QString cancelRequestForward(const QString& requestId);              // PATCH
    static QString cancelRequestRefuse(const QString& requestId);               // PATCH
    static QString serviceRequestCancel(const QString& requestId);              // PATCH
    static QString serviceRequestHandle(const QString& requestId);              // PATCH
    static QString commandeOpenRequestAccept(const QString& requestId);         // PATCH
    static QString commandeOpenRequestRefuse(const QString& requestId);         // PATCH
    static QString commandeOpenRequestStatus(const QString& requestId);         // GET
    // This sessionId belongs to a payment session, while the caisseSession builders below use the
    // same parameter name for a till session. The two are not interchangeable even though either
    // call compiles.
    static QString paymentSessionCancel(const QString& sessionId);              // PATCH
    static QString caisseCashPendingByResto(const QString& restoId);            // GET
    static QString caisseSessionsHistoriqueByResto(const QString& restoId);     // GET
    static QString caisseSessionDetail(const QString& sessionId);               // GET
    static QString caisseSessionDropCash(const QString& sessionId);             // POST
    static QString caisseSessionFermer(const QString& sessionId);               // POST
    static QString ticketZByResto(const QString& restoId);                      // GET
    // The one ticketZ builder that starts from a session and is sent with POST. ticketZById
    // expects a ticketZId instead, so the sessionId used here cannot be reused to read the result.
    static QString ticketZFromSession(const QString& sessionId);                // POST
    static QString ticketZSessionsSansZByResto(const QString& restoId);         // GET
    static QString ticketZPaiementsSansZByResto(const QString& restoId);        // GET
    static QString ticketZById(const QString& ticketZId);                       // GET
    static QString ticketAdditionDetail(const QString& ticketId);               // GET
    static QString ticketAdditionPdf(const QString& ticketId);                  // GET
    static QString remisesByCommande(const QString& commandeId);                // GET
    // No search text appears in the signature: the criteria travel separately as query parameters
    // or body. The other Search builders for refunds, stock movements, purchases and the invoice
    // inbox work the same way and take only restoId.
    static QString remisesSearchByResto(const QString& restoId);                // GET
    static QString remiseById(const QString& remiseId);                         // DELETE, GET
    static QString remboursementsSearchByResto(const QString& restoId);         // GET
    static QString facturesVentePdf(const QString& factureId);                  // GET
    // The limits of the period are not parameters, so a caller that forgets to send them gets no
    // warning from this call. The path is the same for each period of an establishment.
    static QString dashboardPeriod(const QString& restoId);                     // GET
    static QString dashboardRealtime(const QString& restoId);                   // GET
    static QString dashboardTimeseries(const QString& restoId);                 // GET
    // Both values are plain int, so the order is up to the caller: (2024, 3) and (3, 2024) both
    // compile, and the second puts the numbers in swapped segments. The two builders after it
    // share the order annee, then mois.
    static QString pourboiresReversementPeriode(int annee, int mois);           // GET
    static QString pourboiresEtatMensuel(int annee, int mois);                  // GET
    static QString pourboiresEtatMensuelExport(int annee, int mois);            // GET
    static QString pourboiresAnnulerReversement(const QString& reversementId);  // POST

    // Reservations
    static QString reservationsCombinationById(const QString& combinationId);  // DELETE, PATCH
    // Identified by a token rather than a reservationId, as is the consent builder below. The
    // later reservationHold builders take the reservationId, so code moving between the two groups
    // has to switch identifiers too.
    static QString reservationsPublicHoldLink(const QString& token);           // GET
    static QString reservationsPublicHoldLinkConsent(const QString& token);    // POST
    static QString reservationsPublicRestoDetail(const QString& restoId);      // GET, POST
    static QString reservationsPublicRestoSlots(const QString& restoId);       // GET
    // Sent with POST, whereas reservationCancel takes the same reservationId and is sent with
    // PATCH. Replacing one builder by the other without changing the HTTP method would give a
    // combination that neither row lists.
    static QString reservationsPublicCancel(const QString& reservationId);     // POST
    static QString reservationsPublicCardHold(const QString& reservationId);   // POST
    static QString reservationsPublicStatus(const QString& reservationId);     // GET
    static QString reservationsTableUpcoming(const QString& tableId);          // GET
    static QString reservationById(const QString& reservationId);              // GET
    static QString reservationArrived(const QString& reservationId);           // PATCH
    static QString reservationAssign(const QString& reservationId);            // PATCH
    static QString reservationCancel(const QString& reservationId);            // PATCH
    static QString reservationConfirm(const QString& reservationId);           // PATCH
    static QString reservationDepositRefunded(const QString& reservationId);   // PATCH
    // Methods alternate within the hold group: resend, charge and release are POST, waive and
    // refunded are PATCH. Read the row of each builder instead of copying the method from its
    // neighbour.
    static QString reservationHoldLinkResend(const QString& reservationId);    // POST
    static QString reservationHoldLinkWaive(const QString& reservationId);     // PATCH
    static QString reservationHoldCharge(const QString& reservationId);        // POST
    static QString reservationHoldRefunded(const QString& reservationId);      // PATCH
    static QString reservationHoldRelease(const QString& reservationId);       // POST
    static QString reservationHonor(const QString& reservationId);             // PATCH
    static QString reservationNoShow(const QString& reservationId);            // PATCH
    static QString reservationReject(const QString& reservationId);            // PATCH
    static QString reservationUnassign(const QString& reservationId);          // PATCH

    // Customer web pages and loyalty
    static QString clientsCanSwitchTable(const QString& clientId, const QString& tableId);  // GET
    static QString clientsChangeName(const QString& clientId);                              // PATCH
    static QString clickAndCollectPublicConfig(const QString& restoId);                     // GET
    static QString customerInvoicePdf(const QString& id);                                   // GET
    static QString loyaltyCustomerRewards(const QString& restoId);                          // GET
    static QString loyaltyCustomerTicketDetail(const QString& ticketId);                    // GET
    static QString loyaltyPublicStatus(const QString& restoId);                             // GET
    static QString loyaltyRewardDetail(const QString& rewardId);                            // DELETE, PUT

    // Stock
    static QString inventoryItemBarcodeById(const QString& barcodeId);               // DELETE
    static QString inventoryItemBarcodeReassign(const QString& barcodeId);           // POST
    static QString inventoryItemsByFournisseur(const QString& fournisseurId);        // GET
    static QString inventoryItemsAssocierFournisseur(const QString& fournisseurId);  // POST
    static QString inventoryItemById(const QString& itemId);                         // DELETE, GET, PUT
    // The flag becomes part of the path, so switching an item on and off uses two different paths.
    // C++ converts many types to bool: the literal "false" is a non-null pointer and would arrive
    // as true, so pass a real bool and not text.
    static QString inventoryItemActif(const QString& itemId, bool actif);            // PATCH
    static QString inventoryItemBarcodes(const QString& itemId);                     // GET, POST
    static QString inventoryContainerTypesByItem(const QString& itemId);             // GET
    // Expects the typeId of one container type, while inventoryContainerTypesByItem just above
    // expects the itemId. The names differ by little and both parameters are QString, so check
    // which identifier is at hand.
    static QString inventoryContainerTypeById(const QString& typeId);                // DELETE, PUT
    static QString stockWeeklyConsumptionByItem(const QString& itemId);              // GET
    static QString stockMovementsByItem(const QString& itemId);                      // GET
    static QString stockMovementsByResto(const QString& restoId);                    // GET
    static QString stockMovementsSearchByResto(const QString& restoId);              // GET
    static QString stockMovementsChartByResto(const QString& restoId);               // GET
    static QString stockMovementsStatsByResto(const QString& restoId);               // GET
    static QString stockAlertsByResto(const QString& restoId);                       // GET
    static QString stockInventoryCountsByResto(const QString& restoId);              // GET
    static QString stockInventoryCountById(const QString& countId);                  // DELETE, GET
    // Lines are changed with PATCH and the count is then closed through a different builder,
    // stockInventoryCountValidate, with POST. Both need the countId and not the restoId that lists
    // the counts.
    static QString stockInventoryCountLines(const QString& countId);                 // PATCH
    static QString stockInventoryCountValidate(const QString& countId);              // POST
    static QString receptionsByBonCommande(const QString& bonCommandeId);            // GET
    static QString receptionById(const QString& receptionId);                        // GET
    static QString receptionValiderEntree(const QString& receptionId);               // POST
    static QString documentsStockByAchat(const QString& achatId);                    // GET
    // Looks up by reception, while the two builders below take the documentId. That matters most
    // for documentStockById, which is listed with DELETE: handing it a receptionId compiles.
    static QString documentStockByReception(const QString& receptionId);             // GET
    static QString documentStockById(const QString& documentId);                     // DELETE
    static QString documentStockDownload(const QString& documentId);                 // GET

    // Purchases, suppliers and supplier payments
    static QString achatsByResto(const QString& restoId);                                              // GET
    static QString achatsCountsByResto(const QString& restoId);                                        // GET
    // The supplier narrows the list and cannot be left empty, because an empty segment throws. For
    // purchases of the whole establishment call achatsByResto instead.
    static QString achatsByRestoAndFournisseur(const QString& restoId, const QString& fournisseurId);  // GET
    static QString achatsSearchByResto(const QString& restoId);                                        // GET
    static QString achatById(const QString& achatId);                              // DELETE, GET, PATCH
    static QString achatDoublonDismiss(const QString& achatId);                    // POST
    static QString achatEinvoice(const QString& achatId);                          // GET
    static QString achatValidate(const QString& achatId);                          // POST
    static QString fournisseursByResto(const QString& restoId);                    // GET
    static QString fournisseursByRestoWithStats(const QString& restoId);           // GET
    static QString fournisseurById(const QString& fournisseurId);                  // GET, PUT
    static QString bonsCommandeByFournisseur(const QString& fournisseurId);        // GET
    static QString bonsCommandeByResto(const QString& restoId);                    // GET
    static QString bonCommandeById(const QString& bonCommandeId);                  // DELETE, GET, PUT
    static QString bonCommandeEntreesStock(const QString& bonCommandeId);          // POST
    static QString bonCommandePdf(const QString& bonCommandeId);                   // GET
    static QString bonCommandeReceptionPreview(const QString& bonCommandeId);      // GET
    static QString bonCommandeSendEmail(const QString& bonCommandeId);             // POST
    static QString bonCommandeStatut(const QString& bonCommandeId);                // PATCH
    static QString paiementsFournisseurByResto(const QString& restoId);            // GET
    static QString paiementsFournisseurCapabilities(const QString& restoId);       // GET
    static QString paiementsFournisseurPspSettings(const QString& restoId);        // PATCH
    static QString paiementFournisseurById(const QString& paiementId);             // GET
    // The action builders from here to paiementFournisseurReplanifier stand in alphabetical order,
    // so their position says nothing about the order in which a payment passes through them.
    // Replanifier is sent with PATCH, the others with POST.
    static QString paiementFournisseurAnnuler(const QString& paiementId);          // POST
    static QString paiementFournisseurConfirmer(const QString& paiementId);        // POST
    static QString paiementFournisseurContrePasser(const QString& paiementId);     // POST
    static QString paiementFournisseurExportPain001(const QString& paiementId);    // POST
    // POST is not idempotent in HTTP, so repeating the request after a timeout may carry out the
    // action twice. Read the payment again through paiementFournisseurById before retrying.
    static QString paiementFournisseurPayerMaintenant(const QString& paiementId);  // POST
    static QString paiementFournisseurPspAbandonner(const QString& paiementId);    // POST
    static QString paiementFournisseurPspInitier(const QString& paiementId);       // POST
    static QString paiementFournisseurPspReouvrir(const QString& paiementId);      // POST
    static QString paiementFournisseurReplanifier(const QString& paiementId);      // PATCH
    static QString eInvoiceInboxByResto(const QString& restoId);                   // GET
    static QString eInvoiceInboxCounts(const QString& restoId);                    // GET
    static QString eInvoiceInboxSearch(const QString& restoId);                    // GET
    static QString eInvoiceInboxDetail(const QString& invoiceId);                  // GET
    static QString eInvoiceInboxCreateReception(const QString& invoiceId);         // POST
    static QString eInvoiceInboxIgnore(const QString& invoiceId);                  // POST
    static QString eInvoiceInboxLitige(const QString& invoiceId);                  // POST
    static QString eInvoiceInboxPdf(const QString& invoiceId);                     // GET
    // A preview, yet sent with POST, so it should not be cached or repeated freely like a GET.
    // runAiMatching takes the same invoiceId and the same method; the builder name is the only
    // difference at the call site.
    static QString previewAiMatchingCost(const QString& invoiceId);                // POST
    static QString eInvoiceInboxRapprocher(const QString& invoiceId);              // POST
    static QString eInvoiceInboxRefuse(const QString& invoiceId);                  // POST
    static QString runAiMatching(const QString& invoiceId);                        // POST
    static QString eInvoiceInboxUnignore(const QString& invoiceId);                // POST

    // Accounting, archives and legal documents
    static QString lignesComptesByNumber(int numero);                          // GET
    static QString exercicesComptablesByResto(const QString& restoId);         // GET
    // Reads with GET, while cloturerExercice takes the same restoId and annee and is sent with
    // POST. The names nearly mirror each other, so confirm which one a caller means before
    // editing.
    static QString exerciceCloture(const QString& restoId, int annee);         // GET
    static QString cloturerExercice(const QString& restoId, int annee);        // POST
    static QString journauxComptablesByResto(const QString& restoId);          // GET
    // The account is text here, so "0401" keeps its leading zero. lignesComptesByNumber takes an
    // int: the same text converted to a number reaches the path as 401, and a value above
    // 2147483647 does not fit a 32-bit int.
    static QString etatsComptablesGrandLivre(const QString& compte);           // GET
    static QString comptabilisationARelancer(const QString& id);               // POST
    static QString etatsComptablesJournalEcritures(const QString& journalId);  // GET
    static QString contrePasserEcriture(const QString& ecritureId);            // POST
    static QString ca3For(const QString& declarationId);                       // GET
    // The order is establishment, type, identifier, all three text, so a swap goes unnoticed. Each
    // part is encoded on its own: an entityId "a/b" stays one segment, "a%2Fb", instead of adding
    // a level to the path. None may be empty; jefEventsByResto covers the unfiltered case.
    static QString jefEventsByEntity(const QString& restoId, const QString& entityType,
                                     const QString& entityId);               // GET
    static QString jefEventsByResto(const QString& restoId);                 // GET
    static QString archivesByResto(const QString& restoId);                  // GET
    static QString archivesChaineByResto(const QString& restoId);            // GET
    static QString archiveContentFor(const QString& archiveId);              // GET
    // The result is the path to request, not the download address itself. The same applies to the
    // other builders whose names contain DownloadUrl.
    static QString archiveDownloadUrlFor(const QString& archiveId);          // GET
    static QString archiveVerifyFor(const QString& archiveId);               // POST
    static QString legacyDocumentFor(const QString& documentId);             // DELETE
    static QString legacyDocumentContentFor(const QString& documentId);      // GET
    static QString legacyDocumentDownloadUrlFor(const QString& documentId);  // GET
    static QString attestation286ByRestoLatest(const QString& restoId);      // GET
    static QString attestation286Emit(const QString& restoId);               // POST
    // Needs the attestationId, whereas the two builders above work from the restoId. A caller that
    // knows only the establishment has to obtain the attestation first.
    static QString attestation286Pdf(const QString& attestationId);          // GET

    // Professional customers and sales invoices
    static QString clientsProByResto(const QString& restoId);                                        // GET
    static QString clientsProStatsByResto(const QString& restoId);                                   // GET
    static QString clientsProUpdate(const QString& clientProId);                                     // PATCH
    static QString clientProCompteCourant(const QString& clientProId);                               // GET
    static QString clientProConsommateurs(const QString& clientProId);                               // GET
    static QString clientProFacturerMaintenant(const QString& clientProId);                          // POST
    static QString clientProLignesEncours(const QString& clientProId);                               // GET
    static QString clientProOverview(const QString& clientProId);                                    // GET
    static QString clientProSetStatut(const QString& clientProId);                                   // POST
    static QString facturesB2BByResto(const QString& restoId);                                       // GET
    static QString facturesB2BMarquerPaye(const QString& factureId);                                 // POST
    static QString facturesB2BPaiements(const QString& factureId);                                   // GET
    static QString facturesB2BRegeneratePaymentLink(const QString& factureId);                       // POST
    static QString facturesB2BResendEmail(const QString& factureId);                                 // POST
    // Takes no argument, so there is nothing to encode or reject, and the data for the POST must
    // travel outside the path. avoirsB2BSelection works the same way, while the builders after
    // them need a factureId or an avoirId.
    static QString avoirsB2BMontantLibre();                                                          // POST
    static QString avoirsB2BSelection();                                                             // POST
    static QString avoirsB2BByFacture(const QString& factureId);                                     // GET
    static QString avoirB2BById(const QString& avoirId);                                             // DELETE
    static QString avoirsB2BEmit(const QString& avoirId);                                            // POST
    static QString balanceAgeeByResto(const QString& restoId);                                       // GET
    static QString balanceAgeeByRestoForClient(const QString& restoId, const QString& clientProId);  // GET
    static QString relanceGroupedForClientPro(const QString& clientProId);                           // POST
    static QString relancesConfigForResto(const QString& restoId);       // GET, PUT
    static QString relanceDeactivateFacture(const QString& factureId);   // POST
    static QString relanceHistoryFacture(const QString& factureId);      // GET
    static QString relanceReactivateFacture(const QString& factureId);   // POST
    static QString einvoiceEmissionByFacture(const QString& factureId);  // GET
    static QString einvoiceEmissionByResto(const QString& restoId);      // GET
    static QString einvoiceEmissionEmit(const QString& factureId);       // POST
    // Works on the emissionId, although emitting just above uses the factureId. Keep the two apart
    // when one screen calls both in turn.
    static QString einvoiceEmissionRefresh(const QString& emissionId);   // POST

    // Publisher back office
    static QString adminEditeurAchatById(const QString& achatId);  // DELETE, GET, PATCH
    static QString adminEditeurAchatCorrectionAcquitter(const QString& achatId,
                                                        const QString& correctionId);  // POST
    static QString adminEditeurAchatCorriger(const QString& achatId);                  // POST
    static QString adminEditeurAchatHistoriqueCorrections(const QString& achatId);     // GET
    static QString adminEditeurAchatLigneQualification(const QString& achatId,
                                                       const QString& ligneId);  // PATCH
    static QString adminEditeurAchatPaiements(const QString& achatId);           // POST
    // Deleting names the purchase and the payment, in that order. Creating a payment uses
    // adminEditeurAchatPaiements, which has only the purchase because the payment does not yet
    // have an identifier to put in the path.
    static QString adminEditeurAchatPaiementById(const QString& achatId,
                                                 const QString& paiementId);          // DELETE
    static QString adminEditeurAchatPiece(const QString& achatId);                    // GET, POST
    static QString adminEditeurAchatRecalculerExigibilite(const QString& achatId);    // POST
    static QString adminEditeurAchatValider(const QString& achatId);                  // POST
    static QString adminEditeurDocumentFiscalById(const QString& documentId);         // DELETE
    static QString adminEditeurDocumentFiscalContent(const QString& documentId);      // GET
    static QString adminEditeurDocumentFiscalDownloadUrl(const QString& documentId);  // GET
    // Updates are sent with PATCH here but with PUT on fournisseurById, so request code cannot be
    // shared between the two by exchanging the builder alone.
    static QString adminEditeurFournisseurById(const QString& fournisseurId);         // DELETE, GET, PATCH
    static QString adminEditeurPeriodeTvaById(const QString& periodeId);              // GET, PATCH
    static QString adminEditeurPeriodeTvaCa3(const QString& periodeId);               // GET
    static QString adminEditeurPeriodeTvaCorrectionsEnAttente(const QString& periodeId);  // GET
    // The period actions are listed alphabetically, not in working order: Deposer stands before
    // Preparer and Verrouiller after Rouvrir. Do not derive a sequence of calls from this list.
    static QString adminEditeurPeriodeTvaDeposer(const QString& periodeId);               // POST
    static QString adminEditeurPeriodeTvaEcheanceConfirmer(const QString& periodeId);     // POST
    static QString adminEditeurPeriodeTvaPreparer(const QString& periodeId);              // POST
    static QString adminEditeurPeriodeTvaRouvrir(const QString& periodeId);               // POST
    static QString adminEditeurPeriodeTvaVerrouiller(const QString& periodeId);           // POST
    static QString adminEditeurRegularisationById(const QString& regularisationId);       // DELETE, GET
    static QString adminEditeurVenteManuelleById(const QString& venteId);         // DELETE, GET, PATCH
    static QString adminLeadById(const QString& leadId);                          // DELETE, PATCH
    static QString adminOutboxRetry(const QString& entryId);                      // POST
    static QString adminTeamRequestCancel(const QString& requestId);              // POST
    static QString adminTeamRequestConfirm(const QString& requestId);             // POST
    // The wanted state is not in the signature and must go with the PATCH request, unlike
    // inventoryItemActif, where a bool is part of the path.
    static QString adminTeamUserActive(const QString& userId);                    // PATCH
    static QString chatAdminConversationById(const QString& conversationId);      // GET
    static QString chatAdminConversationMessages(const QString& conversationId);  // GET, POST
    static QString chatAdminConversationRelease(const QString& conversationId);   // POST
    static QString chatAdminConversationTake(const QString& conversationId);      // POST
    // A message is addressed by its own messageId, without its conversation. The conversationId
    // used by the builders above would compile here but name the wrong kind of record in a DELETE.
    static QString chatAdminMessageById(const QString& messageId);                // DELETE
};

}  // namespace tavik
