#include "areas/demo_areas.h"

#include "areas/bill_rows.h"

namespace tavik::demo {

void addDemoAreas(DemoBackend& backend) {
    addAuthArea(backend);
    addUsersArea(backend);
    addEmployeesArea(backend);
    addPermissionsArea(backend);
    addRestosArea(backend);
    addInformationsArea(backend);
    addAdminArea(backend);
    addAdminOperationsArea(backend);
    addHelpArea(backend);
    addChatAdminArea(backend);
    addBanqueArea(backend);
    addOnboardingArea(backend);
    addPosArea(backend);
    addCatalogueArea(backend);
    addHappyHourArea(backend);
    addStocksArea(backend);
    addFournisseursArea(backend);
    addSettingsArea(backend);
    addRoomArea(backend);
    addClientsProArea(backend);
    addClientsProReceivablesArea(backend);
    addCheckoutArea(backend);
    addCaisseArea(backend);
    addMediaArea(backend);
    addSalesArea(backend);
    // After the sales records, whose fixed paths ("/ticket-addition/stats") must come first.
    // Before the staff's bill, whose path the guests' bill shares.
    addClientBillArea(backend);
    addBillsArea(backend);
    // Once the seed's sessions and payments of today are dated.
    if (backend.loadedSeed()) {
        liveSeedYear(backend);
        bill_rows::numberTodaysSeedSales(backend);
    }
    // Before the kitchen and the service, which answer the requests the summary does not hold.
    addTableSummaryArea(backend);
    addCfdArea(backend);
    addKdsArea(backend);
    addFloorArea(backend);
    addServiceArea(backend);
    addFloorLinksArea(backend);
    addFloorBookingsArea(backend);
    // After the table's coming bookings, whose path "/reservations/tables/{}/upcoming" would
    // otherwise be read as a booking's action.
    addReservationsArea(backend);
    addDashboardArea(backend);
    addClickAndCollectArea(backend);
    addLoyaltyArea(backend);
    addComptaArea(backend);
    addTvaArea(backend);
    addLegacyDocumentsArea(backend);
    addJefArea(backend);
    addArchivesArea(backend);
    addExportsComptaArea(backend);
    addPourboiresArea(backend);
    addClientWebArea(backend);
    addClientWebTrackingArea(backend);
    addCustomerLoyaltyArea(backend);
    addAchatsArea(backend);
    addPaiementsFournisseurArea(backend);
    addEInvoicesArea(backend);
    addReceptionsArea(backend);
    addBonsCommandeArea(backend);
    // The publisher's books: the pieces' fixed paths ("/exists") are added before "/{}".
    addEditeurAchatsArea(backend);
    addEditeurFournisseursArea(backend);
    addEditeurParametresArea(backend);
    addEditeurRegularisationsArea(backend);
    addEditeurPeriodesArea(backend);
    addEditeurCoffreArea(backend);
    addEditeurVentesManuellesArea(backend);
    addConditionsArea(backend);
    addReservationPublicArea(backend);
}

}  // namespace tavik::demo
