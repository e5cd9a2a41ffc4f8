#include "app/routes/app_routes.h"

#include "app/bootstrap_page.h"
#include "app/routes/area_tables.h"
#include "app/routes/guest_routes.h"
#include "app/routes/route_entries.h"
#include "features/auth/pages/auth_page.h"
#include "features/auth/pages/force_change_password_page.h"
#include "features/auth/pages/pin_user_login_page.h"
#include "router/app_guards.h"
#include "router/app_router.h"
#include "router/route_names.h"

namespace tavik {

namespace {

// A page or a shell's frame of the areas; none when they could not be loaded (the loader said why),
// for which the router shows its page of a page that failed.
QWidget* areaPage(AppRouter& app, QWidget* (*AreaTables::*builder)(AppRouter&)) {
    const AreaTables* areas = areaTables();
    return areas ? (areas->*builder)(app) : nullptr;
}

QWidget* areaShell(AppRouter& app, QWidget* navigator,
                   QWidget* (*AreaTables::*builder)(AppRouter&, QWidget*)) {
    const AreaTables* areas = areaTables();
    return areas ? (areas->*builder)(app, navigator) : nullptr;
}

// A shell's entries from the areas; none when they could not be loaded, so that their locations
// are missing pages.
std::vector<RouteEntry> areaRoutes(AppRouter& app,
                                   std::vector<RouteEntry> (*AreaTables::*builder)(AppRouter&)) {
    const AreaTables* areas = areaTables();
    return areas ? (areas->*builder)(app) : std::vector<RouteEntry>{};
}

}  // namespace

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
        return areaPage(app, &AreaTables::onboardingPage);
    }));
    routes.push_back(entry(R::authForcePassword, [&app](const RouteState&) -> QWidget* {
        return new auth::ForceChangePasswordPage(*app.scope());
    }));
    // The guests' pages, the same as the web program's.
    append(routes, guestRoutes(app));
    // The staff's and the publisher's areas are made the first time a location or a name is not
    // among the entries above: the start shows one of those, and making every area's entries
    // (their pages' builders and guards) took some 0,8 million instructions and 100 KB before the
    // first frame. They come from the areas' tables (area_tables.h).
    routes.push_back(RouteEntry::shellOnDemand(
        QStringLiteral("staff"),
        [&app](const RouteState&, QWidget* navigator) {
            return areaShell(app, navigator, &AreaTables::staffShell);
        },
        [&app] { return areaRoutes(app, &AreaTables::staffRoutes); }));
    routes.push_back(RouteEntry::shellOnDemand(
        QStringLiteral("admin"),
        [&app](const RouteState&, QWidget* navigator) {
            return areaShell(app, navigator, &AreaTables::adminShell);
        },
        [&app] { return areaRoutes(app, &AreaTables::publisherRoutes); }));
    routes.push_back(goesTo(R::kds, R::staffKdsPreparation));
    routes.push_back(entry(R::cfd, [&app](const RouteState&) -> QWidget* {
                         return areaPage(app, &AreaTables::cfdPage);
                     }).withRedirect(guard(cfdGuard)));
    return routes;
}

}  // namespace tavik
