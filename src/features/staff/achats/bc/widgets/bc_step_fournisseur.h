#pragma once

// The wizard's first step: the establishment's suppliers as cards, sorted by name; a tap chooses
// the supplier to order from.

#include "features/staff/achats/bc/state/bon_commande_form_args.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

class QVBoxLayout;

namespace tavik::achats {

// 1 column below 479, 2 below 1100, then 3.
int bcFournisseurColumns(int width);

class BcStepFournisseur : public QWidget {
    Q_OBJECT
  public:
    BcStepFournisseur(Scope scope, BonCommandeFormArgs args, QWidget* parent = nullptr);

  private:
    void rebuild();

    Scope scope_;
    BonCommandeFormArgs args_;
    QVBoxLayout* host_ = nullptr;
    QWidget* content_ = nullptr;
    QString shownKey_;
};

}  // namespace tavik::achats
