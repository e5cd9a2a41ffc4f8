#include "app/areas/etablissement_routes.h"

#include "app/routes/route_entries.h"
#include "features/staff/catalogue/pages/staff_catalogue_page.h"
#include "features/staff/etablissement/catalogue/pages/happy_hour_page.h"
#include "features/staff/etablissement/pages/details_device_page.h"
#include "features/staff/etablissement/pages/details_employe_page.h"
#include "features/staff/etablissement/pages/employes_terminaux_page.h"
#include "features/staff/etablissement/tables_comptoirs/pages/commande_en_ligne_tables_page.h"
#include "features/staff/etablissement/tables_comptoirs/pages/details_table_page.h"
#include "features/staff/etablissement/tables_comptoirs/pages/tables_list_page.h"
#include "features/staff/qr_codes/pages/qr_codes_page.h"
#include "router/app_guards.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/widgets/gated_page.h"

namespace tavik {

std::vector<RouteEntry> etablissementRoutes(AppRouter& app) {
    using R = RouteNames;
    using P = PermissionCode;
    using namespace route_entries;
    const Redirect employesTerminaux = app.guarded(employesTerminauxGuard());
    std::vector<RouteEntry> entries;
    entries.push_back(entry(R::staffEtablissementQrCodes, [&app](const RouteState&) -> QWidget* {
                          return new qr_codes::QrCodesPage(*app.scope());
                      }).withRedirect(roles(app, managingRoles())));
    entries.push_back(entry(R::staffEtablissementEmployesTerminaux, [&app](const RouteState&) -> QWidget* {
                          return new etablissement::EmployesTerminauxPage(*app.scope());
                      }).withRedirect(employesTerminaux));
    entries.push_back(entry(R::staffEtablissementEmployeDetail, [&app](const RouteState& state) -> QWidget* {
                          return new etablissement::DetailsEmployePage(*app.scope(),
                                                                       state.param(QStringLiteral("id")));
                      }).withRedirect(employesTerminaux));
    entries.push_back(entry(R::staffEtablissementDeviceDetail, [&app](const RouteState& state) -> QWidget* {
                          return new etablissement::DetailsDevicePage(*app.scope(),
                                                                      state.param(QStringLiteral("id")));
                      }).withRedirect(employesTerminaux));
    entries.push_back(entry(R::staffEtablissementCatalogue, [&app](const RouteState&) -> QWidget* {
                          return new catalogue::StaffCataloguePage(*app.scope());
                      }).withRedirect(anyPermission(app, {P::productsManage, P::productsDisponibility})));
    entries.push_back(entry(R::staffEtablissementCatalogueHappyHour, [&app](const RouteState&) -> QWidget* {
                          return new etablissement::HappyHourPage(*app.scope());
                      }).withRedirect(permissions(app, {P::productsManage})));
    entries.push_back(goesTo(R::staffEtablissementPostesPreparation, R::staffEtablissementCatalogue));
    entries.push_back(entry(R::staffEtablissementTablesComptoirs, [&app](const RouteState&) -> QWidget* {
                          return new etablissement::TablesListPage(*app.scope());
                      }).withRedirect(roles(app, managingRoles())));
    entries.push_back(
        entry(R::staffEtablissementCommandeEnLigneTables, [&app](const RouteState&) -> QWidget* {
            const Scope scope = *app.scope();
            return new GatedPage(
                scope, P::productsManage, new etablissement::CommandeEnLigneTablesPage(scope),
                QStringLiteral("Vous n'avez pas l'autorisation de gérer la commande en ligne."));
        }).withRedirect(roles(app, managingRoles())));
    entries.push_back(entry(R::staffEtablissementTableDetail, [&app](const RouteState& state) -> QWidget* {
        return new etablissement::DetailsTablePage(*app.scope(), state.param(QStringLiteral("id")));
    }));
    return entries;
}

}  // namespace tavik
