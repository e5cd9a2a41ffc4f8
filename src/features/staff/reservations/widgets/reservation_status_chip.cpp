/*
 * Maps a booking status to its French label and its colour, and joins the two in a pill without an
 * icon. The mappings are separate functions, so a caller can use the text or the colour without
 * building a widget, and a new status has to be considered in both.
 */
#include "features/staff/reservations/widgets/reservation_status_chip.h"

#include "theme/context_extensions.h"

namespace tavik::reservations {

QString reservationStatusLabel(ReservationStatus status) {
    // Each status is listed and there is no default, so compilers with switch warnings report a
    // new enumerator here. Unknown falls through to the dash.
    switch (status) {
        case ReservationStatus::pendingPayment:
            return QStringLiteral("En attente paiement");
        case ReservationStatus::pendingApproval:
            return QStringLiteral("À valider");
        case ReservationStatus::confirmed:
            return QStringLiteral("Confirmée");
        case ReservationStatus::arrived:
            return QStringLiteral("Arrivée");
        case ReservationStatus::honored:
            return QStringLiteral("Honorée");
        case ReservationStatus::noShow:
            return QStringLiteral("No-show");
        case ReservationStatus::cancelled:
            return QStringLiteral("Annulée");
        case ReservationStatus::rejected:
            return QStringLiteral("Refusée");
        case ReservationStatus::pendingCard:
            return QStringLiteral("En attente d'empreinte");
        case ReservationStatus::expired:
            return QStringLiteral("Expirée");
        case ReservationStatus::unknown:
            break;
    }
    return QStringLiteral("—");
}

// Colours group the statuses: the three pending ones share the warning colour, confirmed and
// honored the success colour, noShow and rejected the error colour. Cancelled, expired and unknown
// land in the default, and so would a new status, with no compiler warning to tell of it.
QColor reservationStatusColor(ReservationStatus status, const AppColors& c) {
    switch (status) {
        case ReservationStatus::pendingPayment:
        case ReservationStatus::pendingApproval:
        case ReservationStatus::pendingCard:
            return c.warning;
        case ReservationStatus::confirmed:
        case ReservationStatus::honored:
            return c.success;
        case ReservationStatus::arrived:
            return c.info;
        case ReservationStatus::noShow:
        case ReservationStatus::rejected:
            return c.error;
        default:
            return c.textSecondary;
    }
}

KitPill* newReservationStatusChip(ReservationStatus status, QWidget* parent) {
    auto* pill = new KitPill(reservationStatusLabel(status), std::nullopt,
                             KitPillLook{reservationStatusColor(status, colors(parent))}, parent);
    pill->setObjectName(QStringLiteral("reservation-status-chip"));
    return pill;
}

}  // namespace tavik::reservations
