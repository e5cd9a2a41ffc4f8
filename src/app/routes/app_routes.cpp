#include "app/routes/app_routes.h"

#include "app/bootstrap_page.h"
#include "app/routes/guest_routes.h"
#include "app/routes/publisher_routes.h"
#include "app/routes/route_entries.h"
#include "app/routes/staff_routes.h"
#include "features/admin/shell/pages/admin_shell_page.h"
#include "features/auth/pages/auth_page.h"
#include "features/auth/pages/force_change_password_page.h"
#include "features/auth/pages/pin_user_login_page.h"
#include "features/onboarding/pages/onboarding_flow_page.h"
#include "features/staff/cfd/pages/cfd_page.h"
#include "features/staff/shell/pages/staff_shell_page.h"
#include "router/app_guards.h"
#include "router/app_router.h"
#include "router/route_names.h"

namespace tavik {

std::vector<RouteEntry> appRoutes(AppRouter& app) {
    using R = RouteNames;
    using namespace route_entries;
    const auto guard = [&app](auto&& rule) { return app.guarded(std::forward<decltype(rule)>(rule)); };

    std::vector<RouteEntry> routes;
    routes.push_back(entry(
        R::bootstrap, [&app](const RouteState&) -> QWidget* { return new BootstrapPage(*app.scope()); }));
    routes.push_back(
        entry(R::auth, [&app](const RouteState&) -> QWidget* { return new auth::AuthPage(*app.scope()); }));
    routes.push_back(entry(
        R::pin, [&app](const RouteState&) -> QWidget* { return new auth::PinUserLoginPage(*app.scope()); }));
    routes.push_back(entry(R::onboarding, [&app](const RouteState&) -> QWidget* {
        return new onboarding::OnboardingFlowPage(*app.scope());
    }));
    routes.push_back(entry(R::authForcePassword, [&app](const RouteState&) -> QWidget* {
        return new auth::ForceChangePasswordPage(*app.scope());
    }));
    // The guests' pages, the same as the web program's.
    append(routes, guestRoutes(app));
    // The staff's and the publisher's areas are made the first time a location or a name is not
    // among the entries above: the start shows one of those, and making every area's entries
    // (their pages' builders and guards) took some 0,8 million instructions and 100 KB before the
    // first frame.
    routes.push_back(RouteEntry::shellOnDemand(
        QStringLiteral("staff"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new shell::StaffShellPage(*app.scope(), navigator);
        },
        [&app] { return staffRoutes(app); }));
    routes.push_back(RouteEntry::shellOnDemand(
        QStringLiteral("admin"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new admin::AdminShellPage(*app.scope(), navigator);
        },
        [&app] { return publisherRoutes(app); }));
    routes.push_back(goesTo(R::kds, R::staffKdsPreparation));
    routes.push_back(entry(R::cfd, [&app](const RouteState&) -> QWidget* {
                         return new cfd::CfdPage(*app.scope());
                     }).withRedirect(guard(cfdGuard)));
    return routes;
}

}  // namespace tavik
