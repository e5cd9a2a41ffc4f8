#include "router/app_routes.h"

#include "app/bootstrap_page.h"
#include "features/admin/shell/pages/admin_shell_page.h"
#include "features/auth/pages/auth_page.h"
#include "features/auth/pages/force_change_password_page.h"
#include "features/auth/pages/pin_user_login_page.h"
#include "features/onboarding/pages/onboarding_flow_page.h"
#include "features/staff/cfd/pages/cfd_page.h"
#include "features/staff/dashboard/dashboard_page.h"
#include "features/staff/groupe/pages/groupe_acces_page.h"
#include "features/staff/groupe/pages/groupe_dashboard_page.h"
#include "features/staff/help/pages/help_page.h"
#include "features/staff/informations_tavik/pages/informations_tavik_page.h"
#include "features/staff/offline/pages/offline_sync_page.h"
#include "features/staff/settings/settings_shell_page.h"
#include "features/staff/shell/pages/staff_shell_page.h"
#include "router/achats_routes.h"
#include "router/app_guards.h"
#include "router/app_router.h"
#include "router/clients_pro_routes.h"
#include "router/comptabilite_routes.h"
#include "router/etablissement_routes.h"
#include "router/exploitation_routes.h"
#include "router/guest_routes.h"
#include "router/publisher_routes.h"
#include "router/route_entries.h"
#include "router/route_names.h"
#include "router/settings_routes.h"
#include "router/stocks_routes.h"
#include "router/ventes_routes.h"

#include <iterator>

namespace tavik {

std::vector<RouteEntry> appRoutes(AppRouter& app) {
    using R = RouteNames;
    using namespace route_entries;
    const auto guard = [&app](auto&& rule) { return app.guarded(std::forward<decltype(rule)>(rule)); };
    const Redirect employesTerminaux = app.guarded(employesTerminauxGuard());

    std::vector<RouteEntry> settings = settingsRoutes(app);

    std::vector<RouteEntry> staff;
    staff.push_back(shellIndex(R::staff, "staff", R::staffDashboard));
    staff.push_back(entry(R::staffDashboard, "staff-dashboard", [&app](const RouteState&) -> QWidget* {
                        return new dashboard::DashboardPage(*app.scope());
                    }).withRedirect(guard(staffDashboardLandingGuard)));
    staff.push_back(entry(R::staffGroupe, "staff-groupe", [&app](const RouteState&) -> QWidget* {
                        return new groupe::GroupeDashboardPage(*app.scope());
                    }).withRedirect(guard(staffGroupeVueGuard)));
    staff.push_back(entry(R::staffGroupeAcces, "staff-groupe-acces", [&app](const RouteState&) -> QWidget* {
                        return new groupe::GroupeAccesPage(*app.scope());
                    }).withRedirect(guard(staffGroupeAccesGuard)));
    staff.push_back(goesTo(R::staffPersonnel, "staff-personnel", R::staffEtablissementEmployesTerminaux));
    staff.push_back(RouteEntry::redirect(R::staffPersonnelDetail, QStringLiteral("staff-personnel-detail"),
                                         [employesTerminaux](const RouteState& s) -> std::optional<QString> {
                                             if (auto refused = employesTerminaux(s)) {
                                                 return refused;
                                             }
                                             return R::staffEtablissementEmployeDetailFor(
                                                 s.param(QStringLiteral("id")));
                                         }));
    append(staff, achatsRoutes(app));
    append(staff, clientsProRoutes(app));
    append(staff, stocksRoutes(app));
    append(staff, ventesRoutes(app));
    append(staff, etablissementRoutes(app));
    append(staff, comptabiliteRoutes(app));
    append(staff, exploitationRoutes(app));
    staff.push_back(entry(R::staffOfflineSync, "staff-offline-sync", [&app](const RouteState&) -> QWidget* {
        return new offline::OfflineSyncPage(*app.scope());
    }));
    staff.push_back(RouteEntry::shell(
        QStringLiteral("settings"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new settings::SettingsShellPage(*app.scope(), navigator);
        },
        std::move(settings)));
    staff.push_back(entry(R::staffAide, "staff-aide", [&app](const RouteState&) -> QWidget* {
        return new help::HelpPage(*app.scope());
    }));
    staff.push_back(
        entry(R::staffInformationsTavik, "staff-informations-tavik", [&app](const RouteState&) -> QWidget* {
            return new informations_tavik::InformationsTavikPage(*app.scope());
        }));

    std::vector<RouteEntry> publisher = publisherRoutes(app);

    std::vector<RouteEntry> routes;
    routes.push_back(entry(R::bootstrap, "bootstrap", [&app](const RouteState&) -> QWidget* {
        return new BootstrapPage(*app.scope());
    }));
    routes.push_back(entry(
        R::auth, "auth", [&app](const RouteState&) -> QWidget* { return new auth::AuthPage(*app.scope()); }));
    routes.push_back(entry(R::pin, "pin", [&app](const RouteState&) -> QWidget* {
        return new auth::PinUserLoginPage(*app.scope());
    }));
    routes.push_back(entry(R::onboarding, "onboarding", [&app](const RouteState&) -> QWidget* {
        return new onboarding::OnboardingFlowPage(*app.scope());
    }));
    routes.push_back(entry(
        R::authForcePassword, "auth-force-password",
        [&app](const RouteState&) -> QWidget* { return new auth::ForceChangePasswordPage(*app.scope()); }));
    // The guests' pages, the same as the web program's.
    std::vector<RouteEntry> guests = guestRoutes(app);
    std::move(guests.begin(), guests.end(), std::back_inserter(routes));
    routes.push_back(RouteEntry::shell(
        QStringLiteral("staff"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new shell::StaffShellPage(*app.scope(), navigator);
        },
        std::move(staff)));
    routes.push_back(RouteEntry::shell(
        QStringLiteral("admin"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new admin::AdminShellPage(*app.scope(), navigator);
        },
        std::move(publisher)));
    routes.push_back(goesTo(R::kds, "kds", R::staffKdsPreparation));
    routes.push_back(entry(R::cfd, "cfd", [&app](const RouteState&) -> QWidget* {
                         return new cfd::CfdPage(*app.scope());
                     }).withRedirect(guard(cfdGuard)));
    return routes;
}

}  // namespace tavik
