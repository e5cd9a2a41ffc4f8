#pragma once

// The duplicate warning's sentence, and whether linking to an existing purchase may be offered.

#include "features/staff/achats/factures/models/achat_doublon.h"

#include <QString>

namespace tavik::achats {

// The banner's and the comparison's label of a score ("Doublon suspecté" for an unknown one).
QString doublonScoreTexte(AchatDoublonScore score);
QString phraseBandeauDoublon(const QString& motif, qint64 nbMatches, AchatDoublonScore score);
// `einvoiceStatut` is empty when the purchase has none.
bool rapprochementProposable(bool estElectronique, const QString& statut, const QString& einvoiceStatut);

}  // namespace tavik::achats
