#pragma once

// The warning a statement's page shows while its period's books lack postings: how many failed or
// wait, and the list, each with what it comes from, its piece, its day, its amount and why it
// failed, and "Relancer" to run those of the queue again (a piece already in the books is only
// marked so, never booked twice). Hidden while there is none, or while the list cannot be read
// (the statement says what it can).

#include "features/staff/comptabilite/models/comptabilisation_en_suspens.h"
#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"
#include "platform/state/scope.h"

#include <QList>
#include <QWidget>

namespace tavik {
class KitNotice;
}

namespace tavik::comptabilite {

class LivresIncompletsNotice : public QWidget {
    Q_OBJECT
  public:
    LivresIncompletsNotice(Scope scope, QWidget* parent = nullptr);

    // Watches the postings of the period of `cle`.
    void suivre(const BalanceComptableCle& cle);

  private:
    void relancer();

    Scope scope_;
    BalanceComptableCle cle_;
    QList<ComptabilisationEnSuspens> liste_;
    bool enCours_ = false;
    KitNotice* notice_ = nullptr;
    ProviderSubscription abonnement_;
};

}  // namespace tavik::comptabilite
