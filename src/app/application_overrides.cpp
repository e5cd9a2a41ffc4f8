#include "app/application_overrides.h"

#include "core/ws/ws_providers.h"
#include "platform/async/launch.h"
#include "platform/routing/location.h"
#include "router/app_router.h"

namespace tavik {
namespace {

// The session's hooks, plus the path of the router's location and a navigation through it. The
// router is read when a hook runs: it is created with the root view, after this provider.
std::shared_ptr<const WsAppHooks> applicationWsAppHooks(Ref& ref) {
    Ref* self = &ref;
    WsAppHooks hooks = detail::sessionWsAppHooks(ref);
    hooks.currentPath = [self] {
        const std::optional<ParsedLocation> parsed =
            parseLocation(self->read(appRouterProvider)->router().location());
        return parsed ? parsed->path : QString();
    };
    hooks.go = [self](const QString& location) {
        const std::shared_ptr<AppRouter> router = self->read(appRouterProvider);
        launch(router.get(), router->router().go(location));
    };
    return std::make_shared<const WsAppHooks>(std::move(hooks));
}

}  // namespace

std::vector<Override> applicationOverrides(const QString& initialLocation) {
    return {initialLocationProvider.overrideWithValue(initialLocation),
            wsAppHooksProvider.overrideWith(applicationWsAppHooks)};
}

}  // namespace tavik
