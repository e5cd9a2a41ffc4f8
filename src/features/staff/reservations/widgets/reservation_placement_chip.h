#pragma once

// Where a booking sits: "À placer", "Table 12", "T3+T4" for several tables, or "Placée".

#include "core/utils/reservation_enums.h"
#include "features/staff/reservations/models/reservation_parts.h"
#include "shared/components/kit_pill.h"

#include <QList>

#include <optional>

namespace tavik::reservations {

// "T3+T4" ("T?" for a table without number).
QString reservationTablesJoinedLabel(const QList<ReservationTableRef>& tables);
// The label of a placed booking: the joined tables when the list holds several, else "Table "
// and the number (of the list's first table, else the given one), else "Placée".
QString reservationPlacedLabel(std::optional<int> tableNumero,
                               const std::optional<QList<ReservationTableRef>>& tables);

// The kit's pill of where a booking sits, in the placement's colour and icon.
KitPill* newReservationPlacementChip(ReservationPlacementStatus placement, std::optional<int> tableNumero,
                                     const std::optional<QList<ReservationTableRef>>& tables,
                                     QWidget* parent = nullptr);

// The kit's pill of a booking on several tables: "T3+T4" and the mark "⊞".
KitPill* newReservationMultiTablesChip(const QList<ReservationTableRef>& tables, QWidget* parent = nullptr);

}  // namespace tavik::reservations
