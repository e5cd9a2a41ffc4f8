// The floor against the demo back-end, as the owner arranges the ground floor: the live map with
// its floors, tables, joined tables and drawn plans, a table moved on the canvas and stored, a
// wall drawn and saved against the plan's revision, and a save from an older revision refused.

#include "core/api/api_providers.h"
#include "e2e/demo_app.h"
#include "features/staff/exploitation/data/floor_plans_api.h"
#include "features/staff/exploitation/data/map_tables_api.h"
#include "features/staff/exploitation/state/floor_plan_editor_controller.h"
#include "features/staff/exploitation/state/table_map_providers.h"
#include "features/staff/exploitation/widgets/table_map_widget.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::exploitation;

// Drives the table map canvas and its plan editor against the demo server, in a window the test
// builds itself. One read of the map supplies the tables and a plan at revision 3, and that plan
// starts two editors: the first saves a wall and brings the server to revision 4, the second then
// tries to save from revision 3 and is refused. Table moves take another path, from the canvas
// callback to the tables client. The steps depend on what earlier ones stored, so their order
// matters.
const QString kHallesResto = u"resto-bistrot-halles"_s;

TEST(FloorE2e, TheOwnerArrangesTheGroundFloor) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ProviderContainer& c = demo.container();

    const TableMapWorld map = test::runTask(c.scope().future(tableMapProvider), 10s);
    ASSERT_EQ(map.allEmplacements.size(), 2);
    EXPECT_EQ(map.totalTables, 24);
    EXPECT_EQ(map.totalOccupied, 6)
        << "five tables served by the staff and table 4, ordering from its QR code";
    EXPECT_EQ(map.floorPlans.size(), 2);
    // The last argument separates the tables standing on the map (false) from those on the shelf
    // (true); the canvas takes them as two lists.
    const QList<EmplacementMapWorld> ground = getEmplacementsForEtage(map.allEmplacements, 0, false);
    EXPECT_EQ(ground.size(), 18);
    EXPECT_EQ(getEmplacementsForEtage(map.allEmplacements, 0, true).size(), 3)
        << "the counters wait on the shelf";
    const std::optional<FloorPlanWorld> plan = floorPlanForEtage(map.floorPlans, 0);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->revision, 3);

    // The canvas over the ground floor, its plan editor saving through the floor-plans client.
    const auto plans = c.read(floorPlansApiProvider);
    const auto tables = c.read(exploitation::tablesApiProvider);
    // `plan` is const and keeps revision 3 whatever this editor does, which the second editor
    // relies on at the end.
    FloorPlanEditorController editor(*plan, nullptr, floorPlanSaver(plans, kHallesResto, 0),
                                     floorPlanReloader(plans, kHallesResto, 0), c.read(clockProvider));
    // Declared after the editor, so the window and the canvas it owns are destroyed before the
    // editor the canvas points to.
    QWidget window;
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new TableMapWidget(c.read(clockProvider), &window);
    layout->addWidget(canvas);
    TableMapInput input;
    input.tables = ground;
    input.unplacedTables = getEmplacementsForEtage(map.allEmplacements, 0, true);
    input.planEditor = &editor;
    input.editable = true;
    input.canEditPlan = true;
    int stored = 0;
    input.callbacks.onTableMoved = [&](const QString& id, const QString& x, const QString& y,
                                       const QString& r) {
        // The id and coordinates are captured by value: the callback's references may end when it
        // returns, while the task goes on past its await.
        launch(canvas, [&, id, x, y, r]() -> QCoro::Task<> {
            auto put = tables->updatePlacement(id, x.toDouble(), y.toDouble(), r.toDouble());
            co_await put;
            // Reached only once the write has come back, so waiting on `stored` waits for the
            // server and not just for the gesture.
            ++stored;
        });
    };
    canvas->setInput(input);
    window.show();
    QApplication::setActiveWindow(&window);
    // World points are turned into widget positions below, which is right only once the view has
    // its fitted scale.
    ASSERT_TRUE(test::waitUntil([&] { return canvas->isFitted(); }));
    test::flushEvents();
    ASSERT_EQ(canvas->linksPainting().halos.size(), 1) << "tables 5 and 6 touch: one outline";
    test::saveSnapshotAsShown(&window, u"e2e_floor_ground"_s);

    test::click(test::findByName<QToolButton>(canvas, u"mapEditToggle"_s));
    const QPoint table1 = canvas->worldToWidget({135, 135}).toPoint();
    QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, table1);
    // Five moves of 12 pixels, at 12, 24, 36, 48 and 60, bring the pointer straight down to the
    // release point, so the canvas sees a drag and not a jump.
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseMove(canvas->viewport(), table1 + QPoint(0, 12 * i));
    }
    QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, table1 + QPoint(0, 60));
    ASSERT_TRUE(test::waitUntil([&] { return stored == 1; }, 10s));

    test::click(test::findByName<QToolButton>(canvas, u"planToolWall"_s));
    // The end point is clicked twice: the repeat finishes the wall there, at (300, 640), instead
    // of leaving the line open.
    for (const QPointF p : {QPointF(300, 420), QPointF(300, 640), QPointF(300, 640)}) {
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, canvas->worldToWidget(p).toPoint());
    }
    ASSERT_EQ(editor.geometry().walls.size(), 4);
    test::saveSnapshotAsShown(&window, u"e2e_floor_editing"_s);
    test::click(test::findByName<QToolButton>(canvas, u"mapEditToggle"_s));  // leaving saves at once
    // Unsaved changes and a save under way are separate states; both must clear before the outcome
    // and revision are read.
    ASSERT_TRUE(test::waitUntil([&] { return !editor.isDirty() && !editor.isSaveInFlight(); }, 10s));
    EXPECT_EQ(editor.saveState(), FloorPlanSaveState::saved);
    // One step up from 3: the wall went in as a single save.
    EXPECT_EQ(editor.revision(), 4);

    // Without this the provider could hand back the map it read at the start, and the checks below
    // would say nothing about what was stored.
    c.scope().invalidate(tableMapProvider);
    const TableMapWorld after = test::runTask(c.scope().future(tableMapProvider), 10s);
    // Kept as a local because `table` is an iterator into this list.
    const QList<EmplacementMapWorld> moved = getEmplacementsForEtage(after.allEmplacements, 0, false);
    const auto table =
        std::find_if(moved.cbegin(), moved.cend(), [](const auto& t) { return t.numero == 1; });
    ASSERT_NE(table, moved.cend());
    // The drag is in pixels and the stored place in plan units, so only a lower bound is checked.
    // A missing `yy` counts as 0 and fails.
    EXPECT_GT(table->yy.value_or(0), 60.0) << "the move was stored";
    EXPECT_EQ(floorPlanForEtage(after.floorPlans, 0)->geometry.walls.size(), 4);

    // A save based on the revision before the wall is refused; the editor loads the server's plan.
    FloorPlanEditorController stale(*plan, nullptr, floorPlanSaver(plans, kHallesResto, 0),
                                    floorPlanReloader(plans, kHallesResto, 0), c.read(clockProvider));
    // The edit gives the editor something to save, still based on revision 3 while the server
    // holds 4.
    stale.addLabel({100, 100}, u"Vestiaire"_s, PlanLabelSize::s);
    // Saves now rather than after the editor's delay, and returns once the refusal has been dealt
    // with.
    test::runTask(stale.flush(), 10s);
    EXPECT_EQ(stale.saveState(), FloorPlanSaveState::conflict);
    EXPECT_EQ(stale.revision(), 4);
    EXPECT_EQ(stale.geometry().walls.size(), 4);
    // The undo history goes with the refused edit, so no undo can bring back a state built on the
    // old plan.
    EXPECT_FALSE(stale.canUndo());
}

}  // namespace
}  // namespace tavik::e2e
