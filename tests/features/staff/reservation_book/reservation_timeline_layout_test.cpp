// The day planning's geometry: rows, time range, blocks, styles and the slot of an empty tap.

#include "features/staff/reservations/utils/reservation_timeline_layout.h"
#include "features/staff/reservations/widgets/reservation_timeline_style.h"

#include <gtest/gtest.h>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;

// A Wednesday.
const QDate kTimelineDay(2026, 3, 18);

// Hours stay within 0 to 23 and dayOffset moves the date: half past midnight after the service is
// (0, 30, 1), and ten to midnight the evening before is (23, 50, -1).
QDateTime timelineAt(int hour, int minute, int dayOffset = 0) {
    return QDateTime(kTimelineDay.addDays(dayOffset), QTime(hour, minute));
}

// source is the number by which the tests recognise a booking again in the blocks, whatever order
// the layout puts them in. An empty table list makes it a booking still to place. The name and the
// party of four give the label "Martin · 4p".
TimelineBooking timelineBooking(int source, QDateTime at, int duration, QStringList tables,
                                ReservationStatus status = ReservationStatus::confirmed) {
    TimelineBooking booking;
    booking.source = source;
    booking.status = status;
    booking.reservedAt = at;
    booking.durationMinutes = duration;
    booking.partySize = 4;
    booking.customerName = u"Martin"_s;
    booking.tableIds = tables;
    return booking;
}

// An unset reservable differs from false: a table that leaves it unset gets a row like any other,
// while false keeps the table out until a shown booking uses it.
EmplacementMapWorld timelineTable(const QString& id, std::optional<qint64> numero,
                                  std::optional<bool> reservable = {}) {
    EmplacementMapWorld table;
    table.id = id;
    table.numero = numero;
    table.nbPlaces = 4;
    table.isReservable = reservable;
    return table;
}

TEST(ReservationTimelineRange, FollowsServiceWindowsAndBookings) {
    // Wednesday is weekday 2 (0 for Monday).
    const QList<TimelineServiceWindow> lunch{{2, u"12:00"_s, u"14:30"_s}, {4, u"18:00"_s, u"23:00"_s}};
    // Lunch runs from minute 720 to 870. The range opens 30 minutes before it and closes 60 after,
    // which gives 690 and 930. The window of weekday 4 must not count, or the range would reach
    // past 23:00.
    EXPECT_EQ(timelineRange(kTimelineDay, lunch, {}), qMakePair(690, 930)) << "11:30 to 15:30";

    // The booking starts at minute 1365 and ends at 1485, and the range closes 30 minutes later,
    // at 1515. With no service window the start stays at the default 660.
    const auto late = timelineRange(kTimelineDay, {}, {timelineBooking(0, timelineAt(22, 45), 120, {})});
    EXPECT_EQ(late, qMakePair(660, 1515)) << "01:15 the next day";
    // Minutes run on past 1440 instead of wrapping, and the label takes the day off again: 1500 -
    // 1440 = 60, shown as 1h00.
    EXPECT_EQ(timelineHourLabel(1500), u"1h00"_s);
    EXPECT_EQ(timelineHourLabel(690), u"11h30"_s);

    const QList<TimelineServiceWindow> broken{{2, u"12h"_s, u"14:30"_s}};
    // With its one window unreadable, the day falls back to the default range from 11:00 to 23:00,
    // as if no window were given.
    EXPECT_EQ(timelineRange(kTimelineDay, broken, {}), qMakePair(660, 1380))
        << "an unreadable window is ignored";

    // 23:50 the evening before is minute -10 of this day, so without the lower bound the range
    // would begin below zero.
    const auto early = timelineRange(kTimelineDay, {}, {timelineBooking(0, timelineAt(23, 50, -1), 60, {})});
    EXPECT_EQ(early.first, 0) << "a booking before midnight pulls the start down to 0 only";
    EXPECT_EQ(timelineMinutesOfDay(kTimelineDay, timelineAt(0, 30, 1)), 1470);
}

