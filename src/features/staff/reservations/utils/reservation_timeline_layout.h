#pragma once

// Geometry of the day planning: which rows the tables give, the time range shown, where each
// booking's block lies and which slot an empty tap means. Pure: the planning widget paints what
// this computes, and tests check it without painting.

#include "core/utils/reservation_enums.h"
#include "features/staff/exploitation/models/table_map_records.h"
#include "features/staff/reservations/config/models/reservation_config.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace tavik::reservations {

using exploitation::EmplacementMapWorld;
using exploitation::EtageMapWorld;
// A service window of the booking rules: weekday 0 for Monday to 6 for Sunday, times "HH:MM".
using TimelineServiceWindow = reservations::ReservationServiceWindow;

namespace timeline {
inline constexpr double kPixelsPerMinute = 1.6;
inline constexpr int kLeftColumnWidth = 112;
inline constexpr int kHeaderHeight = 40;
inline constexpr int kTableRowHeight = 48;
inline constexpr int kFloorRowHeight = 28;
inline constexpr int kBlockHeight = 40;
// A booking's block stands in the middle of its table's row.
inline constexpr int kBlockInset = (kTableRowHeight - kBlockHeight) / 2;
inline constexpr double kMinBlockWidth = 10;
inline constexpr double kLabelMinWidth = 60;
inline constexpr int kDefaultStartMinute = 660;
inline constexpr int kDefaultEndMinute = 1380;
inline constexpr int kMarginMinutes = 30;
inline constexpr int kGridMinutes = 15;
inline constexpr int kMinSpanMinutes = 240;
inline constexpr int kDefaultSlotStep = 30;
inline constexpr int kInitialScrollLead = 200;
// A table without a number sorts after every numbered one.
inline constexpr qint64 kUnnumberedSortKey = 1048576;
}  // namespace timeline

// What the planning needs of one booking; `source` is its index in the caller's list.
struct TimelineBooking {
    int source = -1;
    ReservationStatus status = ReservationStatus::unknown;
    QDateTime reservedAt;
    int durationMinutes = 0;
    int partySize = 0;
    QString customerName;
    // Its tables in order: the assigned list, else its single table, else none.
    QStringList tableIds;
    bool late = false;
};

// How a block looks, by status (the colours are the widget's).
enum class TimelineBlockKind { pending, confirmed, confirmedLate, arrived, honored, pendingCard, other };

struct TimelineRow {
    bool floorHeader = false;
    qint64 floorNumber = 0;
    EmplacementMapWorld table;  // for a table row
    int top = 0;
    int height = 0;
};

struct TimelineBlock {
    int source = -1;
    // Row index in `rows`, or -1 for the unassigned row.
    int row = -1;
    // In body coordinates (the unassigned row's own coordinates for its blocks).
    QRectF rect;
    TimelineBlockKind kind = TimelineBlockKind::other;
    QString label;
    bool showLabel = false;
};

struct TimelineLayout {
    int startMinute = timeline::kDefaultStartMinute;
    int endMinute = timeline::kDefaultEndMinute;
    QList<TimelineRow> rows;
    int bodyHeight = 0;
    // Blocks in drawing order (earliest booking first).
    QList<TimelineBlock> blocks;
    QList<TimelineBlock> unassignedBlocks;
    // Bookings to place that overlap in time stand in lanes of their own, one row high each.
    int unassignedLanes = 0;

    double width() const { return (endMinute - startMinute) * timeline::kPixelsPerMinute; }
    bool hasUnassignedRow() const { return !unassignedBlocks.isEmpty(); }
    // The height of the bookings to place, their lanes one under the other.
    int unassignedHeight() const { return std::max(1, unassignedLanes) * timeline::kTableRowHeight; }
    // No reservable table on any floor: the planning shows its empty state.
    bool noTables() const { return rows.isEmpty(); }
    // The row under a body ordinate, or -1.
    int rowAt(double y) const;
    // The block under a body point, the one drawn last first; -1 when none.
    int blockAt(const QPointF& point) const;
    int unassignedBlockAt(const QPointF& point) const;
    // The abscissa of a time, or none outside the range.
    std::optional<double> xOf(const QDate& day, const QDateTime& time) const;
};

// Cancelled, refused, expired and no-show bookings are left off the planning.
bool isDisplayedOnTimeline(ReservationStatus status);

// Minutes from the day's local midnight (a fraction; the next day continues past 1440).
double timelineMinutesOfDay(const QDate& day, const QDateTime& time);

// "HH:MM" as minutes, or none.
std::optional<int> parseTimelineHhMm(const QString& text);

// The first and last minute shown: the day's service windows (or 11:00 to 23:00) and the bookings,
// each with 30 minutes around, aligned on 15 minutes, at least 4 hours.
QPair<int, int> timelineRange(const QDate& day, const QList<TimelineServiceWindow>& windows,
                              const QList<TimelineBooking>& shown);

TimelineBlockKind timelineBlockKind(ReservationStatus status, bool late);

// Lays the planning out. Bookings not shown are skipped; the others are drawn by start time.
TimelineLayout layoutTimeline(const QDate& day, const QList<TimelineBooking>& bookings,
                              const QList<EtageMapWorld>& floors,
                              const QList<TimelineServiceWindow>& windows);

// The slot an empty tap at `x` means, or none when it began before `now`.
std::optional<QDateTime> timelineSlotAt(const QDate& day, const QDateTime& now, int stepMinutes,
                                        int startMinute, double x);

// "11h00", "0h30": the hour header's labels.
QString timelineHourLabel(int minute);
// "9h05": the now pill.
QString timelineNowLabel(const QDateTime& time);
// "T12", "C1", "T?".
QString timelineTableLabel(const EmplacementMapWorld& table);
// "1 place", "4 places", or empty without a seat count.
QString timelineSeatsLabel(const EmplacementMapWorld& table);

}  // namespace tavik::reservations
