#pragma once

// The warning a statement's page shows while its period's books lack postings: how many failed or
// wait, and the list, each with what it comes from, its day and why it failed. Hidden while there
// is none, or while the list cannot be read (the statement says what it can).

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik {
class KitNotice;
}

namespace tavik::comptabilite {

struct BalanceComptableCle;

class LivresIncompletsNotice : public QWidget {
    Q_OBJECT
  public:
    LivresIncompletsNotice(Scope scope, QWidget* parent = nullptr);

    // Watches the postings of the period of `cle`.
    void suivre(const BalanceComptableCle& cle);

  private:
    Scope scope_;
    KitNotice* notice_ = nullptr;
    ProviderSubscription abonnement_;
};

}  // namespace tavik::comptabilite
