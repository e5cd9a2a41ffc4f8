/*
 * Asks the API for the onboarding status once a current user exists.
 */
#include "features/onboarding/state/onboarding_status_provider.h"

namespace tavik::onboarding {

const FutureProvider<OnboardingStatus> onboardingStatusProvider{
    "onboardingStatusProvider", [](Ref& ref) -> QCoro::Task<OnboardingStatus> {
        if (!ref.watch(currentUserProvider)) {
            co_return OnboardingStatus{};
        }
        // Reached only with a user, so signed-out runs never touch the API.
        const auto api = ref.watch(onboardingApiProvider);
        auto status = api->getStatus();
        co_return co_await status;
    }};

}  // namespace tavik::onboarding
