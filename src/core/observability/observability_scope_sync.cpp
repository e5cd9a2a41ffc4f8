/*
 * Passes the authentication state through staffIdentityFrom to the scope; FireImmediately covers
 * the state that exists before any change.
 */
#include "core/observability/observability_scope_sync.h"

namespace tavik {

const EffectProvider observabilityScopeSyncProvider{
    "observabilityScopeSyncProvider", [](Ref& ref) {
        ref.listen(
            authNotifierProvider,
            [](const AuthState& state) {
                ObservabilityScope::instance().setStaffIdentity(staffIdentityFrom(state));
            },
            FireImmediately);
    }};

}  // namespace tavik
