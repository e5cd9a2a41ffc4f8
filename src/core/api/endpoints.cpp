/*
 * Turns identifiers into the request paths of the server's API. Each method joins fixed segments
 * with its arguments and returns a new string, keeping no state and sending nothing. Text
 * arguments pass through encodePathSegment(), whole numbers through QString::number(), and the one
 * boolean through boolSegment(). The result starts with a slash and is relative to the client's
 * base address, ready for ApiRequest::path. It carries neither the HTTP method nor query
 * parameters, so the caller sets those on the request.
 */
#include "core/api/endpoints.h"

using namespace Qt::StringLiterals;

namespace tavik {

namespace {

// Spells a flag as the lower-case word used inside a path. inventoryItemActif() is its user: item
// "12" with false becomes "/inventory-items/12/actif/false".
QString boolSegment(bool value) {
    return value ? u"true"_s : u"false"_s;
}

}  // namespace

// Staff accounts, terminals and permissions
QString Endpoints::usersByResto(const QString& restoId) {
    // Only the identifier is encoded, never the joined path: the slashes of the literals must stay
    // separators, while a slash inside an identifier must not become one. With "ab/c" the result
    // is "/users/by-resto/ab%2Fc", still three segments.
    return u"/users/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::usersStatsByResto(const QString& restoId) {
    return u"/users/stats/"_s + encodePathSegment(restoId);
}
// The identifier sits directly under "/users/", where the establishment lookups above have a fixed
// word first. Passing an establishment's identifier here still builds a well-formed path, but one
// that addresses a user.
QString Endpoints::userById(const QString& userId) {
    return u"/users/"_s + encodePathSegment(userId);
}
QString Endpoints::userActiveSessions(const QString& userId) {
    return u"/users/"_s + encodePathSegment(userId) + u"/active-sessions"_s;
}
QString Endpoints::userActivity(const QString& userId) {
    return u"/users/"_s + encodePathSegment(userId) + u"/activity"_s;
}
QString Endpoints::userForceLogoutAll(const QString& userId) {
    return u"/users/"_s + encodePathSegment(userId) + u"/force-logout-all"_s;
}
// The password and the PIN have separate paths that differ only in the last segment. Both take the
// same argument, so a mix-up between the two methods compiles and shows only in the address that
// is called.
QString Endpoints::userResetPassword(const QString& userId) {
    return u"/users/"_s + encodePathSegment(userId) + u"/reset-password"_s;
}
QString Endpoints::userResetPin(const QString& userId) {
    return u"/users/"_s + encodePathSegment(userId) + u"/reset-pin"_s;
}
QString Endpoints::devicesStatsByResto(const QString& restoId) {
    return u"/devices/stats/"_s + encodePathSegment(restoId);
}
QString Endpoints::deviceDetail(const QString& deviceId) {
    return u"/devices/"_s + encodePathSegment(deviceId);
}
QString Endpoints::deviceResetSecret(const QString& deviceId) {
    return u"/devices/"_s + encodePathSegment(deviceId) + u"/reset-secret"_s;
}
// The path names the device and not the establishment it belongs to. The segment is spelled with
// hyphens throughout, and it is matched as text by the server, so it must not be adapted to the
// method's spelling.
QString Endpoints::deviceSetMainCashRegister(const QString& deviceId) {
    return u"/devices/"_s + encodePathSegment(deviceId) + u"/set-main-cash-register"_s;
}
// The fixed segment is the plural "users-catalog" although one user's identifier follows it; keep
// the literal as it is when renaming anything around it.
QString Endpoints::permissionsUserCatalogFor(const QString& userId) {
    return u"/permissions/users-catalog/"_s + encodePathSegment(userId);
}
// Addresses the whole set of links of one member. groupeMembreLink() below appends an
// establishment to the same path to reach a single link.
QString Endpoints::groupeMembreLinks(const QString& userId) {
    return u"/groupe/membres/"_s + encodePathSegment(userId) + u"/links"_s;
}
// The member comes first and the establishment second: user "7" and establishment "3" give
// "/groupe/membres/7/links/3". Both parameters are QString, so the compiler accepts them swapped
// and the path would then name another pair.
QString Endpoints::groupeMembreLink(const QString& userId, const QString& restoId) {
    return u"/groupe/membres/"_s + encodePathSegment(userId) + u"/links/"_s + encodePathSegment(restoId);
}

// Establishment settings
QString Endpoints::restosPublic(const QString& restoId) {
    // The "public" segment is what separates this path from restoById(), which takes the same
    // identifier. restosPublicConditions() and restoConditions() differ in the same way, so
    // choosing one of a pair is choosing which route is called.
    return u"/restos/public/"_s + encodePathSegment(restoId);
}
QString Endpoints::restosPublicConditions(const QString& restoId) {
    return u"/restos/public/"_s + encodePathSegment(restoId) + u"/conditions"_s;
}
QString Endpoints::restoById(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId);
}
QString Endpoints::restoConditions(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/conditions"_s;
}
// The draft, the mediator, the publication and the versions hang below "/conditions" as sibling
// segments. They are distinct routes, and none of these methods looks at whether a draft exists
// before naming it.
QString Endpoints::restoConditionsBrouillon(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/conditions/brouillon"_s;
}
QString Endpoints::restoConditionsMediateur(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/conditions/mediateur"_s;
}
QString Endpoints::restoConditionsPublier(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/conditions/publier"_s;
}
QString Endpoints::restoConditionsVersions(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/conditions/versions"_s;
}
// Extends the path of restoConditionsVersions() with one version. The establishment stays in
// front, so establishment "3" and version "5" give "/restos/3/conditions/versions/5"; the version
// alone is not enough to build the address.
QString Endpoints::restoConditionsVersionById(const QString& restoId, const QString& versionId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/conditions/versions/"_s +
           encodePathSegment(versionId);
}
QString Endpoints::restoFermetures(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/fermetures"_s;
}
// Same list-and-item pair as the versions above: without the last segment the path is the one
// restoFermetures() returns for the whole list.
QString Endpoints::restoFermetureById(const QString& restoId, const QString& fermetureId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/fermetures/"_s + encodePathSegment(fermetureId);
}
QString Endpoints::restoIdentite(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/identite"_s;
}
QString Endpoints::restoLegal(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/legal"_s;
}
QString Endpoints::restoOnlineOrdering(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/online-ordering"_s;
}
QString Endpoints::restoPreferences(const QString& restoId) {
    return u"/restos/"_s + encodePathSegment(restoId) + u"/preferences"_s;
}
// The identifier stands between two fixed segments, "operating-hours" and "horaires". Both are
// needed; the first alone with an identifier is a different path.
QString Endpoints::operatingHoursForResto(const QString& restoId) {
    return u"/operating-hours/"_s + encodePathSegment(restoId) + u"/horaires"_s;
}
QString Endpoints::documentBranding(const QString& restoId) {
    return u"/document-branding/"_s + encodePathSegment(restoId);
}
// Goes two segments deeper than documentBranding(): "preview" and then the kind of document.
// Another kind of preview would need its own last segment here.
QString Endpoints::documentBrandingPreviewBonCommande(const QString& restoId) {
    return u"/document-branding/"_s + encodePathSegment(restoId) + u"/preview/bon-commande"_s;
}
QString Endpoints::parametresFiscauxByResto(const QString& restoId) {
    return u"/parametres-fiscaux/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::terminalSettings(const QString& restoId) {
    return u"/terminal/restos/"_s + encodePathSegment(restoId) + u"/settings"_s;
}
// `restoId` is this application's own identifier of the establishment, as in the "/restos/" paths,
// so the Stripe account does not appear in the address. stripeConnectSync() shares the prefix and
// differs in the action.
QString Endpoints::stripeConnectOnboardingLink(const QString& restoId) {
    return u"/stripe/connect/restos/"_s + encodePathSegment(restoId) + u"/onboarding-link"_s;
}
QString Endpoints::stripeConnectSync(const QString& restoId) {
    return u"/stripe/connect/restos/"_s + encodePathSegment(restoId) + u"/sync"_s;
}
// The action comes before the identifier here, unlike the paths that end in a verb. Moving the
// identifier to the usual place would produce another route.
QString Endpoints::eInvoiceConfigPa(const QString& restoId) {
    return u"/einvoice-config/configure-pa/"_s + encodePathSegment(restoId);
}

