// The application's one router, composed here with the route table and the onboarding status of
// the signed-in person: the router itself includes neither (router/app_router.h declares it).

#include "app/routes/app_routes.h"
#include "features/onboarding/state/onboarding_status_provider.h"
#include "router/app_router.h"

namespace tavik {

namespace {

RouterComposition applicationComposition() {
    RouterComposition composition;
    composition.routes = [](AppRouter& app) { return appRoutes(app); };
    composition.needsOnboarding = [](const Scope& scope) -> std::optional<bool> {
        const AsyncValue<onboarding::OnboardingStatus> status =
            scope.read(onboarding::onboardingStatusProvider);
        if (!status.hasValue()) {
            return std::nullopt;
        }
        return status.valueOrNull()->needsOnboarding;
    };
    composition.listenOnboarding = [](Ref& ref, std::function<void()> notify) {
        ref.listen(onboarding::onboardingStatusProvider,
                   [notify = std::move(notify)](
                       const std::optional<AsyncValue<onboarding::OnboardingStatus>>& previous,
                       const AsyncValue<onboarding::OnboardingStatus>& next) {
                       if (!previous || *previous != next) {
                           notify();
                       }
                   });
    };
    return composition;
}

}  // namespace

const Provider<std::shared_ptr<AppRouter>> appRouterProvider{
    "appRouterProvider", [](Ref& ref) {
        return std::make_shared<AppRouter>(ref, ref.read(initialLocationProvider), applicationComposition());
    }};

}  // namespace tavik
