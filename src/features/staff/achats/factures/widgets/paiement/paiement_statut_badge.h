#pragma once

// A supplier payment's status as a pill: its label in its tone ("Programmé", "Virement en cours",
// "À confirmer", "Exécuté", "Annulé", "Externe").

#include "features/staff/achats/factures/widgets/facture_badges.h"

namespace tavik::achats {

// The purchases' pill of a payment's status, in its colour.
KitBadge* newPaiementStatutBadge(const QString& statut, QWidget* parent = nullptr);

QColor paiementStatutCouleur(const QWidget* context, const QString& statut);

}  // namespace tavik::achats