TEST(ReservationTimelineLayout, RowsByFloorWithHeadersOnlyForSeveralFloors) {
    // The tables are given out of order on purpose: 12 stands before 3, one has no number and
    // table 9 is not reservable. The rows must come out sorted by number, not in the order of the
    // list.
    EtageMapWorld ground{0,
                         {timelineTable(u"t12"_s, 12), timelineTable(u"t3"_s, 3), timelineTable(u"tx"_s, {}),
                          timelineTable(u"t9"_s, 9, false)}};
    auto single = layoutTimeline(kTimelineDay, {}, {ground}, {});
    // The size is asserted before the rows are indexed, since reading past the end of the list
    // would bring down the whole test run.
    ASSERT_EQ(single.rows.size(), 3);
    EXPECT_EQ(single.rows[0].table.id, u"t3"_s);
    EXPECT_EQ(single.rows[1].table.id, u"t12"_s);
    EXPECT_EQ(single.rows[2].table.id, u"tx"_s) << "unnumbered last";
    // Three table rows of 48 pixels and no floor header, as there is one floor.
    EXPECT_EQ(single.bodyHeight, 3 * 48);

    // The non-reservable table gets a row while a shown booking uses it, not for a cancelled one.
    auto cancelled = layoutTimeline(
        kTimelineDay, {timelineBooking(0, timelineAt(20, 0), 90, {u"t9"_s}, ReservationStatus::cancelled)},
        {ground}, {});
    EXPECT_EQ(cancelled.rows.size(), 3);
    EXPECT_TRUE(cancelled.blocks.isEmpty());
    EXPECT_FALSE(cancelled.hasUnassignedRow());
    // The booking is the same as the cancelled one except for its status, so the fourth row comes
    // from the status alone.
    auto used =
        layoutTimeline(kTimelineDay, {timelineBooking(0, timelineAt(20, 0), 90, {u"t9"_s})}, {ground}, {});
    EXPECT_EQ(used.rows.size(), 4);

    EtageMapWorld upstairs{std::nullopt, {timelineTable(u"u1"_s, 1)}};
    auto two = layoutTimeline(kTimelineDay, {}, {ground, upstairs}, {});
    // Two headers, the three reservable tables of the ground floor and the one upstairs make six
    // rows, which puts the second header at index 4.
    ASSERT_EQ(two.rows.size(), 6);
    EXPECT_TRUE(two.rows[0].floorHeader);
    EXPECT_TRUE(two.rows[4].floorHeader);
    EXPECT_EQ(two.rows[4].floorNumber, 0) << "a floor without number is headed ÉTAGE 0";
    // A header is 28 pixels high and a table row 48, so the last row starts at 28 + 144 + 28 =
    // 200.
    EXPECT_EQ(two.rows[5].top, 28 + 3 * 48 + 28);
    // The last row covers 200 to 247. Its end, 248, is also the body's height and already belongs
    // to no row.
    EXPECT_EQ(two.rowAt(two.rows[5].top + 47), 5);
    EXPECT_EQ(two.rowAt(two.bodyHeight), -1);

    // A floor whose tables are all closed to booking counts as having no tables when no booking
    // uses them.
    EtageMapWorld closed{1, {timelineTable(u"c"_s, 1, false)}};
    EXPECT_TRUE(layoutTimeline(kTimelineDay, {}, {closed}, {}).noTables());
}

TEST(ReservationTimelineLayout, BlocksOnEveryTableOfTheirBooking) {
    EtageMapWorld floor{1, {timelineTable(u"a"_s, 1), timelineTable(u"b"_s, 2), timelineTable(u"c"_s, 3)}};
    // The list is not in time order, so the layout has to sort it. Booking 0 holds three tables, 2
    // has none and 3 names a table that no floor has.
    QList<TimelineBooking> bookings{
        timelineBooking(0, timelineAt(21, 0), 38, {u"a"_s, u"b"_s, u"c"_s}),
        timelineBooking(1, timelineAt(19, 0), 37, {u"b"_s}),
        timelineBooking(2, timelineAt(20, 0), 5, {}),
        timelineBooking(3, timelineAt(20, 30), 90, {u"gone"_s}),
    };
    const TimelineLayout layout = layoutTimeline(kTimelineDay, bookings, {floor}, {});
    // One block for booking 1 and three for booking 0. Booking 3 gets no block for its missing
    // table, and the single unassigned block checked below belongs to booking 2.
    ASSERT_EQ(layout.blocks.size(), 4);
    EXPECT_EQ(layout.blocks[0].source, 1) << "drawn by start time";
    EXPECT_FALSE(layout.blocks[0].showLabel) << "37 minutes are 59.2 pixels";
    // A minute is 1.6 pixels wide. 37 minutes make 59.2 pixels and 38 make 60.8, so the width from
    // which a label is shown lies between the two.
    EXPECT_DOUBLE_EQ(layout.blocks[0].rect.width(), 37 * 1.6);
    EXPECT_EQ(layout.blocks[0].label, u"Martin · 4p"_s);
    // The blocks of one booking follow the order of the rows. A single floor has no header, so
    // block i stands in row i - 1, with 4 pixels left free above and below its 40 in a row of 48.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(layout.blocks[i].source, 0);
        EXPECT_EQ(layout.blocks[i].label, u"⊞ Martin · 4p"_s);
        EXPECT_TRUE(layout.blocks[i].showLabel) << "38 minutes are labelled";
        EXPECT_EQ(layout.blocks[i].rect.top(), layout.rows[i - 1].top + 4);
        EXPECT_EQ(layout.blocks[i].rect.height(), 40);
    }
    // The left edge is measured from the layout's own start minute, which depends on the windows
    // and bookings given, so the test reads it instead of fixing it.
    EXPECT_DOUBLE_EQ(layout.blocks[1].rect.left(), (21 * 60 - layout.startMinute) * 1.6);
    ASSERT_EQ(layout.unassignedBlocks.size(), 1);
    // 5 minutes would be 8 pixels wide, under the least width of 10.
    EXPECT_EQ(layout.unassignedBlocks[0].rect.width(), 10) << "5 minutes, at least 10 pixels";
    EXPECT_EQ(layout.unassignedBlocks[0].label, u"Martin · 4p"_s);
    // The answer is an index into blocks, not a source: the block at index 1 belongs to booking 0.
    EXPECT_EQ(layout.blockAt(layout.blocks[1].rect.center()), 1);
}