// Catalogue
QString Endpoints::produitsAllCategoriesWithProducts(const QString& restoId) {
    // The final slash is part of the address. With establishment "3" the path is
    // "/produits/all-categories-with-products/3/", and HTTP treats the same text without that
    // slash as a different address.
    return u"/produits/all-categories-with-products/"_s + encodePathSegment(restoId) + u"/"_s;
}
QString Endpoints::produitAllInformations(const QString& produitId) {
    return u"/produits/all-informations/"_s + encodePathSegment(produitId);
}
// Establishment first, table second: "3" and "12" give
// "/produits/categories-with-products-dispo/3/12". No word separates the two identifiers, so
// nothing in the finished path shows that they were swapped.
QString Endpoints::productsCategoriesByRestoAndTable(const QString& restoId, const QString& tableId) {
    return u"/produits/categories-with-products-dispo/"_s + encodePathSegment(restoId) + u"/"_s +
           encodePathSegment(tableId);
}
QString Endpoints::produitsSectionsWithChoices(const QString& produitId) {
    return u"/produits/sections-with-choices/"_s + encodePathSegment(produitId);
}
QString Endpoints::produitsSetDisponible(const QString& produitId) {
    return u"/produits/set-disponible/"_s + encodePathSegment(produitId);
}
// Nothing in the path says that the product is deleted: "/produits/{id}" only names it, and the
// action depends on the HTTP method the caller puts in the request. menuDelete() and
// commandeDelete() are built alike.
QString Endpoints::produitDelete(const QString& produitId) {
    return u"/produits/"_s + encodePathSegment(produitId);
}
QString Endpoints::menuWithDetails(const QString& menuId) {
    return u"/menus/with-details/"_s + encodePathSegment(menuId);
}
QString Endpoints::menuDelete(const QString& menuId) {
    return u"/menus/"_s + encodePathSegment(menuId);
}
QString Endpoints::categorieById(const QString& categorieId) {
    return u"/categories/"_s + encodePathSegment(categorieId);
}
// The position is not in the path, which names only the category; a new rank has to travel in
// another part of the request.
QString Endpoints::categorieOrder(const QString& categorieId) {
    return u"/categories/"_s + encodePathSegment(categorieId) + u"/order"_s;
}
QString Endpoints::happyHoursByResto(const QString& restoId) {
    return u"/happy-hours/"_s + encodePathSegment(restoId);
}
// "link-tables" and "unlink-tables" stand where happyHourById() puts an identifier. Establishment
// "3" gives "/happy-hours/3/link-tables" here and "/happy-hours/3/9" there, so these two words
// cannot double as happy hour identifiers.
QString Endpoints::happyHoursLinkTables(const QString& restoId) {
    return u"/happy-hours/"_s + encodePathSegment(restoId) + u"/link-tables"_s;
}
QString Endpoints::happyHoursUnlinkTables(const QString& restoId) {
    return u"/happy-hours/"_s + encodePathSegment(restoId) + u"/unlink-tables"_s;
}
// Both identifiers are required and the establishment leads. With the second one dropped, the path
// would be close to that of happyHoursByResto(), which addresses the whole list.
QString Endpoints::happyHourById(const QString& restoId, const QString& happyHourId) {
    return u"/happy-hours/"_s + encodePathSegment(restoId) + u"/"_s + encodePathSegment(happyHourId);
}
QString Endpoints::prepStationsForResto(const QString& restoId) {
    return u"/prep-stations/"_s + encodePathSegment(restoId);
}
// The segment after "/prep-stations/" is the establishment, as in prepStationsForResto(), and the
// station follows it: "3" and "8" give "/prep-stations/3/8".
QString Endpoints::prepStationById(const QString& restoId, const QString& stationId) {
    return u"/prep-stations/"_s + encodePathSegment(restoId) + u"/"_s + encodePathSegment(stationId);
}
// Here the station takes the place that the establishment has in the two methods above: station
// "8" gives "/prep-stations/8/produits". An establishment's identifier would fit the syntax
// equally well, so take care which one is passed.
QString Endpoints::prepStationProduits(const QString& stationId) {
    return u"/prep-stations/"_s + encodePathSegment(stationId) + u"/produits"_s;
}

// Tables, floor plan and QR codes
QString Endpoints::tablesByResto(const QString& restoId) {
    return u"/tables/by-resto/"_s + encodePathSegment(restoId);
}
// Counters have their own route beside tablesByResto(), with the same argument. The distinction is
// made by the segment "comptoirs-by-resto" and not by a query parameter.
QString Endpoints::tablesComptoirsByResto(const QString& restoId) {
    return u"/tables/comptoirs-by-resto/"_s + encodePathSegment(restoId);
}
// "map", "placement" and "stats" come before the establishment's identifier, whereas "live"
// further down follows a table's identifier. The place of the word therefore tells which kind of
// identifier the path holds.
QString Endpoints::tablesMap(const QString& restoId) {
    return u"/tables/map/"_s + encodePathSegment(restoId);
}
QString Endpoints::tablesPlacement(const QString& restoId) {
    return u"/tables/placement/"_s + encodePathSegment(restoId);
}
QString Endpoints::tablesStatsByResto(const QString& restoId) {
    return u"/tables/stats/"_s + encodePathSegment(restoId);
}
QString Endpoints::tablesById(const QString& tableId) {
    return u"/tables/"_s + encodePathSegment(tableId);
}
// Differs from tablesById() by the closing slash alone: table "12" gives "/tables/12/" here and
// "/tables/12" there. Tidying the slash away would make both methods return the same address.
QString Endpoints::tablesUpdate(const QString& tableId) {
    return u"/tables/"_s + encodePathSegment(tableId) + u"/"_s;
}
QString Endpoints::tableLive(const QString& tableId) {
    return u"/tables/"_s + encodePathSegment(tableId) + u"/live"_s;
}
// The identifier is that of a group of linked tables, not of a table. tableLinkMembers() and
// tableLinkMember() go on from this path, first to the group's members and then to one of them.
QString Endpoints::tableLinkGroup(const QString& groupId) {
    return u"/table-links/"_s + encodePathSegment(groupId);
}
QString Endpoints::tableLinkMembers(const QString& groupId) {
    return u"/table-links/"_s + encodePathSegment(groupId) + u"/members"_s;
}
// The group leads and the table follows: group "4" and table "12" give
// "/table-links/4/members/12". The word "members" between them keeps the two identifiers apart.
QString Endpoints::tableLinkMember(const QString& groupId, const QString& tableId) {
    return u"/table-links/"_s + encodePathSegment(groupId) + u"/members/"_s + encodePathSegment(tableId);
}
// `etage` is written as plain decimal digits, independent of the user's locale, and needs no
// encoding. Zero and negative floors pass unchanged: establishment "3" with -1 gives
// "/floor-plans/3/-1". No range is checked here.
QString Endpoints::floorPlan(const QString& restoId, int etage) {
    return u"/floor-plans/"_s + encodePathSegment(restoId) + u"/"_s + QString::number(etage);
}
QString Endpoints::qrCodesByResto(const QString& restoId) {
    return u"/qr-codes/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::qrCodesByTable(const QString& tableId) {
    return u"/qr-codes/by-table/"_s + encodePathSegment(tableId);
}
// The argument is the code's token, while the archive, lost and rotate-token paths take the code's
// identifier. A token is free text as far as this method knows, and the encoding keeps it in a
// single segment whatever separators it contains.
QString Endpoints::qrCodesScan(const QString& token) {
    return u"/qr-codes/scan/"_s + encodePathSegment(token);
}
QString Endpoints::qrCodesStats(const QString& restoId) {
    return u"/qr-codes/stats/"_s + encodePathSegment(restoId);
}
QString Endpoints::qrCodesArchive(const QString& qrCodeId) {
    return u"/qr-codes/"_s + encodePathSegment(qrCodeId) + u"/archive"_s;
}
QString Endpoints::qrCodesLost(const QString& qrCodeId) {
    return u"/qr-codes/"_s + encodePathSegment(qrCodeId) + u"/lost"_s;
}
// Names the QR code by its identifier, not by the token that is to be rotated. The address
// therefore stays the same across rotations, unlike the one from qrCodesScan().
QString Endpoints::qrCodesRotateToken(const QString& qrCodeId) {
    return u"/qr-codes/"_s + encodePathSegment(qrCodeId) + u"/rotate-token"_s;
}

