#pragma once

// The one label and colour of each booking status, for the rows and the detail sheet.

#include "core/utils/reservation_enums.h"
#include "shared/components/kit_pill.h"

namespace tavik {
struct AppColors;
}

namespace tavik::reservations {

// "Confirmée", "À valider"... ("—" for a status the application does not know).
QString reservationStatusLabel(ReservationStatus status);
QColor reservationStatusColor(ReservationStatus status, const AppColors& colors);

// The kit's pill of a booking's status: its label in its colour.
KitPill* newReservationStatusChip(ReservationStatus status, QWidget* parent = nullptr);

}  // namespace tavik::reservations
