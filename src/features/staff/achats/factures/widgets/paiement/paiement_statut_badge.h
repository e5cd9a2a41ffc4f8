#pragma once

// A supplier payment's status as a pill: its label in its tone ("Programmé", "Virement en cours",
// "À confirmer", "Exécuté", "Annulé", "Externe").

#include "features/staff/achats/factures/widgets/facture_badges.h"

namespace tavik::achats {

class PaiementStatutBadge : public AchatPill {
    Q_OBJECT
  public:
    explicit PaiementStatutBadge(const QString& statut, QWidget* parent = nullptr);
};

QColor paiementStatutCouleur(const QWidget* context, const QString& statut);

}  // namespace tavik::achats