// Orders, service, till and sales records
QString Endpoints::commandeByResto(const QString& restoId) {
    // Orders are reached through plural nouns here, "restos" and "tables", where other resources
    // use "by-resto" and "by-table". An order's own identifier follows "/commandes/" directly, as
    // in commandeDelete().
    return u"/commandes/restos/"_s + encodePathSegment(restoId);
}
QString Endpoints::commandeByTable(const QString& tableId) {
    return u"/commandes/tables/"_s + encodePathSegment(tableId);
}
// Extends commandeByTable() with "/last" to ask for one order instead of the table's orders. The
// argument is still the table.
QString Endpoints::commandesTableLast(const QString& tableId) {
    return u"/commandes/tables/"_s + encodePathSegment(tableId) + u"/last"_s;
}
QString Endpoints::commandeDelete(const QString& commandeId) {
    return u"/commandes/"_s + encodePathSegment(commandeId);
}
// Only the order being moved is in the path. The destination table has no place in it and must be
// sent in another part of the request.
QString Endpoints::commandeTransfertTable(const QString& commandeId) {
    return u"/commandes/"_s + encodePathSegment(commandeId) + u"/transferer-table"_s;
}
// First of a family of recap paths that share one shape, "/contenir/{table}/recap/{state}". The
// identifier is the table's in each of them, and only the last segment selects the state, so table
// "12" gives "/contenir/12/recap/servi" from contenirRecapServi().
QString Endpoints::contenirRecapAnnuleRembourse(const QString& tableId) {
    return u"/contenir/"_s + encodePathSegment(tableId) + u"/recap/annule-rembourse"_s;
}
QString Endpoints::contenirRecapDemande(const QString& tableId) {
    return u"/contenir/"_s + encodePathSegment(tableId) + u"/recap/demande"_s;
}
QString Endpoints::contenirRecapEnPreparation(const QString& tableId) {
    return u"/contenir/"_s + encodePathSegment(tableId) + u"/recap/en-preparation"_s;
}
// "paiement" and "paye" are two different recaps with nearly the same name. Check the last segment
// rather than the method's name when a screen shows the wrong lines.
QString Endpoints::contenirRecapPaiement(const QString& tableId) {
    return u"/contenir/"_s + encodePathSegment(tableId) + u"/recap/paiement"_s;
}
QString Endpoints::contenirRecapPaye(const QString& tableId) {
    return u"/contenir/"_s + encodePathSegment(tableId) + u"/recap/paye"_s;
}
QString Endpoints::contenirRecapPretAServir(const QString& tableId) {
    return u"/contenir/"_s + encodePathSegment(tableId) + u"/recap/pret-a-servir"_s;
}
QString Endpoints::contenirRecapServi(const QString& tableId) {
    return u"/contenir/"_s + encodePathSegment(tableId) + u"/recap/servi"_s;
}
// Accept, forward and refuse are three answers to the same cancel request, and the request's
// identifier is the sole argument. The path does not name the order or the table concerned.
QString Endpoints::cancelRequestAccept(const QString& requestId) {
    return u"/cancel-requests/"_s + encodePathSegment(requestId) + u"/accept"_s;
}
QString Endpoints::cancelRequestForward(const QString& requestId) {
    return u"/cancel-requests/"_s + encodePathSegment(requestId) + u"/forward"_s;
}
QString Endpoints::cancelRequestRefuse(const QString& requestId) {
    return u"/cancel-requests/"_s + encodePathSegment(requestId) + u"/refuse"_s;
}
// This cancels a service request, under "/service-requests/". It is unrelated in address to the
// "/cancel-requests/" routes above, where the cancellation is itself the object: compare
// "/service-requests/5/cancel" with "/cancel-requests/5/accept".
QString Endpoints::serviceRequestCancel(const QString& requestId) {
    return u"/service-requests/"_s + encodePathSegment(requestId) + u"/cancel"_s;
}
QString Endpoints::serviceRequestHandle(const QString& requestId) {
    return u"/service-requests/"_s + encodePathSegment(requestId) + u"/handle"_s;
}
QString Endpoints::commandeOpenRequestAccept(const QString& requestId) {
    return u"/commande-open-requests/"_s + encodePathSegment(requestId) + u"/accept"_s;
}
QString Endpoints::commandeOpenRequestRefuse(const QString& requestId) {
    return u"/commande-open-requests/"_s + encodePathSegment(requestId) + u"/refuse"_s;
}
// Uses the same identifier as the accept and refuse paths, so whoever holds the request's
// identifier can build the status address without further data.
QString Endpoints::commandeOpenRequestStatus(const QString& requestId) {
    return u"/commande-open-requests/"_s + encodePathSegment(requestId) + u"/status"_s;
}
// A payment session and a till session are both called `sessionId` in this class, yet they live
// under different prefixes, "/payment-sessions/" and "/caisse/sessions/". The type is QString for
// both, so the compiler does not tell them apart.
QString Endpoints::paymentSessionCancel(const QString& sessionId) {
    return u"/payment-sessions/"_s + encodePathSegment(sessionId) + u"/cancel"_s;
}
QString Endpoints::caisseCashPendingByResto(const QString& restoId) {
    return u"/caisse/cash-pending/by-resto/"_s + encodePathSegment(restoId);
}
// "historique/by-resto" is nested under "/caisse/sessions/", where caisseSessionDetail() puts a
// session. The extra segments keep the two apart: "/caisse/sessions/historique/by-resto/3" against
// "/caisse/sessions/3".
QString Endpoints::caisseSessionsHistoriqueByResto(const QString& restoId) {
    return u"/caisse/sessions/historique/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::caisseSessionDetail(const QString& sessionId) {
    return u"/caisse/sessions/"_s + encodePathSegment(sessionId);
}
QString Endpoints::caisseSessionDropCash(const QString& sessionId) {
    return u"/caisse/sessions/"_s + encodePathSegment(sessionId) + u"/drop-cash"_s;
}
// Names the session to close and nothing more. Counted amounts or remarks cannot be read from this
// path and belong in the request that uses it.
QString Endpoints::caisseSessionFermer(const QString& sessionId) {
    return u"/caisse/sessions/"_s + encodePathSegment(sessionId) + u"/fermer"_s;
}
QString Endpoints::ticketZByResto(const QString& restoId) {
    return u"/ticket-z/by-resto/"_s + encodePathSegment(restoId);
}
// The identifier is that of a till session, not of a Z ticket. Once the ticket has its own
// identifier, ticketZById() is the path that names it.
QString Endpoints::ticketZFromSession(const QString& sessionId) {
    return u"/ticket-z/from-session/"_s + encodePathSegment(sessionId);
}
// "sans-z" has two routes, one for payments and one for sessions. Both are keyed by establishment
// and come before "by-resto", so the order of the segments differs from "/ticket-z/by-resto/".
QString Endpoints::ticketZPaiementsSansZByResto(const QString& restoId) {
    return u"/ticket-z/paiements-sans-z/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::ticketZSessionsSansZByResto(const QString& restoId) {
    return u"/ticket-z/sessions-sans-z/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::ticketZById(const QString& ticketZId) {
    return u"/ticket-z/"_s + encodePathSegment(ticketZId);
}
// The closing slash belongs to this address: ticket "41" gives "/ticket-addition/41/".
// ticketAdditionPdf() goes on from the same point with "pdf" and ends without a slash.
QString Endpoints::ticketAdditionDetail(const QString& ticketId) {
    return u"/ticket-addition/"_s + encodePathSegment(ticketId) + u"/"_s;
}
QString Endpoints::ticketAdditionPdf(const QString& ticketId) {
    return u"/ticket-addition/"_s + encodePathSegment(ticketId) + u"/pdf"_s;
}
QString Endpoints::remisesByCommande(const QString& commandeId) {
    return u"/remises/by-commande/"_s + encodePathSegment(commandeId);
}
// Extends the "by-resto" path with "search". The search terms are not arguments of this method;
// they can go into ApiRequest::query, where the client percent-encodes keys and values.
QString Endpoints::remisesSearchByResto(const QString& restoId) {
    return u"/remises/by-resto/"_s + encodePathSegment(restoId) + u"/search"_s;
}
QString Endpoints::remiseById(const QString& remiseId) {
    return u"/remises/"_s + encodePathSegment(remiseId);
}
QString Endpoints::remboursementsSearchByResto(const QString& restoId) {
    return u"/remboursements/by-resto/"_s + encodePathSegment(restoId) + u"/search"_s;
}
// "pdf" precedes the identifier here, whereas ticketAdditionPdf() has it last. The two are not
// interchangeable patterns, so copy the literal of the resource concerned.
QString Endpoints::facturesVentePdf(const QString& factureId) {
    return u"/factures-vente/pdf/"_s + encodePathSegment(factureId);
}
// The dates of the period are not in the path, which holds the establishment and the kind of
// dashboard. They have to be given with the request, as for "timeseries" below.
QString Endpoints::dashboardPeriod(const QString& restoId) {
    return u"/dashboard/"_s + encodePathSegment(restoId) + u"/period"_s;
}
QString Endpoints::dashboardRealtime(const QString& restoId) {
    return u"/dashboard/"_s + encodePathSegment(restoId) + u"/realtime"_s;
}
QString Endpoints::dashboardTimeseries(const QString& restoId) {
    return u"/dashboard/"_s + encodePathSegment(restoId) + u"/timeseries"_s;
}
// Year and month are written without padding: 2025 and 3 give "/pourboires/reversements/2025/3",
// not "/2025/03". The month is neither shifted nor checked, so the caller passes it exactly as it
// should appear. Both are int, which means a swapped pair compiles.
QString Endpoints::pourboiresReversementPeriode(int annee, int mois) {
    return u"/pourboires/reversements/"_s + QString::number(annee) + u"/"_s + QString::number(mois);
}
// Adds "/etat" to the period's path, and pourboiresEtatMensuelExport() adds "/etat/export". The
// year and month must be formatted alike in the three methods for them to address the same period.
QString Endpoints::pourboiresEtatMensuel(int annee, int mois) {
    return u"/pourboires/reversements/"_s + QString::number(annee) + u"/"_s + QString::number(mois) +
           u"/etat"_s;
}
QString Endpoints::pourboiresEtatMensuelExport(int annee, int mois) {
    return u"/pourboires/reversements/"_s + QString::number(annee) + u"/"_s + QString::number(mois) +
           u"/etat/export"_s;
}
// A payout's identifier stands where the period methods have the year: payout "41" gives
// "/pourboires/reversements/41/annuler". The last word is what tells it from
// "/pourboires/reversements/2025/3".
QString Endpoints::pourboiresAnnulerReversement(const QString& reversementId) {
    return u"/pourboires/reversements/"_s + encodePathSegment(reversementId) + u"/annuler"_s;
}

