/*
 * Shows the day's slots as groups of hand-painted, checkable chips, each group under its heading
 * when it has one. setSlots compares its input with what is shown and, on a change, rebuild
 * replaces the chips. Checking a chip only reports the slot through the callback; selected_
 * changes in setSlots alone, so the owner passes the choice back for the ribbon to hold it.
 */
#include "features/staff/reservations/widgets/slot_chips_ribbon.h"

#include "features/staff/reservations/utils/create_reservation_texts.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/part_rebuild.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSlotChipMinWidth = 60;
constexpr int kSlotChipMinHeight = 44;

// Decides only the muted look. Whether a chip can be pressed comes from slotIsTappable, so the two
// can differ and paintEvent handles a muted chip that is still enabled.
bool slotUnavailable(ReservationSlotStatus status) {
    return status == ReservationSlotStatus::sature || status == ReservationSlotStatus::complet ||
           status == ReservationSlotStatus::ferme || status == ReservationSlotStatus::passe;
}

// Text for measuring and for the accessible name. paintEvent draws the time and the mark apart, as
// they differ in colour, and must keep the same string for the width to fit.
QString slotChipTime(const DayAvailabilitySlot& slot) {
    return reservationHourLabel(slot.slotAt) +
           (slot.status == ReservationSlotStatus::dispoCombo ? u" ⊞"_s : QString());
}

}  // namespace

SlotChip::SlotChip(const DayAvailabilitySlot& slot, bool selected, QWidget* parent)
    : QPushButton(parent), slot_(slot), selected_(selected) {
    setObjectName(u"slotChip-%1"_s.arg(reservationHourLabel(slot.slotAt)));
    // Painted by hand; the accessible name carries both lines for screen readers.
    const std::optional<QString> detail = slotChipDetail(slot);
    setAccessibleName(slotChipTime(slot) + (detail ? u" "_s + *detail : QString()));
    // One of the day's times, the chosen one checked (the ribbon is built again on a choice).
    setCheckable(true);
    setAutoExclusive(true);
    // Done before rebuild connects to toggled, so building the ribbon with a time already chosen
    // does not report it as a new choice.
    setChecked(selected);
    setEnabled(slotIsTappable(slot));
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setMinimumSize(kSlotChipMinWidth, kSlotChipMinHeight);
}

// The wider line plus 24, and the lines' heights plus 14, never below the minimum. A time 38 wide
// over a detail 52 wide gives 76; lines of 18 and 14 give 46, while a single line of 18 gives 32
// and is raised to 44.
QSize SlotChip::sizeHint() const {
    const AppTextStyles& t = textStyles(this);
    const QFontMetrics time(t.labelLarge.font());
    const QFontMetrics small(t.labelSmall.font());
    int width = time.horizontalAdvance(slotChipTime(slot_));
    int height = time.height();
    if (const std::optional<QString> detail = slotChipDetail(slot_)) {
        width = std::max(width, small.horizontalAdvance(*detail));
        height += small.height();
    }
    return {std::max(kSlotChipMinWidth, width + 24), std::max(kSlotChipMinHeight, height + 14)};
}

