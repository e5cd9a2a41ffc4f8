#pragma once

// Under the tabs of a purchase's e-invoice: whether a goods receipt was made from it, with the way
// to start one or to resume the one begun; the purchase and its piece are reloaded afterwards.

#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/piece_electronique.h"
#include "features/staff/achats/factures/utils/actions_einvoice.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tavik::achats {

class PieceElectroniqueEntreeStock : public QWidget {
    Q_OBJECT
  public:
    PieceElectroniqueEntreeStock(Scope scope, Facture facture, PieceElectronique piece,
                                 QWidget* parent = nullptr);

    LienEntreeStock lien() const { return lien_; }

    QCoro::Task<> openFlux();
    QCoro::Task<> reprendre(QString receptionId);

  private:
    Scope scope_;
    Facture facture_;
    PieceElectronique piece_;
    LienEntreeStock lien_ = LienEntreeStock::aucun;
};

}  // namespace tavik::achats
