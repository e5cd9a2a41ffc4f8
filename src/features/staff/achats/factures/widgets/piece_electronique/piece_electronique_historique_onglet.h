#pragma once

// The "Historique" tab of a purchase's e-invoice: the statuses sent to the supplier and the events
// the platform reported, merged newest first, then the earlier analyses of its lines.

#include "features/staff/achats/factures/models/piece_electronique.h"

#include <QDateTime>
#include <QWidget>

namespace tavik::achats {

class PieceElectroniqueHistoriqueOnglet : public QWidget {
    Q_OBJECT
  public:
    PieceElectroniqueHistoriqueOnglet(const PieceElectronique& piece, const QDateTime& maintenant,
                                      QWidget* parent = nullptr);
};

}  // namespace tavik::achats