// Reservations
QString Endpoints::reservationsCombinationById(const QString& combinationId) {
    return u"/reservations/combinations/"_s + encodePathSegment(combinationId);
}
// The guest side is keyed by the link's token and not by the reservation's identifier. The two are
// different texts, and reservationHoldLinkResend() is the path that takes the identifier.
QString Endpoints::reservationsPublicHoldLink(const QString& token) {
    return u"/reservations/public/hold-links/"_s + encodePathSegment(token);
}
QString Endpoints::reservationsPublicHoldLinkConsent(const QString& token) {
    return u"/reservations/public/hold-links/"_s + encodePathSegment(token) + u"/consent"_s;
}
// The fixed segment is "restaurants" here, not "restos" as in the settings paths, though the
// argument is the same establishment identifier. The loyalty and click-and-collect paths with an
// establishment use the same word.
QString Endpoints::reservationsPublicRestoDetail(const QString& restoId) {
    return u"/reservations/public/restaurants/"_s + encodePathSegment(restoId);
}
QString Endpoints::reservationsPublicRestoSlots(const QString& restoId) {
    return u"/reservations/public/restaurants/"_s + encodePathSegment(restoId) + u"/slots"_s;
}
// Carries "public" between "/reservations/" and the identifier, which separates it from
// reservationCancel(). Reservation "88" gives "/reservations/public/88/cancel" here and
// "/reservations/88/cancel" there.
QString Endpoints::reservationsPublicCancel(const QString& reservationId) {
    return u"/reservations/public/"_s + encodePathSegment(reservationId) + u"/cancel"_s;
}
QString Endpoints::reservationsPublicCardHold(const QString& reservationId) {
    return u"/reservations/public/"_s + encodePathSegment(reservationId) + u"/card-hold"_s;
}
QString Endpoints::reservationsPublicStatus(const QString& reservationId) {
    return u"/reservations/public/"_s + encodePathSegment(reservationId) + u"/status"_s;
}
// The argument is a table, and the "tables" segment says so. Without that segment the identifier
// would be read as a reservation's, as in reservationById().
QString Endpoints::reservationsTableUpcoming(const QString& tableId) {
    return u"/reservations/tables/"_s + encodePathSegment(tableId) + u"/upcoming"_s;
}
QString Endpoints::reservationById(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId);
}
QString Endpoints::reservationArrived(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/arrived"_s;
}
// The path holds the reservation alone. Which table it is assigned to cannot be read from it, so
// that choice must travel with the request; reservationUnassign() is the opposite route and is
// built from the same argument.
QString Endpoints::reservationAssign(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/assign"_s;
}
QString Endpoints::reservationCancel(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/cancel"_s;
}
QString Endpoints::reservationConfirm(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/confirm"_s;
}
// A deposit and a hold each have a "refunded" route: "/deposit/refunded" here and "/hold/refunded"
// in reservationHoldRefunded(). They end in the same word, so it is the segment before it that
// decides what is marked as refunded.
QString Endpoints::reservationDepositRefunded(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/deposit/refunded"_s;
}
// The resend has no verb in its path, which simply names the reservation's hold link.
// reservationHoldLinkWaive() appends "waive" to the same path, so leaving off that suffix turns
// one action into the other's address.
QString Endpoints::reservationHoldLinkResend(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/hold-link"_s;
}
QString Endpoints::reservationHoldLinkWaive(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/hold-link/waive"_s;
}
// "hold" and "hold-link" are separate segments: the first covers charge, refund and release, the
// second the link itself. No amount appears in the path, only the reservation.
QString Endpoints::reservationHoldCharge(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/hold/charge"_s;
}
QString Endpoints::reservationHoldRefunded(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/hold/refunded"_s;
}
QString Endpoints::reservationHoldRelease(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/hold/release"_s;
}
// "honor" and "no-show" record opposite outcomes of one reservation, with "arrived" as a third
// route. This class keeps no state, so nothing here stops a caller from building two of them for
// the same reservation.
QString Endpoints::reservationHonor(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/honor"_s;
}
QString Endpoints::reservationNoShow(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/no-show"_s;
}
QString Endpoints::reservationReject(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/reject"_s;
}
QString Endpoints::reservationUnassign(const QString& reservationId) {
    return u"/reservations/"_s + encodePathSegment(reservationId) + u"/unassign"_s;
}

// Customer web pages and loyalty
QString Endpoints::clientsCanSwitchTable(const QString& clientId, const QString& tableId) {
    // The customer comes first and the target table last: "6" and "12" give
    // "/clients/6/can-switch-table/12". The fixed words between them make a swapped pair hard to
    // see, because the path keeps the same shape.
    return u"/clients/"_s + encodePathSegment(clientId) + u"/can-switch-table/"_s +
           encodePathSegment(tableId);
}
QString Endpoints::clientsChangeName(const QString& clientId) {
    return u"/clients/"_s + encodePathSegment(clientId) + u"/name"_s;
}
QString Endpoints::clickAndCollectPublicConfig(const QString& restoId) {
    return u"/click-and-collect/public/restaurants/"_s + encodePathSegment(restoId) + u"/config"_s;
}
// The name of the parameter says only `id`; the path places it after "invoice/pdf", below
// "/customer-payment/". facturesVentePdf() builds an address under another prefix, so an
// identifier for one is not shown to fit the other.
QString Endpoints::customerInvoicePdf(const QString& id) {
    return u"/customer-payment/invoice/pdf/"_s + encodePathSegment(id);
}
// "customer", "public" and "rewards" open three separate branches under "/loyalty/". Two of them
// take an establishment here, so "/loyalty/customer/restaurants/3/rewards" and
// "/loyalty/public/restaurants/3/status" differ in more than the last word.
QString Endpoints::loyaltyCustomerRewards(const QString& restoId) {
    return u"/loyalty/customer/restaurants/"_s + encodePathSegment(restoId) + u"/rewards"_s;
}
QString Endpoints::loyaltyCustomerTicketDetail(const QString& ticketId) {
    return u"/loyalty/customer/tickets/"_s + encodePathSegment(ticketId);
}
QString Endpoints::loyaltyPublicStatus(const QString& restoId) {
    return u"/loyalty/public/restaurants/"_s + encodePathSegment(restoId) + u"/status"_s;
}
// The reward is addressed directly by its own identifier, without the establishment that
// loyaltyCustomerRewards() needs for its list.
QString Endpoints::loyaltyRewardDetail(const QString& rewardId) {
    return u"/loyalty/rewards/"_s + encodePathSegment(rewardId);
}

