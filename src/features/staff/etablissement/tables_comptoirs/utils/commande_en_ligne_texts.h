#pragma once

// The words and choices of the online-ordering page: a location's label, the order of the tiles,
// the summary of cut locations, the targets of a grouped change and the confirmations' texts.

#include "core/models/resto_table.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::etablissement {

// "Comptoir N°3" (its counter number, else its number), "Comptoir"; "Table N°12", "Table".
QString labelEmplacement(const RestoTable& table);
// Floor ascending; counters before tables; then by number (the counter number for a counter), a
// missing number last.
QList<RestoTable> trierCommandeEnLigne(QList<RestoTable> tables);
// Cut automatically because a reservation is near.
bool coupeeParReservation(const RestoTable& table);
// Joined to another table that leads the group.
bool estSecondaireDUnGroupe(const RestoTable& table);

// "3 emplacements coupés sur 12." or "Commande en ligne ouverte sur tous les emplacements.".
QString resumeCoupures(const QList<RestoTable>& tables);
// What asking to cut one location says.
QString descriptionCoupure(const RestoTable& table);
// The locations a grouped change touches: never the click-and-collect counter, only those not
// already at the value, and when reopening not those cut for a reservation.
QList<RestoTable> ciblesDuLot(const QList<RestoTable>& tables, bool enabled);
QString titreDuLot(qsizetype count, bool enabled);
QString messageDuLot(const QList<RestoTable>& tables, bool enabled);
// What a refused change says, by the HTTP status of the refusal (none when no answer came).
QString messageErreurCommandeEnLigne(std::optional<int> status);

}  // namespace tavik::etablissement
