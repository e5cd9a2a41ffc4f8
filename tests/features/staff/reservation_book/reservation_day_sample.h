#pragma once

// A booking of Wednesday 18 March 2026 for the book's rule and label tests.

#include "features/staff/reservations/models/reservation.h"

namespace tavik::reservations {

inline Reservation sampleDayReservation(const QString& id, ReservationStatus status, QDateTime at = {}) {
    Reservation r;
    r.id = id;
    r.reference = QStringLiteral("RES-") + id;
    r.status = status;
    r.reservedAt = at.isValid() ? at : QDateTime(QDate(2026, 3, 18), QTime(20, 0));
    r.customerName = QStringLiteral("Client ") + id;
    r.customerPhone = QStringLiteral("+33612345678");
    r.partySize = 4;
    r.seatingDurationMinutes = 90;
    return r;
}

}  // namespace tavik::reservations
