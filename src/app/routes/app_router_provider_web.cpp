// The web program's router: the guests' pages, which neither the staff's session nor its
// onboarding redirect (router/app_router.h declares it).

#include "app/routes/app_routes.h"
#include "router/app_router.h"

namespace tavik {

const Provider<std::shared_ptr<AppRouter>> appRouterProvider{
    "appRouterProvider", [](Ref& ref) {
        RouterComposition composition;
        composition.routes = [](AppRouter& app) { return appRoutes(app); };
        composition.followsStaffSession = false;
        return std::make_shared<AppRouter>(ref, ref.read(initialLocationProvider), std::move(composition));
    }};

}  // namespace tavik
