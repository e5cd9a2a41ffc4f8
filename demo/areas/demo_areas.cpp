#include "areas/demo_areas.h"

namespace tavik::demo {

void addDemoAreas(DemoBackend& backend) {
    addAuthArea(backend);
    addUsersArea(backend);
    addEmployeesArea(backend);
    addPermissionsArea(backend);
    addRestosArea(backend);
    addInformationsArea(backend);
    addHelpArea(backend);
    addOnboardingArea(backend);
    addPosArea(backend);
    addCatalogueArea(backend);
    addHappyHourArea(backend);
    addStocksArea(backend);
    addSettingsArea(backend);
    addRoomArea(backend);
    addCheckoutArea(backend);
    addCaisseArea(backend);
    addMediaArea(backend);
    addSalesArea(backend);
    // After the sales records, whose fixed paths ("/ticket-addition/stats") must come first.
    addBillsArea(backend);
    addCfdArea(backend);
    addKdsArea(backend);
    addFloorArea(backend);
    addServiceArea(backend);
    addFloorLinksArea(backend);
    addFloorBookingsArea(backend);
}

}  // namespace tavik::demo
