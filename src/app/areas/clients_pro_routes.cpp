#include "app/areas/clients_pro_routes.h"

#include "app/routes/route_entries.h"
#include "features/staff/clients_pro/e_invoice_emission/pages/einvoice_emissions_page.h"
#include "features/staff/clients_pro/pages/clients_pro_balance_agee_page.h"
#include "features/staff/clients_pro/pages/clients_pro_page.h"
#include "features/staff/clients_pro/pages/create_client_pro_page.h"
#include "features/staff/clients_pro/pages/details_client_pro_page.h"
#include "features/staff/clients_pro/pages/relances_auto_page.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/widgets/gated_page.h"

namespace tavik {

namespace {

// The professional customers' pages refuse with their own words.
const QString kClientsProDenied =
    QStringLiteral("Vous n'avez pas l'autorisation d'accéder aux clients professionnels.");

}  // namespace

std::vector<RouteEntry> clientsProRoutes(AppRouter& app) {
    using R = RouteNames;
    using P = PermissionCode;
    using namespace route_entries;

    std::vector<RouteEntry> entries;
    entries.push_back(entry(R::staffClientsPro, [&app](const RouteState&) -> QWidget* {
                          const Scope scope = *app.scope();
                          return new GatedPage(scope, P::relancesRead, new clients_pro::ClientsProPage(scope),
                                               kClientsProDenied);
                      }).withRedirect(roles(app, managingRoles())));
    entries.push_back(entry(R::staffClientsProCreate, [&app](const RouteState&) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(scope, P::relancesRead, new clients_pro::CreateClientProPage(scope),
                             kClientsProDenied);
    }));
    entries.push_back(entry(R::staffClientsProBalanceAgee, [&app](const RouteState&) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(scope, P::relancesRead, new clients_pro::ClientsProBalanceAgeePage(scope),
                             kClientsProDenied);
    }));
    entries.push_back(entry(R::staffClientsProRelancesAuto, [&app](const RouteState&) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(scope, P::relancesRead, new clients_pro::RelancesAutoPage(scope),
                             kClientsProDenied);
    }));
    entries.push_back(entry(R::staffClientsProEFacturesEmises, [&app](const RouteState&) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(
            scope, P::facturesRead, new clients_pro::EInvoiceEmissionsPage(scope),
            QStringLiteral("Vous n'avez pas l'autorisation de consulter les factures émises."));
    }));
    entries.push_back(entry(R::staffClientsProDetail, [&app](const RouteState& state) -> QWidget* {
        const Scope scope = *app.scope();
        const QString id = state.param(QStringLiteral("id"));
        auto* gated = new GatedPage(scope, P::relancesRead, new clients_pro::DetailsClientProPage(scope, id),
                                    kClientsProDenied);
        gated->setProperty("id", id);  // the account's id, as the route gave it
        return gated;
    }));
    return entries;
}

}  // namespace tavik
