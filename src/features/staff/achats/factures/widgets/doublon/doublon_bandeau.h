#pragma once

// The duplicate warning of a purchase: the banner above the detail page's cards, the comparison
// of the purchase with its candidates and what the user decides, and the check after a payment.

#include "features/staff/achats/factures/models/achat_doublon.h"
#include "features/staff/achats/factures/models/facture.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include "shared/components/kit_notice.h"

namespace tavik::achats {

// A notice of the error kind when the duplicate is certain, of the warning kind otherwise; no room
// at all for a purchase not suspected.
class DoublonBandeau : public KitNotice {
  public:
    DoublonBandeau(Scope scope, Facture facture, QWidget* parent = nullptr);

  private:
    Scope scope_;
    Facture facture_;
};

// Loads the candidates, shows the comparison and carries out the chosen outcome.
QCoro::Task<> ouvrirComparaisonDoublon(QWidget* context, Scope scope, Facture facture);
// After a payment on a suspect purchase: asks the user to check, and may open the comparison.
QCoro::Task<> avertirDoublonAuPaiement(QWidget* context, Scope scope, Facture facture);

// The three outcomes, for one candidate.
QCoro::Task<> ecarterDoublon(QWidget* context, Scope scope, Facture facture, DoublonMatch cible);
QCoro::Task<> matchDoublon(QWidget* context, Scope scope, Facture facture, DoublonMatch cible);
QCoro::Task<> openDoublonTarget(QWidget* context, Scope scope, DoublonMatch cible);

}  // namespace tavik::achats
