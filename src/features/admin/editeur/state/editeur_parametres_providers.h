#pragma once

// The cached reads of the publisher's fiscal settings: the client, the settings and the
// periodicity threshold indicator. Each read takes its client once, without watching it, and is
// dropped when no view watches it; the settings page invalidates both after a write.

#include "features/admin/editeur/models/editeur_parametres_fiscaux.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <memory>

namespace tavik::editeur {

class EditeurParametresApi;

extern const Provider<std::shared_ptr<EditeurParametresApi>> editeurParametresApiProvider;
extern const FutureProvider<EditeurParametresFiscaux> editeurParametresFiscauxProvider;
extern const FutureProvider<EditeurSeuilPeriodicite> editeurSeuilPeriodiciteProvider;

}  // namespace tavik::editeur
