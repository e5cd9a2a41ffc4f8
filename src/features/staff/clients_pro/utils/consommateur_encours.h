#pragma once

// What a consumer's detail says of its consumption not yet invoiced, from the uninvoiced lines of
// the whole account.

#include "features/staff/clients_pro/models/ligne_encours_client_pro.h"
#include "platform/state/async_value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavik::clients_pro {

// The texts of the block, top to bottom: "Calcul en cours…" while the lines load, "Montant
// indisponible pour le moment." when they failed, "Aucune consommation en attente de facturation."
// without a line of the consumer; otherwise the total incl. VAT ("12,00 € TTC"), "soit 10,00 € HT"
// and "1 consommation, la dernière le 10/12/2026" (the latest date as received).
QStringList consommateurEncoursTexts(const AsyncValue<QList<LigneEncoursClientPro>>& lignes,
                                     const QString& consommateurId);

}  // namespace tavik::clients_pro
