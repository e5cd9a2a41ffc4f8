#pragma once

#include "core/state/current_context_providers.h"
#include "features/onboarding/data/onboarding_api.h"
#include "features/onboarding/models/onboarding_status.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::onboarding {

// The onboarding status of the current user, fetched again when the current user changes (a
// sign-in, a sign-out, an operator taking over a terminal, a reloaded profile). Without a current
// user it is the default status, asked of nobody. Lives as long as the application.
extern const FutureProvider<OnboardingStatus> onboardingStatusProvider;

}  // namespace tavik::onboarding