TEST(ReservationTimelineLayout, OverlappingBlocksHitTheLaterOne) {
    EtageMapWorld floor{1, {timelineTable(u"a"_s, 1)}};
    const TimelineLayout layout = layoutTimeline(kTimelineDay,
                                                 {timelineBooking(7, timelineAt(20, 30), 90, {u"a"_s}),
                                                  timelineBooking(8, timelineAt(20, 0), 90, {u"a"_s})},
                                                 {floor}, {});
    // At 20:45 both bookings occupy the table, one from 20:00 to 21:30 and the other from 20:30 to
    // 22:00, and y = 20 lies inside the 4 to 44 that a block covers in the first row.
    const QPointF overlap((20 * 60 + 45 - layout.startMinute) * 1.6, 20);
    // Booking 7 comes first in the list but starts later, so the hit follows the start time and
    // not the order of the input.
    EXPECT_EQ(layout.blocks[layout.blockAt(overlap)].source, 7);
}

// Bookings to place that overlap in time stand in lanes one under the other; one that starts when
// another ends takes its lane again.
TEST(ReservationTimelineLayout, BookingsToPlaceThatOverlapTakeLanes) {
    EtageMapWorld floor{1, {timelineTable(u"a"_s, 1)}};
    const TimelineLayout layout = layoutTimeline(
        kTimelineDay,
        {timelineBooking(1, timelineAt(19, 0), 90, {}), timelineBooking(2, timelineAt(19, 30), 60, {}),
         timelineBooking(3, timelineAt(20, 30), 60, {})},
        {floor}, {});
    ASSERT_EQ(layout.unassignedBlocks.size(), 3);
    // The bookings run from 19:00 to 20:30, from 19:30 to 20:30 and from 20:30 to 21:30. No more
    // than two overlap, so a third lane would be wasted.
    EXPECT_EQ(layout.unassignedLanes, 2);
    EXPECT_EQ(layout.unassignedHeight(), 2 * 48);
    // Looks a block up by its source, so that these checks do not depend on the order of the
    // blocks. A missing one gives -1, which equals none of the expected tops.
    const auto topOf = [&](int source) {
        for (const TimelineBlock& block : layout.unassignedBlocks) {
            if (block.source == source) {
                return block.rect.top();
            }
        }
        return -1.0;
    };
    EXPECT_EQ(topOf(1), 4);
    EXPECT_EQ(topOf(2), 48 + 4) << "it starts before the first ends";
    EXPECT_EQ(topOf(3), 4) << "it starts as the first ends";
    EXPECT_FALSE(layout.unassignedBlocks[0].rect.intersects(layout.unassignedBlocks[1].rect));
    // At 19:45 both of the first two bookings are running, so the height alone decides: 48 + 20
    // lies in the second lane, where booking 2 stands.
    EXPECT_EQ(layout
                  .unassignedBlocks[layout.unassignedBlockAt(
                      QPointF((19 * 60 + 45 - layout.startMinute) * 1.6, 48 + 20))]
                  .source,
              2);
}

