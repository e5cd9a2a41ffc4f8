// The day planning on screen: taps on blocks and empty cells, the rows' labels following the
// body, the now line moving alone, and its picture.

#include "features/staff/reservations/widgets/reservation_timeline_view.h"
#include "features/staff/reservations/widgets/reservation_timeline_canvas.h"
#include "platform/time/fake_clock.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QDate kViewDay(2026, 3, 18);

struct TimelineViewTest : ::testing::Test {
    // It is 19:50 local time, handed over in UTC. The taps depend on this moment: a slot at 20:00
    // is still ahead and one at 19:30 has gone by.
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(QDateTime(kViewDay, QTime(19, 50)).toUTC());
    QWidget window;
    // The window owns the view as its child. The guarded pointer turns null if the view is
    // destroyed, which the wait in SetUp checks before using it.
    QPointer<ReservationTimelineView> view;
    QList<int> tapped;
    QList<QPair<QDateTime, QString>> slots;

    void SetUp() override {
        applyAppTheme(AppTheme::light());
        window.resize(800, 600);  // narrower than the day, so that it scrolls
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        view = new ReservationTimelineView(clock, &window);
        column->addWidget(view);
        // The taps are recorded rather than acted on, so that a test can check both which booking
        // or slot was reported and that nothing was.
        view->onBookingTap = [this](int source) { tapped.append(source); };
        view->onSlotTap = [this](const QDateTime& slot, const QString& table) {
            slots.append({slot, table});
        };
        // Two floors of eight tables each, numbered 1 to 8 and 11 to 18. With their headers they
        // take 2 * 28 + 16 * 48 = 824 pixels, more than the window's 600, so the body has to
        // scroll vertically as well.
        QList<EtageMapWorld> floors;
        for (int f = 0; f < 2; ++f) {
            EtageMapWorld floor;
            floor.etage = f;
            for (int t = 1; t <= 8; ++t) {
                EmplacementMapWorld table;
                table.id = u"t%1-%2"_s.arg(f).arg(t);
                table.numero = f * 10 + t;
                // One table has a single seat, so that both the singular and the plural seat label
                // are drawn.
                table.nbPlaces = t == 1 ? 1 : 4;
                floor.emplacements.append(table);
            }
            floors.append(floor);
        }
        QList<TimelineBooking> bookings;
        const auto add = [&](int source, QTime at, QStringList tables, ReservationStatus status) {
            TimelineBooking b;
            b.source = source;
            b.status = status;
            b.reservedAt = QDateTime(kViewDay, at);
            b.durationMinutes = 90;
            b.partySize = 4;
            b.customerName = u"Client %1"_s.arg(source);
            b.tableIds = tables;
            bookings.append(b);
        };
        // Four blocks come from this: one for booking 0, two for booking 1 with its two tables,
        // and one for booking 3. Booking 2 has no table and goes to the row above the floors.
        add(0, QTime(20, 0), {u"t0-1"_s}, ReservationStatus::confirmed);
        add(1, QTime(20, 30), {u"t0-2"_s, u"t0-3"_s}, ReservationStatus::pendingCard);
        add(2, QTime(21, 0), {}, ReservationStatus::pendingApproval);
        add(3, QTime(19, 0), {u"t1-8"_s}, ReservationStatus::arrived);
        view->setPlanning(kViewDay, bookings, floors, {}, 15);
        window.show();
        // The planning scrolls to the present time by itself, and the tests need that to have
        // happened before they measure or tap.
        ASSERT_TRUE(test::waitUntil(
            [&] { return view && view->horizontalArea()->horizontalScrollBar()->value() > 0; }));
    }

    // Turns a point of the planning's body into one of the canvas: the body starts below bodyTop
    // and is shifted up by the canvas's own vertical scroll. x passes unchanged, even with the
    // horizontal bar away from 0.
    QPoint canvasPoint(double bodyX, double bodyY) const {
        auto* canvas = view->canvas();
        return QPoint(int(bodyX), int(bodyY) + canvas->bodyTop() - canvas->verticalOffset());
    }
};