// Stock
QString Endpoints::inventoryItemBarcodeById(const QString& barcodeId) {
    // The word order tells what the identifier is: "/inventory-items/barcodes/7" names barcode 7,
    // while inventoryItemBarcodes() gives "/inventory-items/7/barcodes" for the barcodes of item
    // 7.
    return u"/inventory-items/barcodes/"_s + encodePathSegment(barcodeId);
}
// Only the barcode is in the path. The item that receives it is not, so the request has to say
// which one it is.
QString Endpoints::inventoryItemBarcodeReassign(const QString& barcodeId) {
    return u"/inventory-items/barcodes/"_s + encodePathSegment(barcodeId) + u"/reassign"_s;
}
QString Endpoints::inventoryItemsByFournisseur(const QString& fournisseurId) {
    return u"/inventory-items/by-fournisseur/"_s + encodePathSegment(fournisseurId);
}
// Extends inventoryItemsByFournisseur() with "associer". The supplier is in the path; the items to
// attach to it are not.
QString Endpoints::inventoryItemsAssocierFournisseur(const QString& fournisseurId) {
    return u"/inventory-items/by-fournisseur/"_s + encodePathSegment(fournisseurId) + u"/associer"_s;
}
QString Endpoints::inventoryItemById(const QString& itemId) {
    return u"/inventory-items/"_s + encodePathSegment(itemId);
}
// The new state is part of the path, not of the body: true gives ".../actif/true" and false
// ".../actif/false". The path thus says which state is wanted rather than asking for a toggle.
QString Endpoints::inventoryItemActif(const QString& itemId, bool actif) {
    return u"/inventory-items/"_s + encodePathSegment(itemId) + u"/actif/"_s + boolSegment(actif);
}
QString Endpoints::inventoryItemBarcodes(const QString& itemId) {
    return u"/inventory-items/"_s + encodePathSegment(itemId) + u"/barcodes"_s;
}
// Takes an item, whereas inventoryContainerTypeById() takes a container type. The "by-item"
// segment is what tells the two apart.
QString Endpoints::inventoryContainerTypesByItem(const QString& itemId) {
    return u"/inventory-container-types/by-item/"_s + encodePathSegment(itemId);
}
QString Endpoints::inventoryContainerTypeById(const QString& typeId) {
    return u"/inventory-container-types/"_s + encodePathSegment(typeId);
}
// The item comes last, after two fixed segments for the chart. The week or the date range is not
// part of the path.
QString Endpoints::stockWeeklyConsumptionByItem(const QString& itemId) {
    return u"/stock-movements/bar-chart/weekly-consumption/"_s + encodePathSegment(itemId);
}
QString Endpoints::stockMovementsByItem(const QString& itemId) {
    return u"/stock-movements/by-item/"_s + encodePathSegment(itemId);
}
QString Endpoints::stockMovementsByResto(const QString& restoId) {
    return u"/stock-movements/by-resto/"_s + encodePathSegment(restoId);
}
// The plain, search, chart and stats routes are all keyed by establishment, but "search" follows
// the identifier while "chart" and "stats" come before "by-resto". A shared helper would have to
// respect both orders.
QString Endpoints::stockMovementsSearchByResto(const QString& restoId) {
    return u"/stock-movements/by-resto/"_s + encodePathSegment(restoId) + u"/search"_s;
}
QString Endpoints::stockMovementsChartByResto(const QString& restoId) {
    return u"/stock-movements/chart/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::stockMovementsStatsByResto(const QString& restoId) {
    return u"/stock-movements/stats/by-resto/"_s + encodePathSegment(restoId);
}
// The method speaks of alerts by establishment, while the route's segment is "low-stock".
// Establishment "3" gives "/stock-alerts/low-stock/3".
QString Endpoints::stockAlertsByResto(const QString& restoId) {
    return u"/stock-alerts/low-stock/"_s + encodePathSegment(restoId);
}
QString Endpoints::stockInventoryCountsByResto(const QString& restoId) {
    return u"/stock-inventory-counts/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::stockInventoryCountById(const QString& countId) {
    return u"/stock-inventory-counts/"_s + encodePathSegment(countId);
}
// From here on the path is keyed by the count and no longer by the establishment. Its lines and
// its validation are siblings, and validating does not carry the lines in the address.
QString Endpoints::stockInventoryCountLines(const QString& countId) {
    return u"/stock-inventory-counts/"_s + encodePathSegment(countId) + u"/lines"_s;
}
QString Endpoints::stockInventoryCountValidate(const QString& countId) {
    return u"/stock-inventory-counts/"_s + encodePathSegment(countId) + u"/validate"_s;
}
// Starts from the purchase order and leads to its receptions; receptionById() starts from one
// reception. The two identifiers are of different objects although both end a "/receptions/" path.
QString Endpoints::receptionsByBonCommande(const QString& bonCommandeId) {
    return u"/receptions/by-bon-commande/"_s + encodePathSegment(bonCommandeId);
}
QString Endpoints::receptionById(const QString& receptionId) {
    return u"/receptions/"_s + encodePathSegment(receptionId);
}
// Acts on a reception that already has an identifier. bonCommandeEntreesStock() also concerns
// stock entries, but its argument is the purchase order.
QString Endpoints::receptionValiderEntree(const QString& receptionId) {
    return u"/receptions/"_s + encodePathSegment(receptionId) + u"/valider-entree"_s;
}
// The prefix is "documents-stock" in all four of these methods. "by-achat" and "by-reception"
// reach documents through the object they belong to, and the two methods after them take the
// document's own identifier.
QString Endpoints::documentsStockByAchat(const QString& achatId) {
    return u"/documents-stock/by-achat/"_s + encodePathSegment(achatId);
}
QString Endpoints::documentStockByReception(const QString& receptionId) {
    return u"/documents-stock/by-reception/"_s + encodePathSegment(receptionId);
}
QString Endpoints::documentStockById(const QString& documentId) {
    return u"/documents-stock/"_s + encodePathSegment(documentId);
}
// For a file, the caller can pair this path with ResponseType::bytes, which hands the body back
// untouched; the default, json, would try to decode it.
QString Endpoints::documentStockDownload(const QString& documentId) {
    return u"/documents-stock/"_s + encodePathSegment(documentId) + u"/download"_s;
}

