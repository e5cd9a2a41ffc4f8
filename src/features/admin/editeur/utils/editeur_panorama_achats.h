#pragma once

// The three figures over the first 200 pieces of a purchase filter: total including VAT, VAT
// carried by the pieces and what is left to pay (to receive, for credit notes). When the filter
// matches more pieces than were read, every figure starts with "≥ " and the first subtitle says
// how many pieces were summed.

#include "features/admin/editeur/models/editeur_achat.h"

#include <QList>
#include <QString>

namespace tavik::editeur {

struct EditeurChiffreAchats {
    QString libelle;
    QString valeur;
    QString sousTitre;

    bool operator==(const EditeurChiffreAchats&) const = default;
};

QList<EditeurChiffreAchats> panoramaAchats(const EditeurAchatListe& liste, bool avoirs);

}  // namespace tavik::editeur
