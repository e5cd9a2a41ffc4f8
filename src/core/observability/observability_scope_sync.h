#pragma once

#include "core/observability/observability_scope.h"
#include "platform/state/provider.h"

namespace tavik {

// The identity of the current authentication state. Until the authentication notifier exists it
// gives no identity; its builder is meant to become
//   [](Ref& ref) { return authIdentityInputFrom(ref.watch(authNotifierProvider)); }
// Tests override it.
inline const Provider<AuthIdentityInput> authIdentityInputProvider{"authIdentityInputProvider",
                                                                   [](Ref&) { return AuthIdentityInput{}; }};

// Keeps ObservabilityScope's staff identity in step with the authentication state, from its
// creation (with the current state) and on every change. The root view keeps it alive.
inline const EffectProvider observabilityScopeSyncProvider{
    "observabilityScopeSyncProvider", [](Ref& ref) {
        ref.listen(
            authIdentityInputProvider,
            [](const AuthIdentityInput& state) {
                ObservabilityScope::instance().setStaffIdentity(staffIdentityFrom(state));
            },
            FireImmediately);
    }};

}  // namespace tavik
