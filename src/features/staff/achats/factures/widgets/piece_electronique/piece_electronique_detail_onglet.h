#pragma once

// The "Détail" tab of a purchase's e-invoice: what the supplier really sent (identity, payee's
// bank details, state), the warnings that matter before paying or validating, the raw lines as
// written, and the card of the last automatic analysis of those lines.

#include "features/staff/achats/factures/models/piece_electronique.h"

#include <QDateTime>
#include <QWidget>

namespace tavik::achats {

// Quantities of the tab: whole numbers without decimals, others with at most three (1,5; 0,125).
QString quantitePieceFr(double quantite);

class PieceElectroniqueDetailOnglet : public QWidget {
    Q_OBJECT
  public:
    PieceElectroniqueDetailOnglet(const PieceElectronique& piece, const QDateTime& maintenant,
                                  QWidget* parent = nullptr);
};

}  // namespace tavik::achats
