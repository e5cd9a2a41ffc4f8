/*
 * Builds one row of the booking list entirely in the constructor: time and covers on the left,
 * name, chips and an optional subtitle in the middle, a chevron on the right. The chips go into a
 * wrapping layout in a fixed order: status, placement, then the badges whose condition holds. The
 * row keeps its own copy of the booking for reservation(), but nothing here redraws the chips, so
 * a changed booking or a later time needs a new row.
 */
#include "features/staff/reservations/widgets/reservation_row_tile.h"

#include "features/staff/reservations/state/reservation_hold_link_surfaces_policy.h"
#include "features/staff/reservations/state/reservation_hold_policy.h"
#include "features/staff/reservations/state/reservation_kpis.h"
#include "features/staff/reservations/widgets/reservation_placement_chip.h"
#include "features/staff/reservations/widgets/reservation_status_chip.h"
#include "shared/components/elided_label.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::reservations {

namespace {

// One compact, unoutlined look for the late, SMS and card hold badges, so that they differ in
// text, icon and colour alone.
KitPill* rowBadge(const QString& text, KitIcon icon, const QColor& color, QWidget* parent) {
    return new KitPill(
        text, icon,
        KitPillLook{
            .color = color, .outlined = false, .horizontalPadding = 8, .verticalPadding = 3, .iconSize = 12},
        parent);
}

}  // namespace

ReservationRowTile::ReservationRowTile(const Reservation& reservation, std::function<void()> onTap,
                                       std::optional<int> noShowDelayMinutes, const QDateTime& now,
                                       QWidget* parent)
    : TappableCard(std::move(onTap), 16, parent), reservation_(reservation) {
    // The booking's id is part of the object name, which lets a single row be looked up among its
    // siblings.
    setObjectName(QStringLiteral("reservation-row-") + reservation.id);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    row->setSpacing(0);

    auto* when = new QVBoxLayout();
    when->setSpacing(space::s2);
    // The stored instant is shown in the machine's time zone: 18:30 UTC reads "20h30" on a machine
    // at UTC+2. The inner quotes in the format keep the middle h a plain letter; without them Qt
    // would read it as an hour field.
    const QTime local = reservation.reservedAt.toLocalTime().time();
    auto* time = new QLabel(local.toString(QStringLiteral("HH'h'mm")), this);
    t.titleMedium.weight(700).applyTo(time);
    when->addWidget(time);
    auto* covers = new QLabel(QString::number(reservation.partySize) + QStringLiteral(" couv."), this);
    t.labelSmall.withColor(c.textSecondary).applyTo(covers);
    when->addWidget(covers);
    // The stretch holds the time and covers at the top when wrapped chips make the middle column
    // taller.
    when->addStretch();
    row->addLayout(when);
    row->addSpacing(space::s16);

    auto* middle = new QVBoxLayout();
    middle->setSpacing(space::s6);
    auto* name = new ElidedLabel(reservation.customerName, 1, this);
    name->setTextStyle(t.bodyMedium.weight(600));
    middle->addWidget(name);
    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(chips, 8, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(newReservationStatusChip(reservation.status, chips));
    // From two tables up, the list decides and placementStatus is not looked at. With one table or
    // none the list is not handed on, so an assigned booking takes its number from tableNumero
    // alone and reads "Placée" when that is empty.
    if (reservation.tables.size() >= 2) {
        flow->addWidget(newReservationMultiTablesChip(reservation.tables, chips));
    } else {
        flow->addWidget(newReservationPlacementChip(reservation.placementStatus, reservation.tableNumero,
                                                    std::nullopt, chips));
    }
    if (isReservationLate(noShowDelayMinutes, now, reservation)) {
        flow->addWidget(rowBadge(QStringLiteral("En retard"), KitIcon::clock, c.error, chips));
    }
    if (reservation.holdLink && holdLinkSmsFailed(*reservation.holdLink)) {
        flow->addWidget(rowBadge(QStringLiteral("SMS non envoyé"), KitIcon::speechBubble, c.error, chips));
    }
    if (reservation.hold) {
        const auto& hold = *reservation.hold;
        // holdRowBadgeLabel also decides whether there is a badge: without a label, none is added.
        // Only a failed charge changes the icon; a completed charge keeps the card icon in the
        // warning colour, and other states stay grey.
        if (const auto label = holdRowBadgeLabel(hold.status, hold.lateCancelledAt.has_value())) {
            KitIcon icon = KitIcon::creditCard;
            QColor color = c.textSecondary;
            if (hold.status == ReservationCardHoldStatus::chargeFailed) {
                icon = KitIcon::errorCircle;
                color = c.error;
            } else if (hold.status == ReservationCardHoldStatus::charged) {
                color = c.warning;
            }
            flow->addWidget(rowBadge(*label, icon, color, chips));
        }
    }
    middle->addWidget(chips);
    if (const auto subtitle = holdLinkRowSubtitle(reservation, now)) {
        middle->addSpacing(-space::s2);
        auto* line = new QLabel(*subtitle, this);
        t.labelSmall.withColor(c.textSecondary).applyTo(line);
        middle->addWidget(line);
    }
    // The middle column takes all spare width, which pushes the chevron to the right edge and
    // gives the elided name as much room as there is.
    row->addLayout(middle, 1);
    row->addSpacing(space::s8);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 22, c.textSecondary));
    chevron->setFixedSize(22, 22);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

}  // namespace tavik::reservations
