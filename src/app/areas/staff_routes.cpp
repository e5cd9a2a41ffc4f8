#include "app/areas/staff_routes.h"

#include "app/areas/achats_routes.h"
#include "app/areas/clients_pro_routes.h"
#include "app/areas/comptabilite_routes.h"
#include "app/areas/etablissement_routes.h"
#include "app/areas/exploitation_routes.h"
#include "app/areas/settings_routes.h"
#include "app/areas/stocks_routes.h"
#include "app/areas/ventes_routes.h"
#include "app/routes/route_entries.h"
#include "features/staff/dashboard/dashboard_page.h"
#include "features/staff/groupe/pages/groupe_acces_page.h"
#include "features/staff/groupe/pages/groupe_dashboard_page.h"
#include "features/staff/help/pages/help_page.h"
#include "features/staff/informations_tavik/pages/informations_tavik_page.h"
#include "features/staff/offline/pages/offline_sync_page.h"
#include "features/staff/settings/settings_shell_page.h"
#include "router/app_guards.h"
#include "router/app_router.h"
#include "router/route_names.h"

namespace tavik {

std::vector<RouteEntry> staffRoutes(AppRouter& app) {
    using R = RouteNames;
    using namespace route_entries;
    const auto guard = [&app](auto&& rule) { return app.guarded(std::forward<decltype(rule)>(rule)); };
    const Redirect employesTerminaux = app.guarded(employesTerminauxGuard());

    std::vector<RouteEntry> settings = settingsRoutes(app);

    std::vector<RouteEntry> staff;
    staff.push_back(shellIndex(R::staff, R::staffDashboard));
    staff.push_back(entry(R::staffDashboard, [&app](const RouteState&) -> QWidget* {
                        return new dashboard::DashboardPage(*app.scope());
                    }).withRedirect(guard(staffDashboardLandingGuard)));
    staff.push_back(entry(R::staffGroupe, [&app](const RouteState&) -> QWidget* {
                        return new groupe::GroupeDashboardPage(*app.scope());
                    }).withRedirect(guard(staffGroupeVueGuard)));
    staff.push_back(entry(R::staffGroupeAcces, [&app](const RouteState&) -> QWidget* {
                        return new groupe::GroupeAccesPage(*app.scope());
                    }).withRedirect(guard(staffGroupeAccesGuard)));
    staff.push_back(goesTo(R::staffPersonnel, R::staffEtablissementEmployesTerminaux));
    staff.push_back(RouteEntry::redirect(
        R::staffPersonnelDetail, [employesTerminaux](const RouteState& s) -> std::optional<QString> {
            if (auto refused = employesTerminaux(s)) {
                return refused;
            }
            return R::staffEtablissementEmployeDetailFor(s.param(QStringLiteral("id")));
        }));
    append(staff, achatsRoutes(app));
    append(staff, clientsProRoutes(app));
    append(staff, stocksRoutes(app));
    append(staff, ventesRoutes(app));
    append(staff, etablissementRoutes(app));
    append(staff, comptabiliteRoutes(app));
    append(staff, exploitationRoutes(app));
    staff.push_back(entry(R::staffOfflineSync, [&app](const RouteState&) -> QWidget* {
        return new offline::OfflineSyncPage(*app.scope());
    }));
    staff.push_back(RouteEntry::shell(
        QStringLiteral("settings"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new settings::SettingsShellPage(*app.scope(), navigator);
        },
        std::move(settings)));
    staff.push_back(entry(
        R::staffAide, [&app](const RouteState&) -> QWidget* { return new help::HelpPage(*app.scope()); }));
    staff.push_back(entry(R::staffInformationsTavik, [&app](const RouteState&) -> QWidget* {
        return new informations_tavik::InformationsTavikPage(*app.scope());
    }));
    return staff;
}

}  // namespace tavik
