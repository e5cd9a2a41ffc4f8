#pragma once

#include "core/state/current_context_providers.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::onboarding {

// Whether the signed-in person must go through the first-run flow, as the server says.
struct OnboardingStatus {
    bool needsOnboarding = false;

    bool operator==(const OnboardingStatus&) const = default;
};

// The onboarding status of the current user, fetched again when the current user changes. Without
// a current user it is the default status, asked of nobody; the server's answer for a signed-in
// person comes with the onboarding API, until then the default too.
inline const FutureProvider<OnboardingStatus> onboardingStatusProvider{
    "onboardingStatusProvider", [](Ref& ref) -> QCoro::Task<OnboardingStatus> {
        ref.watch(currentUserProvider);
        co_return OnboardingStatus{};
    }};

}  // namespace tavik::onboarding
