#pragma once

// The current establishment's suppliers; empty without one (no request).

#include "core/state/current_context_providers.h"
#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"
#include "platform/state/state.h"

namespace tavik::achats {

extern const FutureProvider<QList<Fournisseur>> fournisseursByRestoProvider;

}  // namespace tavik::achats
