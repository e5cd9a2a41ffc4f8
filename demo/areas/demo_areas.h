#pragma once

namespace tavik::demo {

class DemoBackend;

// Each area adds the routes of one group of resources; a new area gets its own file and one
// line in addDemoAreas.
void addAuthArea(DemoBackend& backend);
// Once, with the seed: the year's service days the seed does not detail, rung at the till.
void liveSeedYear(DemoBackend& backend);
void addUsersArea(DemoBackend& backend);
void addPermissionsArea(DemoBackend& backend);
void addRestosArea(DemoBackend& backend);
void addInformationsArea(DemoBackend& backend);
void addHelpArea(DemoBackend& backend);
void addChatAdminArea(DemoBackend& backend);
void addBanqueArea(DemoBackend& backend);
void addOnboardingArea(DemoBackend& backend);
void addPosArea(DemoBackend& backend);
void addCatalogueArea(DemoBackend& backend);
void addHappyHourArea(DemoBackend& backend);
void addStocksArea(DemoBackend& backend);
void addFournisseursArea(DemoBackend& backend);
void addSettingsArea(DemoBackend& backend);
void addRoomArea(DemoBackend& backend);
void addCheckoutArea(DemoBackend& backend);
void addCaisseArea(DemoBackend& backend);
void addMediaArea(DemoBackend& backend);
void addSalesArea(DemoBackend& backend);
void addCfdArea(DemoBackend& backend);
void addKdsArea(DemoBackend& backend);
void addServiceArea(DemoBackend& backend);

void addEmployeesArea(DemoBackend& backend);
void addFloorArea(DemoBackend& backend);
void addBillsArea(DemoBackend& backend);
void addClientBillArea(DemoBackend& backend);
void addTableSummaryArea(DemoBackend& backend);
void addFloorLinksArea(DemoBackend& backend);
void addFloorBookingsArea(DemoBackend& backend);
void addReservationsArea(DemoBackend& backend);
void addClientsProArea(DemoBackend& backend);
void addClientsProReceivablesArea(DemoBackend& backend);
void addDashboardArea(DemoBackend& backend);
void addClickAndCollectArea(DemoBackend& backend);
void addLoyaltyArea(DemoBackend& backend);
void addComptaArea(DemoBackend& backend);
void addTvaArea(DemoBackend& backend);
void addLegacyDocumentsArea(DemoBackend& backend);
void addJefArea(DemoBackend& backend);
void addArchivesArea(DemoBackend& backend);
void addExportsComptaArea(DemoBackend& backend);
void addPourboiresArea(DemoBackend& backend);
void addClientWebArea(DemoBackend& backend);
void addClientWebTrackingArea(DemoBackend& backend);
void addCustomerLoyaltyArea(DemoBackend& backend);
void addAchatsArea(DemoBackend& backend);
void addPaiementsFournisseurArea(DemoBackend& backend);
void addEInvoicesArea(DemoBackend& backend);
void addReceptionsArea(DemoBackend& backend);
void addBonsCommandeArea(DemoBackend& backend);
void addAdminArea(DemoBackend& backend);
void addAdminOperationsArea(DemoBackend& backend);
void addEditeurAchatsArea(DemoBackend& backend);
void addEditeurFournisseursArea(DemoBackend& backend);
void addEditeurRegularisationsArea(DemoBackend& backend);
void addEditeurPeriodesArea(DemoBackend& backend);
void addEditeurCoffreArea(DemoBackend& backend);
void addEditeurVentesManuellesArea(DemoBackend& backend);
// Registered before the period routes (a literal path under "periodes-tva").
void addEditeurParametresArea(DemoBackend& backend);
void addConditionsArea(DemoBackend& backend);
// Called by addSettingsArea: document branding and exceptional closures.
void addSettingsDocumentsRoutes(DemoBackend& backend);
// Called by addSettingsArea: the e-invoicing platform connection.
void addSettingsConnectionsRoutes(DemoBackend& backend);
void addReservationPublicArea(DemoBackend& backend);
void addDemoAreas(DemoBackend& backend);

}  // namespace tavik::demo
