#pragma once

#include "core/auth/auth_providers.h"
#include "core/observability/observability_scope.h"
#include "platform/state/provider.h"

namespace tavik {

// Keeps ObservabilityScope's staff identity in step with the authentication state, from its
// creation (with the current state) and on every change. The root view keeps it alive.
extern const EffectProvider observabilityScopeSyncProvider;

}  // namespace tavik
