/*
 * Declares a card that follows one supplier's orders through a provider and redraws its list at
 * each value received.
 */
#pragma once

// A supplier's 5 latest purchase orders.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_sub_card.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

namespace tavik::achats {

class FournisseurBonsCommandeCard : public FournisseurSubCard {
    Q_OBJECT
  public:
    FournisseurBonsCommandeCard(Scope scope, QString fournisseurId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<QList<BonCommande>>& value);
    QWidget* buildList(const QList<BonCommande>& bons, bool placeholders);

    // Kept after construction because the retry action in show() needs it to name the provider to
    // reload.
    QString fournisseurId_;
};

// "Brouillon", "Envoyé", "Reçue partiellement", "Reçue", "Annulé".
QString bonCommandeStatutLabel(BonCommandeStatut statut);

}  // namespace tavik::achats
