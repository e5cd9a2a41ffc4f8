#pragma once

// The day's figures of the reservation book, the rule that marks a confirmed booking late, and
// the search narrowing the day's list on the device.

#include "features/staff/reservations/models/reservation.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace tavik::reservations {

struct ReservationKpis {
    int aDebiter = 0;
    int aTraiter = 0;
    int arrivees = 0;
    int confirmees = 0;
    int enRetard = 0;
    int total = 0;
    bool operator==(const ReservationKpis&) const = default;
};

// Late: confirmed, and now at or past the reserved time plus the no-show delay (30 minutes when
// the booking rules are not loaded).
bool isReservationLate(std::optional<int> noShowDelayMinutes, const QDateTime& now,
                       const Reservation& reservation);

// One pass over the day's list as the server filtered it (the search plays no part).
ReservationKpis computeReservationKpis(const QList<Reservation>& reservations,
                                       std::optional<int> noShowDelayMinutes, const QDateTime& now);

// Keeps, in order, the bookings whose "name reference phone" (lower case) holds the trimmed,
// lower-cased search as one piece; a blank search keeps them all.
QList<Reservation> applyReservationSearch(const QList<Reservation>& reservations, const QString& search);

}  // namespace tavik::reservations
