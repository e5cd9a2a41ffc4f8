// The floor canvas of a large restaurant: 200 tables over a plan of 200 walls, 40 zones and 60
// labels. One table turns occupied: the new list goes to the canvas and one frame is rendered.
// On the live map the same change arrives as a "table_occupancy_changed" event: the map's answer
// is read again, the page's indexes are rebuilt, the statuses set by hand are merged in, and the
// canvas takes the floor's tables and renders a frame. The frame is drawn into the picture that
// holds the last one, as a window's backing store is painted: only what changed is drawn again.

#include <benchmark/benchmark.h>

#include "features/staff/exploitation/state/table_manual_status_notifier.h"
#include "features/staff/exploitation/widgets/table_map_widget.h"
#include "platform/time/system_clock.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QImage>

namespace {

using namespace tavik;
using namespace tavik::exploitation;
using namespace Qt::StringLiterals;

FloorPlanGeometry largePlan() {
    FloorPlanGeometry g;
    for (int i = 0; i < 200; ++i) {
        const double x = (i % 20) * 260.0;
        const double y = (i / 20) * 260.0;
        g.walls.append({u"w_bench%1"_s.arg(i, 4, 10, QChar(u'0')),
                        {{x, y}, {x + 240, y}, {x + 240, y + 120}},
                        i % 4 == 0 ? 24 : 12,
                        i % 7 == 0   ? PlanWallStyle::dashed
                        : i % 9 == 0 ? PlanWallStyle::glass
                                     : PlanWallStyle::solid});
    }
    for (int i = 0; i < 40; ++i) {
        g.zones.append(PlanZone::rectangle(u"z_bench%1"_s.arg(i, 4, 10, QChar(u'0')),
                                           static_cast<PlanZoneKind>(i % 3), u"Zone %1"_s.arg(i),
                                           {(i % 8) * 640.0, (i / 8) * 520.0, 600, 480}, std::nullopt));
    }
    for (int i = 0; i < 60; ++i) {
        g.labels.append({u"t_bench%1"_s.arg(i, 4, 10, QChar(u'0')), u"Repère %1"_s.arg(i), (i % 10) * 500.0,
                         (i / 10) * 430.0 + 20, static_cast<PlanLabelSize>(i % 3)});
    }
    return g;
}

QList<EmplacementMapWorld> twoHundredTables() {
    QList<EmplacementMapWorld> tables;
    for (int i = 0; i < 200; ++i) {
        EmplacementMapWorld t;
        t.id = u"t%1"_s.arg(i);
        t.numero = i + 1;
        t.nbPlaces = 4;
        t.xx = 20 + (i % 20) * 260.0;
        t.yy = 20 + (i / 20) * 260.0;
        t.paymentMode = PaymentMode::payAtEnd;
        t.isOccupied = i % 6 == 0;
        if (i % 10 == 1) {
            t.linkPrimaryTableId = u"t%1"_s.arg(i - 1);
            t.linkLabel = u"%1 + %2"_s.arg(i).arg(i + 1);
        } else if (i % 10 == 0) {
            t.linkPrimaryTableId = t.id;
        }
        tables.append(t);
    }
    return tables;
}

void BM_FloorCanvasOneTableTurnsOccupied(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    TableMapWidget map(std::make_shared<SystemClock>());
    map.resize(1280, 800);
    TableMapInput input;
    input.tables = twoHundredTables();
    input.floorPlan = largePlan();
    map.setInput(input);
    map.show();
    QCoreApplication::processEvents();
    map.setView(0.5, {0, 0});
    QImage frame(map.size(), QImage::Format_ARGB32_Premultiplied);
    map.renderFrame(&frame);  // caches warm, as on a live screen
    int turn = 0;
    for (auto _ : state) {
        TableMapInput next = map.input();
        EmplacementMapWorld& table = next.tables[37];
        table.isOccupied = (turn++ % 2) == 0;
        map.setInput(std::move(next));
        map.renderFrame(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_FloorCanvasOneTableTurnsOccupied)->Unit(benchmark::kMillisecond);

// The map's answer as the server sends it, with table 37 free or occupied.
QByteArray mapAnswer(bool occupied) {
    TableMapWorld map;
    EtageMapWorld floor;
    floor.etage = 0;
    floor.emplacements = twoHundredTables();
    floor.emplacements[37].isOccupied = occupied;
    map.allEmplacements = {floor};
    map.floorPlans = {FloorPlanWorld{0, largePlan(), 12, std::nullopt}};
    return map.toJson().toBytes();
}

void BM_MapLiveTableOccupancyEvent(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    TableMapWidget map(std::make_shared<SystemClock>());
    map.resize(1280, 800);
    map.show();
    QCoreApplication::processEvents();
    const QByteArray answers[] = {mapAnswer(true), mapAnswer(false)};
    ManualStatusOverrides overrides;
    for (const int i : {3, 58, 121}) {
        overrides.insert(u"t%1"_s.arg(i),
                         {TableManualStatus::aDebarrasser, QDateTime::currentDateTime(), true, 1});
    }
    QImage frame(map.size(), QImage::Format_ARGB32_Premultiplied);
    int turn = 0;
    for (auto _ : state) {
        const TableMapWorld world = TableMapWorld::fromJson(Json::parse(answers[turn++ % 2]));
        QHash<QString, EmplacementMapWorld> index;
        QHash<QString, qint64> floorIndex;
        for (const EtageMapWorld& floor : world.allEmplacements) {
            for (const EmplacementMapWorld& table : floor.emplacements) {
                index.insert(table.id, table);
                floorIndex.insert(table.id, floor.etage.value_or(0));
            }
        }
        TableMapInput input = map.input();
        input.tables = getEmplacementsForEtage(world.allEmplacements, 0, false);
        for (EmplacementMapWorld& table : input.tables) {
            table = mergeManualOverride(table, overrides);
        }
        input.floorPlan = floorPlanForEtage(world.floorPlans, 0)->geometry;
        map.setInput(std::move(input));
        if (turn == 1) {
            map.setView(0.5, {0, 0});
        }
        map.renderFrame(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        benchmark::DoNotOptimize(floorIndex.size() + index.size());
    }
}
BENCHMARK(BM_MapLiveTableOccupancyEvent)->Unit(benchmark::kMillisecond);

}  // namespace
