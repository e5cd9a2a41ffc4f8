/*
 * Turns a day's bookings, the floor plan and the service hours into rows, rectangles and a minute
 * range for a horizontal timeline. layoutTimeline filters and sorts the bookings, picks the tables
 * to show, fixes the range, stacks the rows and only then places the blocks, since each block
 * needs both the range's start and its row's top. Horizontal positions are minutes from the day's
 * midnight, less startMinute, times kPixelsPerMinute; xOf and timelineSlotAt use the same scale.
 * Bookings without a table go to a separate list, stacked in lanes.
 */
#include "features/staff/reservations/utils/reservation_timeline_layout.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace tavik::reservations {

using namespace timeline;

namespace {

// A counter place sorts by its counter number and falls back to the table number, as
// timelineTableLabel does. Both kinds share one scale, so C3 and T3 tie and the stable sort keeps
// their incoming order.
qint64 timelineTableSortKey(const EmplacementMapWorld& table) {
    if (table.isComptoir.value_or(false) && table.numeroComptoir) {
        return *table.numeroComptoir;
    }
    return table.numero.value_or(kUnnumberedSortKey);
}

QString timelineBlockLabel(const TimelineBooking& booking, bool multiTable) {
    QString label = multiTable ? QStringLiteral("⊞ ") : QString();
    label += booking.customerName + QStringLiteral(" · ") + QString::number(booking.partySize) +
             QStringLiteral("p");
    return label;
}

TimelineBlock timelineBlockFor(const TimelineBooking& booking, const QDate& day, int startMinute, int row,
                               double rowTop, bool multiTable) {
    const double m = timelineMinutesOfDay(day, booking.reservedAt);
    const double left = (m - startMinute) * kPixelsPerMinute;
    // A short booking is widened to the minimum, so the rectangle can end later than the booking
    // does. The label test below and the lane packing both use this drawn width.
    const double width = std::max(booking.durationMinutes * kPixelsPerMinute, kMinBlockWidth);
    TimelineBlock block;
    block.source = booking.source;
    block.row = row;
    block.rect = QRectF(left, rowTop + kBlockInset, width, kBlockHeight);
    block.kind = timelineBlockKind(booking.status, booking.late);
    block.label = timelineBlockLabel(booking, multiTable);
    block.showLabel = width >= kLabelMinWidth;
    return block;
}

int timelineBlockHit(const QList<TimelineBlock>& blocks, const QPointF& point) {
    // Blocks are appended by start time, so searching from the end picks the later booking where
    // two overlap.
    for (int i = int(blocks.size()) - 1; i >= 0; --i) {
        if (blocks[i].rect.contains(point)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

int TimelineLayout::rowAt(double y) const {
    for (int i = 0; i < rows.size(); ++i) {
        // The bottom edge is excluded, so a point on the border of two rows belongs to the lower
        // one. Floor header rows are returned too; a caller wanting a table must check
        // floorHeader.
        if (rows[i].top <= y && y < rows[i].top + rows[i].height) {
            return i;
        }
    }
    return -1;
}

int TimelineLayout::blockAt(const QPointF& point) const {
    return timelineBlockHit(blocks, point);
}

int TimelineLayout::unassignedBlockAt(const QPointF& point) const {
    return timelineBlockHit(unassignedBlocks, point);
}

std::optional<double> TimelineLayout::xOf(const QDate& day, const QDateTime& time) const {
    const double m = timelineMinutesOfDay(day, time);
    // Both ends of the range are accepted; a time outside has no position.
    if (m < startMinute || m > endMinute) {
        return std::nullopt;
    }
    return (m - startMinute) * kPixelsPerMinute;
}

bool isDisplayedOnTimeline(ReservationStatus status) {
    switch (status) {
        case ReservationStatus::cancelled:
        case ReservationStatus::rejected:
        case ReservationStatus::expired:
        case ReservationStatus::noShow:
            return false;
        // A status not listed above is shown, so a newly added one appears unless it is put in the
        // hidden group.
        default:
            return true;
    }
}

// Counts wall-clock minutes from the given day's midnight in local time, letting other days run
// past the ends: 00:30 the next day is 1470 and 23:30 the day before is -30. Each day counts as
// 1440 minutes, even when the clocks change.
double timelineMinutesOfDay(const QDate& day, const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const qint64 days = day.daysTo(local.date());
    const QTime t = local.time();
    return double(days) * 1440.0 + t.hour() * 60 + t.minute() + t.second() / 60.0;
}

std::optional<int> parseTimelineHhMm(const QString& text) {
    const QStringList parts = text.split(u':');
    // Parts after the second are ignored, so "18:30" and "18:30:00" both give 1110. The values are
    // not range-checked: "24:00" gives 1440.
    if (parts.size() < 2) {
        return std::nullopt;
    }
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = parts[0].toInt(&hoursOk);
    const int minutes = parts[1].toInt(&minutesOk);
    if (!hoursOk || !minutesOk) {
        return std::nullopt;
    }
    return hours * 60 + minutes;
}

QPair<int, int> timelineRange(const QDate& day, const QList<TimelineServiceWindow>& windows,
                              const QList<TimelineBooking>& shown) {
    double start = kDefaultStartMinute;
    double end = kDefaultEndMinute;
    bool windowSeen = false;
    const int weekday = day.dayOfWeek();  // 1 Monday ... 7 Sunday
    for (const TimelineServiceWindow& window : windows) {
        // Windows count weekdays from 0 for Monday while QDate counts from 1, hence the shift.
        if (window.weekday + 1 != weekday) {
            continue;
        }
        const auto from = parseTimelineHhMm(window.start);
        const auto to = parseTimelineHhMm(window.end);
        if (!from || !to) {
            continue;
        }
        // The first readable window of the day replaces the defaults instead of widening them;
        // otherwise the range could never be narrower than the default one. Later windows only
        // extend it.
        if (!windowSeen) {
            start = *from - kMarginMinutes;
            end = *to + kMarginMinutes;
            windowSeen = true;
        } else {
            start = std::min(start, double(*from - kMarginMinutes));
            end = std::max(end, double(*to + kMarginMinutes));
        }
    }
    // Bookings outside the service hours widen the range so that they stay visible. Rounding
    // outwards keeps the int conversions below from cutting into the margin.
    for (const TimelineBooking& booking : shown) {
        const double m = timelineMinutesOfDay(day, booking.reservedAt);
        start = std::min(start, std::floor(m - kMarginMinutes));
        end = std::max(end, std::ceil(m + booking.durationMinutes + kMarginMinutes));
    }
    // The start is rounded down to the grid and the end up: with a 30-minute grid, 1010 and 1355
    // would become 990 and 1380. The start is held at midnight, but the end may pass 1440 for a
    // late service.
    int first = (int(start) / kGridMinutes) * kGridMinutes;
    if (first < 0) {
        first = 0;
    }
    int last = ((int(end) + kGridMinutes - 1) / kGridMinutes) * kGridMinutes;
    if (last - first < kMinSpanMinutes) {
        // The end stays on the grid only as long as kMinSpanMinutes is a multiple of kGridMinutes.
        last = first + kMinSpanMinutes;
    }
    return {first, last};
}

TimelineBlockKind timelineBlockKind(ReservationStatus status, bool late) {
    switch (status) {
        case ReservationStatus::pendingPayment:
        case ReservationStatus::pendingApproval:
            return TimelineBlockKind::pending;
        case ReservationStatus::confirmed:
            // Lateness changes the kind of a confirmed booking only; the other statuses ignore the
            // flag.
            return late ? TimelineBlockKind::confirmedLate : TimelineBlockKind::confirmed;
        case ReservationStatus::arrived:
            return TimelineBlockKind::arrived;
        case ReservationStatus::honored:
            return TimelineBlockKind::honored;
        case ReservationStatus::pendingCard:
            return TimelineBlockKind::pendingCard;
        default:
            return TimelineBlockKind::other;
    }
}

TimelineLayout layoutTimeline(const QDate& day, const QList<TimelineBooking>& bookings,
                              const QList<EtageMapWorld>& floors,
                              const QList<TimelineServiceWindow>& windows) {
    QList<TimelineBooking> shown;
    for (const TimelineBooking& booking : bookings) {
        if (isDisplayedOnTimeline(booking.status)) {
            shown.append(booking);
        }
    }
    // The lane packing below depends on this order, because it remembers only where each lane
    // ends.
    std::stable_sort(shown.begin(), shown.end(), [](const TimelineBooking& a, const TimelineBooking& b) {
        return a.reservedAt < b.reservedAt;
    });

    QSet<QString> bookedTables;
    for (const TimelineBooking& booking : shown) {
        for (const QString& id : booking.tableIds) {
            bookedTables.insert(id);
        }
    }

    QList<QPair<qint64, QList<EmplacementMapWorld>>> keptFloors;
    for (const EtageMapWorld& floor : floors) {
        QList<EmplacementMapWorld> kept;
        for (const EmplacementMapWorld& table : floor.emplacements) {
            // A table not marked either way counts as reservable. One marked as not reservable is
            // still kept when a shown booking uses it, so that the booking has a row to sit on.
            if (table.isReservable.value_or(true) || bookedTables.contains(table.id)) {
                kept.append(table);
            }
        }
        if (kept.isEmpty()) {
            continue;
        }
        std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
            return timelineTableSortKey(a) < timelineTableSortKey(b);
        });
        keptFloors.append({floor.etage.value_or(0), kept});
    }

    TimelineLayout layout;
    const auto range = timelineRange(day, windows, shown);
    layout.startMinute = range.first;
    layout.endMinute = range.second;

    QHash<QString, int> rowOfTable;
    int top = 0;
    // Headers are needed only to tell floors apart, and floors left without tables were already
    // dropped, so a single remaining floor has none.
    const bool headers = keptFloors.size() > 1;
    for (const auto& [number, tables] : keptFloors) {
        if (headers) {
            TimelineRow header;
            header.floorHeader = true;
            header.floorNumber = number;
            header.top = top;
            header.height = kFloorRowHeight;
            layout.rows.append(header);
            top += kFloorRowHeight;
        }
        for (const EmplacementMapWorld& table : tables) {
            TimelineRow row;
            row.table = table;
            row.top = top;
            row.height = kTableRowHeight;
            // The index is taken just before the append and counts header rows too, so it points
            // straight into layout.rows.
            rowOfTable.insert(table.id, int(layout.rows.size()));
            layout.rows.append(row);
            top += kTableRowHeight;
        }
    }
    layout.bodyHeight = top;

    // The right edge of the last booking of each lane of bookings to place.
    QList<double> laneEnds;
    for (const TimelineBooking& booking : shown) {
        if (booking.tableIds.isEmpty()) {
            TimelineBlock block = timelineBlockFor(booking, day, layout.startMinute, -1, 0, false);
            qsizetype lane = 0;
            // Takes the first lane whose last block ends by this one's left edge. The half pixel
            // absorbs rounding, so back-to-back bookings share a lane: an end at 120 accepts a
            // start at 120 but sends a start at 100 to the next lane.
            while (lane < laneEnds.size() && laneEnds[lane] > block.rect.left() + 0.5) {
                ++lane;
            }
            if (lane == laneEnds.size()) {
                laneEnds.append(0);
            }
            laneEnds[lane] = block.rect.right();
            block.rect.translate(0, double(lane) * kTableRowHeight);
            layout.unassignedBlocks.append(block);
            continue;
        }
        const bool multi = booking.tableIds.size() > 1;
        for (const QString& id : booking.tableIds) {
            const auto it = rowOfTable.constFind(id);
            // A table id that is not on the kept floors has no row, so it gets no block; the
            // booking's other tables still get theirs.
            if (it == rowOfTable.constEnd()) {
                continue;
            }
            layout.blocks.append(
                timelineBlockFor(booking, day, layout.startMinute, *it, layout.rows[*it].top, multi));
        }
    }
    layout.unassignedLanes = int(laneEnds.size());
    return layout;
}

// Converts a horizontal position back to the start of the slot under it. Slots are counted from
// midnight, not from startMinute: with a step of 15, a position at minute 1117 gives slot 74,
// minute 1110, so 18:30.
std::optional<QDateTime> timelineSlotAt(const QDate& day, const QDateTime& now, int stepMinutes,
                                        int startMinute, double x) {
    // A step below 1 is replaced, as it would otherwise divide by zero or count backwards.
    const int step = stepMinutes < 1 ? kDefaultSlotStep : stepMinutes;
    const double minute = startMinute + x / kPixelsPerMinute;
    const int slot = int(minute / step);
    const int slotMinute = step * slot;
    // Minutes past midnight move to the next date, so 1470 becomes 00:30 on the following day.
    const QDate date = day.addDays(slotMinute / 1440);
    const int inDay = slotMinute % 1440;
    const QDateTime candidate(date, QTime(inDay / 60, inDay % 60));
    // The slot's start is compared, not the exact position, so a slot already under way is refused
    // while one starting exactly now is accepted.
    if (candidate < now) {
        return std::nullopt;
    }
    return candidate;
}

QString timelineHourLabel(int minute) {
    // The hour wraps after midnight and is not padded, while the minutes take two digits: 1500
    // gives "1h00".
    return QString::number((minute / 60) % 24) + u'h' +
           QStringLiteral("%1").arg(minute % 60, 2, 10, QChar(u'0'));
}

QString timelineNowLabel(const QDateTime& time) {
    const QTime t = time.toLocalTime().time();
    return QString::number(t.hour()) + u'h' + QStringLiteral("%1").arg(t.minute(), 2, 10, QChar(u'0'));
}

QString timelineTableLabel(const EmplacementMapWorld& table) {
    const bool counter = table.isComptoir.value_or(false);
    const QString prefix = counter ? QStringLiteral("C") : QStringLiteral("T");
    // A counter place without its own number keeps the C prefix and uses the table number; with
    // neither number it reads "C?".
    if (counter && table.numeroComptoir) {
        return prefix + QString::number(*table.numeroComptoir);
    }
    if (table.numero) {
        return prefix + QString::number(*table.numero);
    }
    return prefix + u'?';
}

QString timelineSeatsLabel(const EmplacementMapWorld& table) {
    // An unknown seat count gives an empty text, whereas a known zero reads "0 places".
    if (!table.nbPlaces) {
        return {};
    }
    return *table.nbPlaces == 1 ? QStringLiteral("1 place")
                                : QString::number(*table.nbPlaces) + QStringLiteral(" places");
}

}  // namespace tavik::reservations
