#pragma once

#include "core/auth/auth_providers.h"
#include "core/observability/observability_scope.h"
#include "platform/state/provider.h"

namespace tavik {

// Keeps ObservabilityScope's staff identity in step with the authentication state, from its
// creation (with the current state) and on every change. The root view keeps it alive.
inline const EffectProvider observabilityScopeSyncProvider{
    "observabilityScopeSyncProvider", [](Ref& ref) {
        ref.listen(
            authNotifierProvider,
            [](const AuthState& state) {
                ObservabilityScope::instance().setStaffIdentity(staffIdentityFrom(state));
            },
            FireImmediately);
    }};

}  // namespace tavik