TEST(ReservationTimelineStyle, ByStatus) {
    const AppColors& c = AppColors::light();
    struct Case {
        ReservationStatus status;
        // Being late changes just the border of a confirmed booking, to the error colour and a
        // width of 2. The arrived case passes true as well and keeps its own style, since a guest
        // who is there is no longer late.
        bool late;
        TimelineBlockStyle style;
    } cases[] = {
        {ReservationStatus::pendingApproval,
         false,
         {withOpacity(c.info, 0.10), withOpacity(c.info, 0.45), 1, true, c.info}},
        {ReservationStatus::pendingPayment,
         false,
         {withOpacity(c.info, 0.10), withOpacity(c.info, 0.45), 1, true, c.info}},
        {ReservationStatus::confirmed,
         false,
         {withOpacity(c.info, 0.18), withOpacity(c.info, 0.55), 1, false, c.info}},
        {ReservationStatus::confirmed, true, {withOpacity(c.info, 0.18), c.error, 2, false, c.info}},
        {ReservationStatus::arrived,
         true,
         {withOpacity(c.success, 0.18), withOpacity(c.success, 0.55), 1, false, c.success}},
        {ReservationStatus::honored, false, {c.surfaceMuted, c.border, 1, false, c.textSecondary}},
        {ReservationStatus::pendingCard,
         false,
         {withOpacity(c.warning, 0.10), withOpacity(c.warning, 0.50), 1, true, c.warning}},
        {ReservationStatus::unknown,
         false,
         {withOpacity(c.textSecondary, 0.12), withOpacity(c.textSecondary, 0.40), 1, false, c.textSecondary}},
    };
    for (const Case& k : cases) {
        // The status and the late flag are first reduced to a kind, and the kind is turned into
        // colours, so a wrong result can come from either step.
        EXPECT_EQ(timelineBlockStyle(timelineBlockKind(k.status, k.late), c), k.style)
            << toString(k.status).toStdString();
    }
    // A no-show leaves the planning, while a booking of unknown status stays on it in the neutral
    // style checked above and so does not drop out of sight.
    EXPECT_FALSE(isDisplayedOnTimeline(ReservationStatus::noShow));
    EXPECT_TRUE(isDisplayedOnTimeline(ReservationStatus::unknown));
}

TEST(ReservationTimelineSlot, SnapsToTheStepAndRefusesPastSlots) {
    const int start = 660;
    // 20:07 is 547 minutes after the start at 11:00, or 875.2 pixels.
    const double at2007 = (20 * 60 + 7 - start) * 1.6;
    EXPECT_EQ(timelineSlotAt(kTimelineDay, timelineAt(19, 50), 15, start, at2007), timelineAt(20, 0));
    // The slot's start is compared with the present, not the tapped minute: 20:07 is still ahead
    // at 20:05, but its slot began at 20:00.
    EXPECT_EQ(timelineSlotAt(kTimelineDay, timelineAt(20, 5), 15, start, at2007), std::nullopt)
        << "a slot that began before now is refused";
    EXPECT_EQ(timelineSlotAt(kTimelineDay, timelineAt(19, 50), 0, start, at2007), timelineAt(20, 0))
        << "a step below 1 is 30";
    // 48 pixels are 30 minutes, counted from a start at minute 1440, which makes 1470, or 00:30 on
    // the following date.
    EXPECT_EQ(timelineSlotAt(kTimelineDay, timelineAt(19, 50), 30, 1440, 48), timelineAt(0, 30, 1))
        << "past midnight lands on the next day";
}

TEST(ReservationTimelineLabels, TablesSeatsAndNow) {
    EmplacementMapWorld counter;
    counter.isComptoir = true;
    counter.numeroComptoir = 1;
    counter.numero = 40;
    // A counter is labelled with C and prefers its own number. Once that is reset, it falls back
    // to the table number 40.
    EXPECT_EQ(timelineTableLabel(counter), u"C1"_s);
    counter.numeroComptoir.reset();
    EXPECT_EQ(timelineTableLabel(counter), u"C40"_s);
    EXPECT_EQ(timelineTableLabel(timelineTable(u"x"_s, 12)), u"T12"_s);
    EXPECT_EQ(timelineTableLabel(timelineTable(u"x"_s, {})), u"T?"_s);
    EmplacementMapWorld one = timelineTable(u"x"_s, 1);
    one.nbPlaces = 1;
    EXPECT_EQ(timelineSeatsLabel(one), u"1 place"_s);
    EXPECT_EQ(timelineSeatsLabel(timelineTable(u"x"_s, 1)), u"4 places"_s);
    // The minutes are padded to two digits and the hour is not.
    EXPECT_EQ(timelineNowLabel(timelineAt(9, 5)), u"9h05"_s);
    EXPECT_EQ(timelineNowLabel(timelineAt(14, 30)), u"14h30"_s);
}

}  // namespace
}  // namespace tavik::reservations