TEST_F(TimelineViewTest, TapsOpenBlocksAndEmptySlots) {
    auto* canvas = view->canvas();
    const TimelineLayout& layout = view->planning();
    ASSERT_EQ(layout.blocks.size(), 4);
    const QScrollBar* bar = view->horizontalArea()->horizontalScrollBar();
    // The second operand matters in the evening: so late in the day the bar may end before the
    // present time can stand 200 pixels from the left.
    EXPECT_EQ(bar->value(), std::min(int(*layout.xOf(kViewDay, clock->now())) - 200, bar->maximum()))
        << "the current time starts 200 pixels from the left, as far as the scroll goes";

    // Scroll the body to the top to tap the first floor's rows.
    canvas->setVerticalOffset(0);
    // The point is 20:10, 20 pixels below the first floor's header of 28, so it lies in the row of
    // table 1, where booking 0 stands from 20:00 to 21:30.
    const TimelineBlock& first =
        layout.blocks[layout.blockAt(QPointF((20 * 60 + 10 - layout.startMinute) * 1.6, 28 + 20))];
    QTest::mouseClick(canvas, Qt::LeftButton, {},
                      canvasPoint(first.rect.center().x(), first.rect.center().y()));
    EXPECT_EQ(tapped, QList<int>{0});

    // An empty cell of table 1 at 20:07 gives 20:00 (the step is 15, it is 19:50).
    const double x2007 = (20 * 60 + 7 - layout.startMinute) * 1.6;
    const int row = 1;  // row 0 is the first floor's header
    // 200 pixels are 125 minutes, so this tap falls at 22:12, after the table's booking has ended,
    // and snaps back to 22:00.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvasPoint(x2007 + 200, layout.rows[row].top + 44));
    ASSERT_EQ(slots.size(), 1);
    EXPECT_EQ(slots[0].second, u"t0-1"_s);

    EXPECT_EQ(slots[0].first, QDateTime(kViewDay, QTime(22, 0)));
    slots.clear();
    // Row 4 is table 4, as the header takes row 0. It has no booking, so a tap at 20:07 meets an
    // empty cell.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvasPoint(x2007, layout.rows[4].top + 2));
    ASSERT_EQ(slots.size(), 1);
    EXPECT_EQ(slots[0].first, QDateTime(kViewDay, QTime(20, 0)));
    EXPECT_EQ(slots[0].second, u"t0-4"_s);
    slots.clear();
    // 48 pixels to the left are 30 minutes, so the tap is at 19:37 and its slot starts at 19:30.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvasPoint(x2007 - 48, layout.rows[4].top + 2));
    EXPECT_TRUE(slots.isEmpty()) << "19:30 began before now";

    // The header, a floor header row and the unassigned row's background take no empty tap.
    slots.clear();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(int(x2007), 10));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvasPoint(x2007, 10));
    // The row of bookings to place starts 41 pixels down, and 24 is half its height. At 20:07
    // nothing stands there, as booking 2 begins at 21:00.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(int(x2007), 41 + 24));
    EXPECT_TRUE(slots.isEmpty());
    const TimelineBlock& unassigned = layout.unassignedBlocks[0];
    // At the same height, but on the block itself, the tap opens booking 2.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(int(unassigned.rect.center().x()), 41 + 24));
    EXPECT_EQ(tapped, (QList<int>{0, 2}));
}

// The planning by keyboard: Tab reaches it, its first booking alone says focused, the arrows move
// from booking to booking and Return opens the one the keyboard is on as a tap does.
TEST_F(TimelineViewTest, TheArrowsMoveBetweenBookingsAndReturnOpensOne) {
    QWidget* canvas = view->canvas();
    // Key presses go to the focused widget, and a widget gets the focus only in an active window.
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(test::tabUntil(&window, [&](QWidget* w) { return w == canvas; }), canvas);
    // Collects the names of all the elements that say they are focused, so a list of exactly one
    // also shows that no second element claims the focus.
    const auto focused = [&] {
        QStringList names;
        for (QAccessibleInterface* element : test::accessibleElements(&window)) {
            if (element->state().focused) {
                names << element->text(QAccessible::Name);
            }
        }
        return names;
    };
    // The booking without a table comes first, as its row stands above the others.
    EXPECT_EQ(focused(), QStringList{u"Client 2, 4 couverts, 21h00, sans table"_s});
    test::pressKeyOnFocus(&window, Qt::Key_Return);
    EXPECT_EQ(tapped, QList<int>{2});
    test::pressKeyOnFocus(&window, Qt::Key_Right);
    // Which booking comes next is left open: it has to be exactly one and a different one.
    ASSERT_EQ(focused().size(), 1);
    EXPECT_TRUE(focused().first().startsWith(u"Client "_s)) << focused().first().toStdString();
    EXPECT_NE(focused().first(), u"Client 2, 4 couverts, 21h00, sans table"_s);
    test::pressKeyOnFocus(&window, Qt::Key_Space);
    ASSERT_EQ(tapped.size(), 2);
    EXPECT_NE(tapped.at(1), 2);
}

TEST_F(TimelineViewTest, LabelsFollowTheBodyAndTheNowLineMovesEveryThirtySeconds) {
    auto* canvas = view->canvas();
    // Without room to scroll, the offset set next would be cut back and the comparison would prove
    // nothing.
    ASSERT_GT(canvas->maxVerticalOffset(), 0);
    canvas->setVerticalOffset(120);
    EXPECT_EQ(view->labelArea()->verticalScrollBar()->value(), 120);
    // The link works both ways, so the labels' own bar has to move the body too, or the rows and
    // their labels would drift apart.
    view->labelArea()->verticalScrollBar()->setValue(60);
    EXPECT_EQ(canvas->verticalOffset(), 60);

    const QDateTime before = canvas->now();
    // The fake clock moves time on without waiting. The canvas shows the new moment once the
    // view's own tick has passed it on.
    clock->advance(30s);
    EXPECT_EQ(canvas->now(), before.addSecs(30));
    test::saveSnapshot(&window, u"reservation-timeline"_s);
    EXPECT_TRUE(test::expectNothingClipped(&window));
}

}  // namespace
}  // namespace tavik::reservations
