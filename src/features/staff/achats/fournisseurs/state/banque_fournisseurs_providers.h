#pragma once

// Company suggestions for a query typed in the supplier form.

#include "features/staff/achats/fournisseurs/data/banque_fournisseurs_api.h"
#include "platform/state/state.h"

namespace tavik::achats {

// Keyed by the query: trimmed, under 3 characters no request and no suggestion.
extern const FutureProviderFamily<QList<EntrepriseSuggestion>, QString> banqueFournisseursSearchProvider;

}  // namespace tavik::achats
