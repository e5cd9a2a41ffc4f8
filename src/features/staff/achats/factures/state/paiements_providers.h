#pragma once

// The payment schedule's shared values: a restaurant's supplier payments (the open ones and the
// latest ones, merged) and the status filter, back to "À venir" once the schedule is left.

#include "features/staff/achats/factures/models/paiement_fournisseur.h"
#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

namespace tavik::achats {

extern const FutureProviderFamily<QList<PaiementFournisseur>, QString> paiementsByRestoProvider;
extern const StateProvider<EcheancierStatutFiltre> echeancierStatutFilterProvider;

}  // namespace tavik::achats