// Purchases, suppliers and supplier payments
QString Endpoints::achatsByResto(const QString& restoId) {
    return u"/achats/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::achatsCountsByResto(const QString& restoId) {
    return u"/achats/by-resto/"_s + encodePathSegment(restoId) + u"/counts"_s;
}
// Narrows the list of achatsByResto() to one supplier: establishment "3" and supplier "8" give
// "/achats/by-resto/3/fournisseur/8". The supplier alone is not enough for this route.
QString Endpoints::achatsByRestoAndFournisseur(const QString& restoId, const QString& fournisseurId) {
    return u"/achats/by-resto/"_s + encodePathSegment(restoId) + u"/fournisseur/"_s +
           encodePathSegment(fournisseurId);
}
QString Endpoints::achatsSearchByResto(const QString& restoId) {
    return u"/achats/by-resto/"_s + encodePathSegment(restoId) + u"/search"_s;
}
QString Endpoints::achatById(const QString& achatId) {
    return u"/achats/"_s + encodePathSegment(achatId);
}
// Two segments follow the purchase, "doublon" and then "dismiss": the action bears on the
// duplicate warning and not on the purchase itself. Shortening it to one segment would change the
// address.
QString Endpoints::achatDoublonDismiss(const QString& achatId) {
    return u"/achats/"_s + encodePathSegment(achatId) + u"/doublon/dismiss"_s;
}
QString Endpoints::achatEinvoice(const QString& achatId) {
    return u"/achats/"_s + encodePathSegment(achatId) + u"/einvoice"_s;
}
QString Endpoints::achatValidate(const QString& achatId) {
    return u"/achats/"_s + encodePathSegment(achatId) + u"/validate"_s;
}
QString Endpoints::fournisseursByResto(const QString& restoId) {
    return u"/fournisseurs/by-resto/"_s + encodePathSegment(restoId);
}
// A sibling of the plain supplier list and not an option on it: the figures are requested by
// another path instead of a query parameter.
QString Endpoints::fournisseursByRestoWithStats(const QString& restoId) {
    return u"/fournisseurs/by-resto/"_s + encodePathSegment(restoId) + u"/with-stats"_s;
}
QString Endpoints::fournisseurById(const QString& fournisseurId) {
    return u"/fournisseurs/"_s + encodePathSegment(fournisseurId);
}
// The same long prefix, "/bons-commande-fournisseur/", is followed by a supplier, an establishment
// or an order. The "by-" word marks the first two; without it, the identifier is the order's.
QString Endpoints::bonsCommandeByFournisseur(const QString& fournisseurId) {
    return u"/bons-commande-fournisseur/by-fournisseur/"_s + encodePathSegment(fournisseurId);
}
QString Endpoints::bonsCommandeByResto(const QString& restoId) {
    return u"/bons-commande-fournisseur/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::bonCommandeById(const QString& bonCommandeId) {
    return u"/bons-commande-fournisseur/"_s + encodePathSegment(bonCommandeId);
}
QString Endpoints::bonCommandeEntreesStock(const QString& bonCommandeId) {
    return u"/bons-commande-fournisseur/"_s + encodePathSegment(bonCommandeId) + u"/entrees-stock"_s;
}
QString Endpoints::bonCommandePdf(const QString& bonCommandeId) {
    return u"/bons-commande-fournisseur/"_s + encodePathSegment(bonCommandeId) + u"/pdf"_s;
}
QString Endpoints::bonCommandeReceptionPreview(const QString& bonCommandeId) {
    return u"/bons-commande-fournisseur/"_s + encodePathSegment(bonCommandeId) + u"/reception-preview"_s;
}
QString Endpoints::bonCommandeSendEmail(const QString& bonCommandeId) {
    return u"/bons-commande-fournisseur/"_s + encodePathSegment(bonCommandeId) + u"/send-email"_s;
}
// Names the order whose status is concerned; the status value itself is not in the path. Compare
// inventoryItemActif(), which does put the value there.
QString Endpoints::bonCommandeStatut(const QString& bonCommandeId) {
    return u"/bons-commande-fournisseur/"_s + encodePathSegment(bonCommandeId) + u"/statut"_s;
}
QString Endpoints::paiementsFournisseurByResto(const QString& restoId) {
    return u"/paiements-fournisseur/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::paiementsFournisseurCapabilities(const QString& restoId) {
    return u"/paiements-fournisseur/capabilities/"_s + encodePathSegment(restoId);
}
// "psp/settings" comes before an establishment's identifier. In the later methods "psp" follows a
// payment's identifier, so the same word introduces two different kinds of route.
QString Endpoints::paiementsFournisseurPspSettings(const QString& restoId) {
    return u"/paiements-fournisseur/psp/settings/"_s + encodePathSegment(restoId);
}
QString Endpoints::paiementFournisseurById(const QString& paiementId) {
    return u"/paiements-fournisseur/"_s + encodePathSegment(paiementId);
}
QString Endpoints::paiementFournisseurAnnuler(const QString& paiementId) {
    return u"/paiements-fournisseur/"_s + encodePathSegment(paiementId) + u"/annuler"_s;
}
QString Endpoints::paiementFournisseurConfirmer(const QString& paiementId) {
    return u"/paiements-fournisseur/"_s + encodePathSegment(paiementId) + u"/confirmer"_s;
}
// Cancelling, with paiementFournisseurAnnuler(), and reversing are separate routes on the same
// payment. Which of them applies depends on the payment's state, and this class does not know that
// state.
QString Endpoints::paiementFournisseurContrePasser(const QString& paiementId) {
    return u"/paiements-fournisseur/"_s + encodePathSegment(paiementId) + u"/contre-passer"_s;
}
QString Endpoints::paiementFournisseurExportPain001(const QString& paiementId) {
    return u"/paiements-fournisseur/"_s + encodePathSegment(paiementId) + u"/export-pain001"_s;
}
// Immediate payment and rescheduling are both keyed by payment alone. The new date for
// paiementFournisseurReplanifier() is not an argument, so it must be sent with the request.
QString Endpoints::paiementFournisseurPayerMaintenant(const QString& paiementId) {
    return u"/paiements-fournisseur/"_s + encodePathSegment(paiementId) + u"/payer-maintenant"_s;
}
QString Endpoints::paiementFournisseurPspAbandonner(const QString& paiementId) {
    return u"/paiements-fournisseur/"_s + encodePathSegment(paiementId) + u"/psp/abandonner"_s;
}
// Starting, abandoning and reopening form one group below "/psp/" on a given payment: payment "15"
// gives "/paiements-fournisseur/15/psp/initier". Dropping "psp" would leave a path outside that
// group.
QString Endpoints::paiementFournisseurPspInitier(const QString& paiementId) {
    return u"/paiements-fournisseur/"_s + encodePathSegment(paiementId) + u"/psp/initier"_s;
}
QString Endpoints::paiementFournisseurPspReouvrir(const QString& paiementId) {
    return u"/paiements-fournisseur/"_s + encodePathSegment(paiementId) + u"/psp/reouvrir"_s;
}
QString Endpoints::paiementFournisseurReplanifier(const QString& paiementId) {
    return u"/paiements-fournisseur/"_s + encodePathSegment(paiementId) + u"/replanifier"_s;
}
// "inbox" really occurs twice, in "/einvoice-inbox/inbox/". The first is part of the prefix and
// the second a segment of its own, so removing the apparent repetition breaks the address.
QString Endpoints::eInvoiceInboxByResto(const QString& restoId) {
    return u"/einvoice-inbox/inbox/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::eInvoiceInboxCounts(const QString& restoId) {
    return u"/einvoice-inbox/inbox/by-resto/"_s + encodePathSegment(restoId) + u"/counts"_s;
}
QString Endpoints::eInvoiceInboxSearch(const QString& restoId) {
    return u"/einvoice-inbox/inbox/by-resto/"_s + encodePathSegment(restoId) + u"/search"_s;
}
// Without "by-resto", the identifier after "/inbox/" is an invoice's. The actions that follow
// append one word to this path, as in "/einvoice-inbox/inbox/21/ignore" for invoice "21".
QString Endpoints::eInvoiceInboxDetail(const QString& invoiceId) {
    return u"/einvoice-inbox/inbox/"_s + encodePathSegment(invoiceId);
}
QString Endpoints::eInvoiceInboxCreateReception(const QString& invoiceId) {
    return u"/einvoice-inbox/inbox/"_s + encodePathSegment(invoiceId) + u"/create-reception"_s;
}
QString Endpoints::eInvoiceInboxIgnore(const QString& invoiceId) {
    return u"/einvoice-inbox/inbox/"_s + encodePathSegment(invoiceId) + u"/ignore"_s;
}
QString Endpoints::eInvoiceInboxLitige(const QString& invoiceId) {
    return u"/einvoice-inbox/inbox/"_s + encodePathSegment(invoiceId) + u"/litige"_s;
}
QString Endpoints::eInvoiceInboxPdf(const QString& invoiceId) {
    return u"/einvoice-inbox/inbox/"_s + encodePathSegment(invoiceId) + u"/pdf"_s;
}
// The cost preview has its own path, separate from runAiMatching(), which takes the same invoice.
// Both belong to the inbox group although their names lack its usual beginning.
QString Endpoints::previewAiMatchingCost(const QString& invoiceId) {
    return u"/einvoice-inbox/inbox/"_s + encodePathSegment(invoiceId) + u"/preview-ai-matching-cost"_s;
}
QString Endpoints::eInvoiceInboxRapprocher(const QString& invoiceId) {
    return u"/einvoice-inbox/inbox/"_s + encodePathSegment(invoiceId) + u"/rapprocher"_s;
}
QString Endpoints::eInvoiceInboxRefuse(const QString& invoiceId) {
    return u"/einvoice-inbox/inbox/"_s + encodePathSegment(invoiceId) + u"/refuse"_s;
}
QString Endpoints::runAiMatching(const QString& invoiceId) {
    return u"/einvoice-inbox/inbox/"_s + encodePathSegment(invoiceId) + u"/run-ai-matching"_s;
}
// The reverse of eInvoiceInboxIgnore(), with the same argument and a different last word. Two
// paths are used instead of a flag in the body.
QString Endpoints::eInvoiceInboxUnignore(const QString& invoiceId) {
    return u"/einvoice-inbox/inbox/"_s + encodePathSegment(invoiceId) + u"/unignore"_s;
}

// Accounting, archives and legal documents
QString Endpoints::lignesComptesByNumber(int numero) {
    // The account number is an int, so it is written without leading zeros, and 512 gives
    // "/ligne-comptes/512/". The closing slash is part of the address, and the prefix has "ligne"
    // in the singular, unlike the method's name.
    return u"/ligne-comptes/"_s + QString::number(numero) + u"/"_s;
}
QString Endpoints::exercicesComptablesByResto(const QString& restoId) {
    return u"/exercices-comptables/by-resto/"_s + encodePathSegment(restoId);
}
// Builds on exercicesComptablesByResto(), so a change to that prefix carries over here and to
// cloturerExercice(). Establishment "3" and year 2024 give
// "/exercices-comptables/by-resto/3/2024/cloture". The identifier is already encoded by the inner
// call and must not be encoded again.
QString Endpoints::exerciceCloture(const QString& restoId, int annee) {
    return exercicesComptablesByResto(restoId) + u'/' + QString::number(annee) + u"/cloture"_s;
}
// One letter separates this path from the one above: "cloturer" is the action and "cloture" the
// noun. A slip between them still compiles and still yields a plausible address.
QString Endpoints::cloturerExercice(const QString& restoId, int annee) {
    return exercicesComptablesByResto(restoId) + u'/' + QString::number(annee) + u"/cloturer"_s;
}
QString Endpoints::journauxComptablesByResto(const QString& restoId) {
    return u"/journaux-comptables/by-resto/"_s + encodePathSegment(restoId);
}
// The account is text here, not a number as in lignesComptesByNumber(), so leading zeros and
// letters survive. Being free text, it goes through the encoding.
QString Endpoints::etatsComptablesGrandLivre(const QString& compte) {
    return u"/etats-comptables/grand-livre/"_s + encodePathSegment(compte);
}
QString Endpoints::etatsComptablesJournalEcritures(const QString& journalId) {
    return u"/etats-comptables/journaux/"_s + encodePathSegment(journalId) + u"/ecritures"_s;
}
QString Endpoints::comptabilisationARelancer(const QString& id) {
    return u"/etats-comptables/comptabilisations-en-suspens/"_s + encodePathSegment(id) + u"/relancer"_s;
}
// The entry stands between the noun "contre-passation" and the verb "contre-passer". This is the
// reversal of an entry, one of the writes for which optionsEcritureComptable() prepares options
// that rule out a repeat.
QString Endpoints::contrePasserEcriture(const QString& ecritureId) {
    return u"/contre-passation/"_s + encodePathSegment(ecritureId) + u"/contre-passer"_s;
}
QString Endpoints::ca3For(const QString& declarationId) {
    return u"/ca3/"_s + encodePathSegment(declarationId);
}
// Three identifiers in a fixed order: establishment, type of entity, entity. For example "3",
// "commande" and "9" give "/jef/events/by-entity/3/commande/9". Each is encoded separately, so a
// slash in one cannot shift the others.
QString Endpoints::jefEventsByEntity(const QString& restoId, const QString& entityType,
                                     const QString& entityId) {
    return u"/jef/events/by-entity/"_s + encodePathSegment(restoId) + u"/"_s + encodePathSegment(entityType) +
           u"/"_s + encodePathSegment(entityId);
}
QString Endpoints::jefEventsByResto(const QString& restoId) {
    return u"/jef/events/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::archivesByResto(const QString& restoId) {
    return u"/archives/by-resto/"_s + encodePathSegment(restoId);
}
// Appends to archivesByResto() and so follows any change of that prefix. The identifier is encoded
// once, inside the inner call.
QString Endpoints::archivesChaineByResto(const QString& restoId) {
    return archivesByResto(restoId) + u"/chaine"_s;
}
// Content, download address and verification are three routes on one archive.
// RequestOptions::longTransfer() supplies the 600 s time-outs for transfers and checks of this
// kind, because a path carries no time-out of its own.
QString Endpoints::archiveContentFor(const QString& archiveId) {
    return u"/archives/"_s + encodePathSegment(archiveId) + u"/content"_s;
}
QString Endpoints::archiveDownloadUrlFor(const QString& archiveId) {
    return u"/archives/"_s + encodePathSegment(archiveId) + u"/download-url"_s;
}
QString Endpoints::archiveVerifyFor(const QString& archiveId) {
    return u"/archives/"_s + encodePathSegment(archiveId) + u"/verify"_s;
}
QString Endpoints::legacyDocumentFor(const QString& documentId) {
    return u"/legacy-documents/"_s + encodePathSegment(documentId);
}
QString Endpoints::legacyDocumentContentFor(const QString& documentId) {
    return u"/legacy-documents/"_s + encodePathSegment(documentId) + u"/content"_s;
}
// The legacy documents repeat the archive pattern of "content" and "download-url" under another
// prefix. An archive's identifier passed here would build a valid path to the wrong kind of
// object.
QString Endpoints::legacyDocumentDownloadUrlFor(const QString& documentId) {
    return u"/legacy-documents/"_s + encodePathSegment(documentId) + u"/download-url"_s;
}
QString Endpoints::attestation286ByRestoLatest(const QString& restoId) {
    return u"/attestations-286-cgi/by-resto/"_s + encodePathSegment(restoId) + u"/latest"_s;
}
// Emission is keyed by establishment, because the certificate has no identifier before it exists.
// attestation286Pdf() then takes the certificate's own identifier.
QString Endpoints::attestation286Emit(const QString& restoId) {
    return u"/attestations-286-cgi/emit/"_s + encodePathSegment(restoId);
}
QString Endpoints::attestation286Pdf(const QString& attestationId) {
    return u"/attestations-286-cgi/"_s + encodePathSegment(attestationId) + u"/pdf"_s;
}