void SlotChip::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool combo = slot_.status == ReservationSlotStatus::dispoCombo;
    QColor fill = c.surface;
    QColor border = c.border;
    qreal borderWidth = 1.0;
    QColor timeColor = c.textPrimary;
    // The first match wins: a chosen chip takes the primary colours whatever its status, and the
    // accent outline is left to a combo that is not chosen.
    if (selected_) {
        fill = c.primary;
        border = c.primary;
        timeColor = c.onPrimary;
    } else if (slotUnavailable(slot_.status)) {
        fill = c.surfaceMuted;
        timeColor = isEnabled() ? c.textSecondary : c.textTertiary;
    } else if (combo) {
        border = c.accent;
        borderWidth = 1.5;
    }
    // A pen is centred on its path, so the box shrinks by half the outline, 0.75 for a width of
    // 1.5; otherwise the outer half would be cut at the widget's edge.
    const QRectF box =
        QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(fill);
    drawRounded(painter, box, radius::card);

    const std::optional<QString> detail = slotChipDetail(slot_);
    const QFontMetrics timeMetrics(t.labelLarge.font());
    const QFontMetrics smallMetrics(t.labelSmall.font());
    const int totalHeight = timeMetrics.height() + (detail ? smallMetrics.height() : 0);
    // The lines are centred as one block: lines of 18 and 14 in a chip 46 high start at 7. A chip
    // without detail centres the time alone.
    int y = (height() - totalHeight) / 2;
    const QString time = reservationHourLabel(slot_.slotAt);
    const QString mark = combo ? u" ⊞"_s : QString();
    // Measured as one string so that the time and its mark are centred together, although two
    // calls draw them.
    const int lineWidth = timeMetrics.horizontalAdvance(time + mark);
    int x = (width() - lineWidth) / 2;
    painter.setFont(t.labelLarge.font());
    painter.setPen(timeColor);
    painter.drawText(QRect(x, y, lineWidth, timeMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, time);
    if (combo) {
        painter.setPen(selected_ ? c.onPrimary : c.accent);
        painter.drawText(QRect(x + timeMetrics.horizontalAdvance(time), y,
                               timeMetrics.horizontalAdvance(mark), timeMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, mark);
    }
    if (detail) {
        y += timeMetrics.height();
        QColor detailColor = selected_ ? c.onPrimary : c.textSecondary;
        if (selected_) {
            detailColor.setAlphaF(0.85);
        }
        painter.setFont(t.labelSmall.font());
        painter.setPen(detailColor);
        // Elided to 8 less than the chip, which leaves at least 4 on each side of a detail too
        // long for it.
        painter.drawText(QRect(0, y, width(), smallMetrics.height()), Qt::AlignCenter,
                         smallMetrics.elidedText(*detail, Qt::ElideRight, width() - 8));
    }
}

SlotChipsRibbon::SlotChipsRibbon(OnSelected onSelected, QWidget* parent)
    : QWidget(parent), onSelected_(std::move(onSelected)) {
    setObjectName(u"slotChipsRibbon"_s);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(space::s12);
}

void SlotChipsRibbon::setSlots(const QList<DayAvailabilitySlot>& slots,
                               const std::optional<QDateTime>& selected) {
    // Unchanged input keeps the present chips, and with them the focus and any press under way.
    // built_ lets the very first call through even when an empty list equals the initial state.
    if (built_ && slots == slots_ && selected == selected_) {
        return;
    }
    slots_ = slots;
    selected_ = selected;
    built_ = true;
    rebuild();
}

void SlotChipsRibbon::rebuild() {
    // The chips of the previous slots hide at once (until their deletion a chip of the previous day
    // would still show and take a tap for a slot no longer offered), and a time chosen by the
    // keyboard keeps it on its chip.
    PartRebuild::refill(column_, [this] {
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        for (const SlotGroup& group : groupReservationSlots(slots_)) {
            if (!group.heading.isEmpty()) {
                auto* heading = new QLabel(group.heading);
                heading->setObjectName(u"slotGroupHeading"_s);
                AppTextStyle style = t.labelSmall.withColor(c.textSecondary);
                style.letterSpacing = 1.2;
                style.applyTo(heading);
                column_->addWidget(heading);
            }
            // Each group has its own host, and auto-exclusive buttons exclude only siblings, so
            // checking a chip does not uncheck one in another group; the next rebuild settles
            // that.
            auto* flowHost = new QWidget;
            auto* flow = new FlowLayout(flowHost, 8, 8);
            flow->setContentsMargins(0, 0, 0, 0);
            for (const DayAvailabilitySlot& slot : group.slots) {
                // A chosen time that can no longer be tapped is shown unchecked, by its status
                // alone.
                const bool selected = selected_ && slotIsTappable(slot) && slot.slotAt == *selected_;
                auto* chip = new SlotChip(slot, selected);
                // A click, a key or a screen reader's toggle action checks the time: each is a choice.
                connect(chip, &QAbstractButton::toggled, this, [this, slot](bool on) {
                    // toggled also fires on the chip that loses its check, which is not a choice.
                    if (on && onSelected_) {
                        onSelected_(slot);
                    }
                });
                flow->addWidget(chip);
            }
            column_->addWidget(flowHost);
        }
    });
}

}  // namespace tavik::reservations
