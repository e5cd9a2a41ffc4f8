#pragma once

// Why stock leaves by hand. Only "Autre" requires a detail.

#include <QList>
#include <QString>

namespace tavik::stocks {

enum class StockManualExitMotif { casse, perime, offert, usageInterne, perte, inventaire, autre };

// The motives in the order the exit sheet lists them ("Casse" first, the initial choice).
const QList<StockManualExitMotif>& stockManualExitMotifs();
// "CASSE", "PERIME", "OFFERT", "USAGE_INTERNE", "PERTE", "INVENTAIRE", "AUTRE".
QString motifWireValue(StockManualExitMotif motif);
// "Casse", "Périmé", "Offert", "Usage interne", "Perte", "Inventaire", "Autre".
QString motifLabel(StockManualExitMotif motif);
// "StockManualExitMotif.casse".
QString toString(StockManualExitMotif motif);

}  // namespace tavik::stocks