// Professional customers and sales invoices
QString Endpoints::clientsProByResto(const QString& restoId) {
    return u"/clients-pro/by-resto/"_s + encodePathSegment(restoId);
}
QString Endpoints::clientsProStatsByResto(const QString& restoId) {
    return u"/clients-pro/stats/by-resto/"_s + encodePathSegment(restoId);
}
// The name says update but the path only designates the customer, "/clients-pro/{id}". As with the
// delete methods, the HTTP method of the request decides what is done.
QString Endpoints::clientsProUpdate(const QString& clientProId) {
    return u"/clients-pro/"_s + encodePathSegment(clientProId);
}
QString Endpoints::clientProCompteCourant(const QString& clientProId) {
    return u"/clients-pro/"_s + encodePathSegment(clientProId) + u"/compte-courant"_s;
}
QString Endpoints::clientProConsommateurs(const QString& clientProId) {
    return u"/clients-pro/"_s + encodePathSegment(clientProId) + u"/consommateurs"_s;
}
// Invoices one customer; the lines to be invoiced are not in the path. clientProLignesEncours() is
// the route for the pending lines of that same customer.
QString Endpoints::clientProFacturerMaintenant(const QString& clientProId) {
    return u"/clients-pro/"_s + encodePathSegment(clientProId) + u"/facturer-maintenant"_s;
}
QString Endpoints::clientProLignesEncours(const QString& clientProId) {
    return u"/clients-pro/"_s + encodePathSegment(clientProId) + u"/lignes-encours"_s;
}
QString Endpoints::clientProOverview(const QString& clientProId) {
    return u"/clients-pro/"_s + encodePathSegment(clientProId) + u"/overview"_s;
}
QString Endpoints::clientProSetStatut(const QString& clientProId) {
    return u"/clients-pro/"_s + encodePathSegment(clientProId) + u"/set-statut"_s;
}
QString Endpoints::facturesB2BByResto(const QString& restoId) {
    return u"/factures-b2b/by-resto/"_s + encodePathSegment(restoId);
}
// "marquer-paye" and "paiements" are two routes on the same invoice. The amount, date and means of
// payment have no place in either path.
QString Endpoints::facturesB2BMarquerPaye(const QString& factureId) {
    return u"/factures-b2b/"_s + encodePathSegment(factureId) + u"/marquer-paye"_s;
}
QString Endpoints::facturesB2BPaiements(const QString& factureId) {
    return u"/factures-b2b/"_s + encodePathSegment(factureId) + u"/paiements"_s;
}
QString Endpoints::facturesB2BRegeneratePaymentLink(const QString& factureId) {
    return u"/factures-b2b/"_s + encodePathSegment(factureId) + u"/regenerate-payment-link"_s;
}
QString Endpoints::facturesB2BResendEmail(const QString& factureId) {
    return u"/factures-b2b/"_s + encodePathSegment(factureId) + u"/resend-email"_s;
}
// Takes no argument: the path is fixed, so the invoice concerned must be given in the request.
// "montant-libre" and "selection" stand where avoirB2BById() puts an identifier, and so cannot be
// used as credit note identifiers.
QString Endpoints::avoirsB2BMontantLibre() {
    return u"/avoirs-b2b/montant-libre"_s;
}
QString Endpoints::avoirsB2BSelection() {
    return u"/avoirs-b2b/selection"_s;
}
// Keyed by the invoice, while the two methods below are keyed by the credit note. Invoice "30"
// gives "/avoirs-b2b/by-facture/30".
QString Endpoints::avoirsB2BByFacture(const QString& factureId) {
    return u"/avoirs-b2b/by-facture/"_s + encodePathSegment(factureId);
}
QString Endpoints::avoirB2BById(const QString& avoirId) {
    return u"/avoirs-b2b/"_s + encodePathSegment(avoirId);
}
QString Endpoints::avoirsB2BEmit(const QString& avoirId) {
    return u"/avoirs-b2b/"_s + encodePathSegment(avoirId) + u"/emit"_s;
}
QString Endpoints::balanceAgeeByResto(const QString& restoId) {
    return u"/balance-agee/by-resto/"_s + encodePathSegment(restoId);
}
// Continues the establishment's path with "/client/" and one customer: "3" and "14" give
// "/balance-agee/by-resto/3/client/14". The establishment is still required in front.
QString Endpoints::balanceAgeeByRestoForClient(const QString& restoId, const QString& clientProId) {
    return u"/balance-agee/by-resto/"_s + encodePathSegment(restoId) + u"/client/"_s +
           encodePathSegment(clientProId);
}
// One call covers the customer as a whole: the path names no invoice. The methods with "factures"
// below work on a single invoice instead.
QString Endpoints::relanceGroupedForClientPro(const QString& clientProId) {
    return u"/relances-clients/clients-pro/"_s + encodePathSegment(clientProId) + u"/send-manual-all"_s;
}
QString Endpoints::relancesConfigForResto(const QString& restoId) {
    return u"/relances-clients/config/"_s + encodePathSegment(restoId);
}
// Deactivating and reactivating are opposite routes on one invoice, and "history" is a third
// beside them. The establishment's settings are elsewhere, under "config".
QString Endpoints::relanceDeactivateFacture(const QString& factureId) {
    return u"/relances-clients/factures/"_s + encodePathSegment(factureId) + u"/deactivate"_s;
}
QString Endpoints::relanceHistoryFacture(const QString& factureId) {
    return u"/relances-clients/factures/"_s + encodePathSegment(factureId) + u"/history"_s;
}
QString Endpoints::relanceReactivateFacture(const QString& factureId) {
    return u"/relances-clients/factures/"_s + encodePathSegment(factureId) + u"/reactivate"_s;
}
QString Endpoints::einvoiceEmissionByFacture(const QString& factureId) {
    return u"/einvoice-emission/by-facture/"_s + encodePathSegment(factureId);
}
QString Endpoints::einvoiceEmissionByResto(const QString& restoId) {
    return u"/einvoice-emission/by-resto/"_s + encodePathSegment(restoId);
}
// The invoice is the argument, since its emission may not exist yet. einvoiceEmissionRefresh()
// takes the emission's identifier, which follows the prefix directly.
QString Endpoints::einvoiceEmissionEmit(const QString& factureId) {
    return u"/einvoice-emission/factures-b2b/"_s + encodePathSegment(factureId) + u"/emit"_s;
}
QString Endpoints::einvoiceEmissionRefresh(const QString& emissionId) {
    return u"/einvoice-emission/"_s + encodePathSegment(emissionId) + u"/refresh"_s;
}

