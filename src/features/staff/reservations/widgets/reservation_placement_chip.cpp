/*
 * Turns a booking's placement into the pill shown to staff, with text, icon and colour each picked
 * by its own switch on the same placement value. newReservationPlacementChip puts the three
 * together, and the text of an assigned booking comes from reservationPlacedLabel.
 * newReservationMultiTablesChip looks at no placement and shows the joined list in the colour and
 * icon of a placed booking. Both read the parent's palette once, while building the pill.
 */
#include "features/staff/reservations/widgets/reservation_placement_chip.h"

#include "theme/context_extensions.h"

#include <QStringList>

namespace tavik::reservations {

namespace {

QString placementChipText(ReservationPlacementStatus placement, std::optional<int> tableNumero,
                          const std::optional<QList<ReservationTableRef>>& tables) {
    // There is no default case, so a compiler that warns about incomplete switches points here
    // when an enumerator is added. The unknown placement breaks out to the dash.
    switch (placement) {
        case ReservationPlacementStatus::unassigned:
            return QStringLiteral("À placer");
        case ReservationPlacementStatus::assigned:
            return reservationPlacedLabel(tableNumero, tables);
        case ReservationPlacementStatus::unknown:
            break;
    }
    return QStringLiteral("—");
}

KitIcon placementChipIcon(ReservationPlacementStatus placement) {
    switch (placement) {
        case ReservationPlacementStatus::unassigned:
            return KitIcon::emptyCircle;
        case ReservationPlacementStatus::assigned:
            return KitIcon::table;
        case ReservationPlacementStatus::unknown:
            break;
    }
    return KitIcon::helpCircle;
}

QColor placementChipColor(ReservationPlacementStatus placement, const AppColors& c) {
    switch (placement) {
        case ReservationPlacementStatus::unassigned:
            return c.warning;
        case ReservationPlacementStatus::assigned:
            return c.success;
        case ReservationPlacementStatus::unknown:
            break;
    }
    return c.textSecondary;
}

}  // namespace

QString reservationTablesJoinedLabel(const QList<ReservationTableRef>& tables) {
    QStringList labels;
    for (const ReservationTableRef& table : tables) {
        // A table without a number keeps its place in the text: table 3 followed by an unnumbered
        // one gives "T3+T?". An empty list gives an empty string.
        labels.append(table.numero ? u'T' + QString::number(*table.numero) : QStringLiteral("T?"));
    }
    return labels.join(u'+');
}

QString reservationPlacedLabel(std::optional<int> tableNumero,
                               const std::optional<QList<ReservationTableRef>>& tables) {
    if (tables && tables->size() > 1) {
        return reservationTablesJoinedLabel(*tables);
    }
    // A non-empty list wins over tableNumero, even when its table has no number. A list holding
    // table 12 beside a tableNumero of 5 gives "Table 12"; a list whose single table is unnumbered
    // gives "Placée", whatever tableNumero holds.
    const std::optional<int> number = tables && !tables->isEmpty() ? tables->first().numero : tableNumero;
    return number ? QStringLiteral("Table ") + QString::number(*number) : QStringLiteral("Placée");
}

KitPill* newReservationPlacementChip(ReservationPlacementStatus placement, std::optional<int> tableNumero,
                                     const std::optional<QList<ReservationTableRef>>& tables,
                                     QWidget* parent) {
    auto* pill = new KitPill(placementChipText(placement, tableNumero, tables), placementChipIcon(placement),
                             KitPillLook{placementChipColor(placement, colors(parent))}, parent);
    pill->setObjectName(QStringLiteral("reservation-placement-chip"));
    return pill;
}

// The list goes straight to the joined form, so a single table 3 would read "T3" here and not
// "Table 3". The row tile calls this from two tables up.
KitPill* newReservationMultiTablesChip(const QList<ReservationTableRef>& tables, QWidget* parent) {
    auto* pill = new KitPill(reservationTablesJoinedLabel(tables), KitIcon::table,
                             KitPillLook{colors(parent).success}, parent);
    pill->setObjectName(QStringLiteral("reservation-multi-tables-chip"));
    pill->addMark(QStringLiteral("⊞"));
    return pill;
}

}  // namespace tavik::reservations
