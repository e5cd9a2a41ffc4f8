// The day planning of the reservation book with 300 bookings on 60 tables over three floors: the
// first build (layout, widgets and the first paint), one horizontal scroll step, and one 30-second
// tick (the now line and pill moved and repainted alone).
#include <benchmark/benchmark.h>

#include "features/staff/reservations/widgets/reservation_timeline_canvas.h"
#include "features/staff/reservations/widgets/reservation_timeline_view.h"
#include "platform/time/fake_clock.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::reservations;

// The bookings, the fake clock and the ticks all use this one day, so the current time falls
// within the planning shown.
const QDate kBenchDay(2026, 3, 18);

// Makes 3 floors of 20 tables. Numbers start at 1, 101 and 201, so floor 2's last table is 220
// with the id t2-19. Seats go from 2 to 6 in turn.
QList<EtageMapWorld> timelineBenchFloors() {
    QList<EtageMapWorld> floors;
    for (int f = 0; f < 3; ++f) {
        EtageMapWorld floor;
        floor.etage = f;
        for (int t = 0; t < 20; ++t) {
            EmplacementMapWorld table;
            table.id = QStringLiteral("t%1-%2").arg(f).arg(t);
            table.numero = f * 100 + t + 1;
            table.nbPlaces = 2 + t % 5;
            floor.emplacements.append(table);
        }
        floors.append(floor);
    }
    return floors;
}

// Spreads 300 bookings in five rounds over the 60 tables, the rounds starting at 11, 13, 15, 17
// and 19 h. For i = 67: round 1 gives 13 h, 67 % 4 = 3 gives 45 minutes, and table 7 is t0-7. The
// same table comes back at i = 127, at 15:45, after the first booking has ended at 15:15, so
// bookings of one table do not overlap.
QList<TimelineBooking> timelineBenchBookings(const QList<EtageMapWorld>& floors) {
    const ReservationStatus statuses[] = {ReservationStatus::confirmed, ReservationStatus::arrived,
                                          ReservationStatus::pendingApproval, ReservationStatus::pendingCard,
                                          ReservationStatus::honored};
    QList<TimelineBooking> bookings;
    for (int i = 0; i < 300; ++i) {
        TimelineBooking booking;
        booking.source = i;
        booking.status = statuses[i % 5];
        booking.reservedAt = QDateTime(kBenchDay, QTime(11 + (i / 60) * 2, (i % 4) * 15));
        booking.durationMinutes = 90;
        booking.partySize = 2 + i % 6;
        booking.customerName = QStringLiteral("Client %1").arg(i);
        const int table = i % 60;
        // One booking in 25 gets no table, 12 in all, so the planning also has unplaced bookings
        // to handle.
        if (i % 25 != 0) {
            // Turns 0 to 59 into a floor and a place on it: 47 gives floor 2, index 7. This needs
            // exactly the 3 × 20 shape built above; other sizes would index past a list.
            booking.tableIds.append(floors[table / 20].emplacements[table % 20].id);
        }
        bookings.append(booking);
    }
    return bookings;
}

struct TimelineBench {
    // The clock is handed over in UTC, while the bookings use local time, so 20:00 is converted
    // here. The last round, begun between 19:00 and 19:45, is then still under way.
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(QDateTime(kBenchDay, QTime(20, 0)).toUTC());
    QList<EtageMapWorld> floors = timelineBenchFloors();
    // Built from floors, so it has to stay declared after it: members are initialised in this
    // order.
    QList<TimelineBooking> bookings = timelineBenchBookings(floors);

    // The planning laid out in a desktop window, shown and painted once.
    ReservationTimelineView* show(QWidget& window) const {
        window.resize(1280, 800);
        auto* column = new QVBoxLayout(&window);
        auto* view = new ReservationTimelineView(clock, &window);
        column->addWidget(view);
        view->setPlanning(kBenchDay, bookings, floors, {}, 15);
        window.show();
        // Paints immediately, so the first paint is part of the measured build. The events
        // processed next deliver what showing the window has queued.
        window.repaint();
        QCoreApplication::processEvents();
        return view;
    }
};

void BM_ReservationTimelineFirstBuild(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    TimelineBench data;
    for (auto _ : state) {
        // The window is made anew for each iteration and owns the view, so the time includes
        // destroying both.
        QWidget window;
        benchmark::DoNotOptimize(data.show(window)->planning().blocks.size());
    }
}
BENCHMARK(BM_ReservationTimelineFirstBuild)->Unit(benchmark::kMillisecond);

void BM_ReservationTimelineScrollStep(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    TimelineBench data;
    QWidget window;
    ReservationTimelineView* view = data.show(window);
    QScrollBar* bar = view->horizontalArea()->horizontalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // Moves between the middle and 96 pixels further. setValue() does nothing when the value
        // is unchanged, so a fixed target would scroll once and then measure an idle bar.
        bar->setValue((++step % 2) ? bar->maximum() / 2 : bar->maximum() / 2 + 96);
        QCoreApplication::processEvents();
    }
    // Reported beside the time, to show how many blocks the scrolled planning held.
    state.counters["blocks"] = double(view->planning().blocks.size());
}
BENCHMARK(BM_ReservationTimelineScrollStep)->Unit(benchmark::kMillisecond);

void BM_ReservationTimelineTick(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    TimelineBench data;
    QWidget window;
    ReservationTimelineView* view = data.show(window);
    // What the 30-second timer does, back and forth between two times so that the line stays in view.
    const QDateTime first = QDateTime(kBenchDay, QTime(20, 0));
    const QDateTime second = first.addSecs(30);
    int step = 0;
    for (auto _ : state) {
        // Sets the time directly on the canvas; the fake clock stays at 20:00. Starting with the
        // later time makes the first tick a move too, and the alternation keeps each following one
        // a change of 30 seconds.
        view->canvas()->setNow((++step % 2) ? second : first);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ReservationTimelineTick)->Unit(benchmark::kMicrosecond);

}  // namespace