// Publisher back office
QString Endpoints::adminEditeurAchatById(const QString& achatId) {
    // The "/admin/editeur/" prefix sets these purchases apart from those of achatById(), which are
    // under "/achats/". The same identifier text can occur in both, and the prefix alone decides
    // which object is meant.
    return u"/admin/editeur/achats/"_s + encodePathSegment(achatId);
}
// The purchase leads and its correction follows: "9" and "2" give
// "/admin/editeur/achats/9/corrections/2/acquitter". Both are needed, because the correction is
// addressed inside its purchase.
QString Endpoints::adminEditeurAchatCorrectionAcquitter(const QString& achatId, const QString& correctionId) {
    return u"/admin/editeur/achats/"_s + encodePathSegment(achatId) + u"/corrections/"_s +
           encodePathSegment(correctionId) + u"/acquitter"_s;
}
QString Endpoints::adminEditeurAchatCorriger(const QString& achatId) {
    return u"/admin/editeur/achats/"_s + encodePathSegment(achatId) + u"/corriger"_s;
}
QString Endpoints::adminEditeurAchatHistoriqueCorrections(const QString& achatId) {
    return u"/admin/editeur/achats/"_s + encodePathSegment(achatId) + u"/historique-corrections"_s;
}
// Reaches a single line of a purchase. As with corrections, the line is nested under its purchase,
// and swapped arguments would still give a path of the same shape.
QString Endpoints::adminEditeurAchatLigneQualification(const QString& achatId, const QString& ligneId) {
    return u"/admin/editeur/achats/"_s + encodePathSegment(achatId) + u"/lignes/"_s +
           encodePathSegment(ligneId) + u"/qualification"_s;
}
QString Endpoints::adminEditeurAchatPaiements(const QString& achatId) {
    return u"/admin/editeur/achats/"_s + encodePathSegment(achatId) + u"/paiements"_s;
}
// Adds one payment to the path of adminEditeurAchatPaiements(). These payments are nested in a
// purchase, unlike paiementFournisseurById(), which needs the payment alone.
QString Endpoints::adminEditeurAchatPaiementById(const QString& achatId, const QString& paiementId) {
    return u"/admin/editeur/achats/"_s + encodePathSegment(achatId) + u"/paiements/"_s +
           encodePathSegment(paiementId);
}
QString Endpoints::adminEditeurAchatPiece(const QString& achatId) {
    return u"/admin/editeur/achats/"_s + encodePathSegment(achatId) + u"/piece"_s;
}
QString Endpoints::adminEditeurAchatRecalculerExigibilite(const QString& achatId) {
    return u"/admin/editeur/achats/"_s + encodePathSegment(achatId) + u"/recalculer-exigibilite"_s;
}
QString Endpoints::adminEditeurAchatValider(const QString& achatId) {
    return u"/admin/editeur/achats/"_s + encodePathSegment(achatId) + u"/valider"_s;
}
QString Endpoints::adminEditeurDocumentFiscalById(const QString& documentId) {
    return u"/admin/editeur/documents-fiscaux/"_s + encodePathSegment(documentId);
}
// "content" and "download-url" are separate routes, as for the archives: one suffix names the
// document's content, the other an address for downloading it. The plain path of
// adminEditeurDocumentFiscalById() names the record.
QString Endpoints::adminEditeurDocumentFiscalContent(const QString& documentId) {
    return u"/admin/editeur/documents-fiscaux/"_s + encodePathSegment(documentId) + u"/content"_s;
}
QString Endpoints::adminEditeurDocumentFiscalDownloadUrl(const QString& documentId) {
    return u"/admin/editeur/documents-fiscaux/"_s + encodePathSegment(documentId) + u"/download-url"_s;
}
QString Endpoints::adminEditeurFournisseurById(const QString& fournisseurId) {
    return u"/admin/editeur/fournisseurs/"_s + encodePathSegment(fournisseurId);
}
QString Endpoints::adminEditeurPeriodeTvaById(const QString& periodeId) {
    return u"/admin/editeur/periodes-tva/"_s + encodePathSegment(periodeId);
}
QString Endpoints::adminEditeurPeriodeTvaCa3(const QString& periodeId) {
    return u"/admin/editeur/periodes-tva/"_s + encodePathSegment(periodeId) + u"/ca3"_s;
}
QString Endpoints::adminEditeurPeriodeTvaCorrectionsEnAttente(const QString& periodeId) {
    return u"/admin/editeur/periodes-tva/"_s + encodePathSegment(periodeId) + u"/corrections-en-attente"_s;
}
// Preparing, locking, filing and reopening a VAT period are separate paths on the same identifier.
// The order in which they may be called is not enforced here, since these methods only build text.
QString Endpoints::adminEditeurPeriodeTvaDeposer(const QString& periodeId) {
    return u"/admin/editeur/periodes-tva/"_s + encodePathSegment(periodeId) + u"/deposer"_s;
}
// Two segments follow the period, so the confirmation bears on its due date and not on the period
// itself: period "5" gives "/admin/editeur/periodes-tva/5/echeance/confirmer".
QString Endpoints::adminEditeurPeriodeTvaEcheanceConfirmer(const QString& periodeId) {
    return u"/admin/editeur/periodes-tva/"_s + encodePathSegment(periodeId) + u"/echeance/confirmer"_s;
}
QString Endpoints::adminEditeurPeriodeTvaPreparer(const QString& periodeId) {
    return u"/admin/editeur/periodes-tva/"_s + encodePathSegment(periodeId) + u"/preparer"_s;
}
QString Endpoints::adminEditeurPeriodeTvaRouvrir(const QString& periodeId) {
    return u"/admin/editeur/periodes-tva/"_s + encodePathSegment(periodeId) + u"/rouvrir"_s;
}
QString Endpoints::adminEditeurPeriodeTvaVerrouiller(const QString& periodeId) {
    return u"/admin/editeur/periodes-tva/"_s + encodePathSegment(periodeId) + u"/verrouiller"_s;
}
QString Endpoints::adminEditeurRegularisationById(const QString& regularisationId) {
    return u"/admin/editeur/regularisations/"_s + encodePathSegment(regularisationId);
}
QString Endpoints::adminEditeurVenteManuelleById(const QString& venteId) {
    return u"/admin/editeur/ventes-manuelles/"_s + encodePathSegment(venteId);
}
QString Endpoints::adminLeadById(const QString& leadId) {
    return u"/admin/leads/"_s + encodePathSegment(leadId);
}
// Names one outbox entry to be retried. This is a route on the server and has nothing to do with
// the client's own retry step, which RetryPolicy governs.
QString Endpoints::adminOutboxRetry(const QString& entryId) {
    return u"/admin/outbox/"_s + encodePathSegment(entryId) + u"/retry"_s;
}
QString Endpoints::adminTeamRequestCancel(const QString& requestId) {
    return u"/admin/team/requests/"_s + encodePathSegment(requestId) + u"/cancel"_s;
}
// The identifier is a request's and sits below "/team/requests/". adminTeamUserActive() puts a
// user directly after "/team/", so "5" gives "/admin/team/requests/5/confirm" here and
// "/admin/team/5/active" there.
QString Endpoints::adminTeamRequestConfirm(const QString& requestId) {
    return u"/admin/team/requests/"_s + encodePathSegment(requestId) + u"/confirm"_s;
}
// The path ends in "active" without a value. Unlike inventoryItemActif(), the wanted state has to
// be sent in another part of the request.
QString Endpoints::adminTeamUserActive(const QString& userId) {
    return u"/admin/team/"_s + encodePathSegment(userId) + u"/active"_s;
}
QString Endpoints::chatAdminConversationById(const QString& conversationId) {
    return u"/chat/admin/conversations/"_s + encodePathSegment(conversationId);
}
QString Endpoints::chatAdminConversationMessages(const QString& conversationId) {
    return u"/chat/admin/conversations/"_s + encodePathSegment(conversationId) + u"/messages"_s;
}
QString Endpoints::chatAdminConversationRelease(const QString& conversationId) {
    return u"/chat/admin/conversations/"_s + encodePathSegment(conversationId) + u"/release"_s;
}
// Taking and releasing a conversation are opposite routes on the same identifier. The path does
// not say who takes it.
QString Endpoints::chatAdminConversationTake(const QString& conversationId) {
    return u"/chat/admin/conversations/"_s + encodePathSegment(conversationId) + u"/take"_s;
}
// A message is addressed by its own identifier, without the conversation that
// chatAdminConversationMessages() needs. Passing a conversation's identifier here would build a
// path to a message instead.
QString Endpoints::chatAdminMessageById(const QString& messageId) {
    return u"/chat/admin/messages/"_s + encodePathSegment(messageId);
}

}  // namespace tavik
