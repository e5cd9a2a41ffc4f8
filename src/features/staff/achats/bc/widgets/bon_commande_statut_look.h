#pragma once

// How an order's status is drawn on the list: its short label, its accent and its background.

#include "features/staff/achats/bc/models/bon_commande_statut.h"
#include "shared/components/kit_badge.h"

#include <QColor>
#include <QString>

namespace tavik {
struct AppColors;
}

namespace tavik::achats {

struct BonCommandeStatutLook {
    QString label{};
    QColor accent{};
    QColor background{};
};

// "BROUILLON", "ENVOYÉ", "REÇUE PARTIELL.", "REÇU", "ANNULÉ" with their colour roles.
BonCommandeStatutLook bonCommandeStatutLook(BonCommandeStatut statut, const AppColors& c);

// The status as a small badge: bold 12 px capitals, letter-spaced, in the accent on the
// background, 8 px corners.
KitBadge* newBonCommandeStatutBadge(BonCommandeStatut statut, QWidget* parent = nullptr);

}  // namespace tavik::achats
