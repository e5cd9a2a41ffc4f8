#pragma once

// Keeps a handler of "paiement_fournisseur_updated" registered while watched for a restaurant: an
// event naming that restaurant reloads its payment schedule and every purchase shown.

#include "platform/state/state.h"

#include <QString>

namespace tavik::achats {

extern const ProviderFamily<bool, QString> paiementFournisseurWsSyncProvider;

}  // namespace tavik::achats
