#pragma once

// The cached reads of the corrections: the client (rebuilt with a new shared client), the
// corrections awaiting a decision on a VAT period, and the correction history of a piece. Nothing
// refreshes them by itself: the page that corrected invalidates them.

#include "features/admin/editeur/models/editeur_correction.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QString>

#include <memory>

namespace tavik::editeur {

class EditeurCorrectionsApi;

extern const Provider<std::shared_ptr<EditeurCorrectionsApi>> editeurCorrectionsApiProvider;
extern const FutureProviderFamily<EditeurCorrectionsPeriode, QString> editeurCorrectionsPeriodeProvider;
extern const FutureProviderFamily<EditeurHistoriquePiece, QString> editeurHistoriqueCorrectionsProvider;

}  // namespace tavik::editeur
