/*
 * Turns a day's bookings into dashboard figures and narrows the same list by a typed search. The
 * figures come from one loop that relies on the hold policy for the charge test and on the
 * lateness rule for confirmed bookings. Nothing is kept between calls, and the caller passes the
 * time, so one call judges the whole list against the same instant.
 */
#include "features/staff/reservations/state/reservation_kpis.h"

#include "features/staff/reservations/state/reservation_hold_policy.h"

namespace tavik::reservations {

namespace {
constexpr int kDefaultLateDelayMinutes = 30;
}

bool isReservationLate(std::optional<int> noShowDelayMinutes, const QDateTime& now,
                       const Reservation& reservation) {
    if (reservation.status != ReservationStatus::confirmed) {
        return false;
    }
    const QDateTime lateFrom =
        noShowAvailableAt(noShowDelayMinutes.value_or(kDefaultLateDelayMinutes), reservation.reservedAt);
    // The limit itself counts as late: with no delay given, a table booked for 20:00 is late from
    // 20:30 sharp.
    return !(now < lateFrom);
}

ReservationKpis computeReservationKpis(const QList<Reservation>& reservations,
                                       std::optional<int> noShowDelayMinutes, const QDateTime& now) {
    ReservationKpis kpis;
    kpis.total = int(reservations.size());
    for (const Reservation& reservation : reservations) {
        // Tested outside the switch, so one booking may add to this figure and to the one for its
        // status.
        if (canChargeHold(now, reservation)) {
            ++kpis.aDebiter;
        }
        switch (reservation.status) {
            case ReservationStatus::pendingApproval:
                ++kpis.aTraiter;
                break;
            case ReservationStatus::confirmed:
                ++kpis.confirmees;
                if (isReservationLate(noShowDelayMinutes, now, reservation)) {
                    ++kpis.enRetard;
                }
                break;
            case ReservationStatus::arrived:
                ++kpis.arrivees;
                break;
            default:
                break;
        }
    }
    return kpis;
}

QList<Reservation> applyReservationSearch(const QList<Reservation>& reservations, const QString& search) {
    const QString q = search.trimmed().toLower();
    if (q.isEmpty()) {
        return reservations;
    }
    QList<Reservation> kept;
    for (const Reservation& reservation : reservations) {
        // The spaces let a search run across fields: "roy r12" finds Anne Roy with reference R12,
        // but "roy anne" does not.
        const QString haystack =
            (reservation.customerName + u' ' + reservation.reference + u' ' + reservation.customerPhone)
                .toLower();
        if (haystack.contains(q)) {
            kept.append(reservation);
        }
    }
    return kept;
}

}  // namespace tavik::reservations
