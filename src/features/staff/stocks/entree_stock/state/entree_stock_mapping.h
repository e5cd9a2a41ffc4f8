#pragma once

// Between the server's records, the check lines and the two validation bodies. Pure functions.

#include "core/utils/json.h"
#include "features/staff/stocks/entree_stock/models/ligne_pointage.h"
#include "features/staff/stocks/entree_stock/models/reception_brouillon.h"
#include "features/staff/stocks/entree_stock/models/reception_preview.h"

#include <QList>

#include <optional>

namespace tavik::stocks {

// One line per draft line: a line bound to an article starts checked at the invoiced quantity,
// one without an article starts not checked.
QList<LignePointage> lignesDepuisBrouillon(const ReceptionBrouillon& brouillon);
// One line per preview line, every one not checked.
QList<LignePointage> lignesDepuisPreview(const ReceptionPreview& preview);

// The containers a checked line fills (received / capacity, unrounded), or none.
std::optional<double> nbConteneursPointes(const LignePointage& ligne);

// The bodies of an e-invoice entry (lines by article) and of a purchase-order entry (lines by
// order line): the key, the over-receipt flag and the checked lines; the others are skipped.
Json payloadValiderEntree(bool confirmSurReception, const QString& idempotencyKey,
                          const QList<LignePointage>& lignes);
Json payloadEntreeStock(bool confirmSurReception, const QString& idempotencyKey,
                        const QList<LignePointage>& lignes);

}  // namespace tavik::stocks
