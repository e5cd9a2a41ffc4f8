// The double-tap table of the floor plan editor on the live map, the owner signed in. The plan's
// zone and text sheets write nothing themselves: they hand their zone or text to the editor, which
// saves the plan 1.5 s after the last change. A double tap on a sheet's button must add one zone
// (one text), not two, which the count of writes cannot tell (two zones would still go in one
// save): each row also reads the plan the save left, on the page and once read again from the demo.

#include "e2e/demo_app.h"
#include "e2e/form_saves_table.h"
#include "features/staff/exploitation/map_live_page.h"
#include "features/staff/exploitation/state/floor_plan_editor_controller.h"
#include "features/staff/exploitation/utils/table_map_layout.h"
#include "features/staff/exploitation/widgets/table_card_item.h"
#include "features/staff/exploitation/widgets/table_map_widget.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

namespace tavik::e2e {
namespace {

using namespace form_saves;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using exploitation::FloorPlanEditorController;
using exploitation::FloorPlanGeometry;
using exploitation::MapLivePage;
using exploitation::TableMapWidget;

// What a row read of the plan before its save, for its check after.
struct PlanBefore {
    qsizetype zones = 0;
    qsizetype labels = 0;
};
PlanBefore gFloorPlanBefore;

// The live map shown, or null.
MapLivePage* floorMapPage(DemoApp& demo) {
    for (auto* page : demo.app().findChildren<MapLivePage*>()) {
        if (page->isVisible()) {
            return page;
        }
    }
    return nullptr;
}

// The editor of the floor the map shows, once the map has its plan and fits it; null otherwise.
FloorPlanEditorController* floorEditorShown(DemoApp& demo) {
    MapLivePage* page = floorMapPage(demo);
    TableMapWidget* canvas = page ? page->canvas() : nullptr;
    if (!canvas || !canvas->isVisible() || !canvas->isFitted() || !canvas->input().planEditor) {
        return nullptr;
    }
    return canvas->input().planEditor.data();
}

// The plan's layout editing, entered from the map's own button when it is not on.
bool enterPlanEditing(DemoApp& demo) {
    if (!test::waitUntil([&] { return floorEditorShown(demo) != nullptr; }, 10s)) {
        ADD_FAILURE() << "the live map shows no plan to edit";
        return false;
    }
    const QPointer<TableMapWidget> canvas = floorMapPage(demo)->canvas();
    if (!canvas->isEditMode() && !tapWhenShown(demo, u"mapEditToggle"_s)) {
        return false;
    }
    if (!test::waitUntil([&] { return canvas && canvas->isPlanEditing(); }, 5s)) {
        ADD_FAILURE() << "the layout editing does not open";
        return false;
    }
    return test::waitForAnimations(&demo.app()) &&
           test::waitUntil([&] { return canvas && canvas->isFitted(); }, 5s);
}

// Where the window shows the plan's world point `world`, once nothing lies over it there.
std::optional<QPoint> floorPointShown(DemoApp& demo, QPointF world) {
    // Once the view has fitted the plan again (a bar that came or went moves it).
    if (!test::waitUntil([&] { return floorEditorShown(demo) != nullptr; }, 5s)) {
        ADD_FAILURE() << "the live map shows no plan";
        return std::nullopt;
    }
    TableMapWidget* canvas = floorMapPage(demo)->canvas();
    QWidget* window = canvas->window();
    const QPoint inWindow = canvas->mapTo(window, canvas->worldToWidget(world).toPoint());
    if (window->childAt(inWindow) != canvas->viewport()) {
        ADD_FAILURE() << "the plan's point (" << world.x() << ", " << world.y() << ") is hidden by "
                      << (window->childAt(inWindow) ? window->childAt(inWindow)->objectName().toStdString()
                                                    : std::string("nothing"));
        return std::nullopt;
    }
    return inWindow;
}

// Taps the plan at `world` where it shows.
bool tapFloorAt(DemoApp& demo, QPointF world) {
    const std::optional<QPoint> at = floorPointShown(demo, world);
    if (!at) {
        return false;
    }
    test::tapAt(&demo.app(), *at);
    return true;
}

// A finger pressed at `from` and drawn to `to` on the plan, in a few moves.
bool dragOnFloor(DemoApp& demo, QPointF from, QPointF to) {
    const std::optional<QPoint> start = floorPointShown(demo, from);
    const std::optional<QPoint> end = floorPointShown(demo, to);
    if (!start || !end) {
        return false;
    }
    QWidget* viewport = floorMapPage(demo)->canvas()->viewport();
    const QPoint a = viewport->mapFrom(viewport->window(), *start);
    const QPoint b = viewport->mapFrom(viewport->window(), *end);
    QTest::mousePress(viewport, Qt::LeftButton, {}, a);
    for (int i = 1; i <= 6; ++i) {
        QTest::mouseMove(viewport, a + (b - a) * i / 6, 16);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, b, 16);
    return true;
}

// Picks one of the editor's tools ("planToolZone", "planToolText") on its toolbar.
bool chooseFloorTool(DemoApp& demo, const QString& tool) {
    return tapWhenShown(demo, tool) && test::waitForAnimations(&demo.app());
}

// Selects the element shown at `world` with a tap, once the selection bar shows for it.
bool selectOnFloor(DemoApp& demo, QPointF world) {
    QPointer<FloorPlanEditorController> editor;
    if (!test::waitUntil([&] { return (editor = floorEditorShown(demo)) != nullptr; }, 5s) ||
        !chooseFloorTool(demo, u"planToolSelect"_s) || !tapFloorAt(demo, world)) {
        return false;
    }
    if (!test::waitUntil([&] { return editor && editor->selectedId().has_value(); }, 5s)) {
        ADD_FAILURE() << "nothing is selected at (" << world.x() << ", " << world.y() << ")";
        return false;
    }
    return test::waitUntil([&] { return shownNamed(demo, u"planDelete"_s) != nullptr; }, 5s) &&
           test::waitForAnimations(&demo.app());
}

// Notes what the plan holds before the row's save.
bool notePlanBefore(DemoApp& demo) {
    QPointer<FloorPlanEditorController> editor;
    if (!test::waitUntil([&] { return (editor = floorEditorShown(demo)) != nullptr; }, 5s)) {
        ADD_FAILURE() << "the live map shows no plan";
        return false;
    }
    gFloorPlanBefore = {editor->geometry().zones.size(), editor->geometry().labels.size()};
    return true;
}

// Once the editor has stored every change: its plan as saved; else what holds it back.
std::optional<FloorPlanGeometry> savedFloorPlan(DemoApp& demo, QString& wrong) {
    FloorPlanEditorController* editor = floorEditorShown(demo);
    if (!editor) {
        wrong = u"the live map went"_s;
        return std::nullopt;
    }
    const QPointer<FloorPlanEditorController> watched = editor;
    if (!test::waitUntil([&] { return !watched || !watched->hasUnsavedWork(); }, 5s) || !watched) {
        wrong = u"the plan is not saved after its save"_s;
        return std::nullopt;
    }
    return watched->savedGeometry();
}

// The plan as the demo holds it: the live map left and opened again, which reads it afresh.
std::optional<FloorPlanGeometry> floorPlanReadAgain(DemoApp& demo, QString& wrong) {
    const QPointer<MapLivePage> before = floorMapPage(demo);
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffDashboard));
    if (!test::waitUntil([&] { return !before && demo.location().startsWith(RouteNames::staffDashboard); },
                         10s)) {
        wrong = u"the live map does not close"_s;
        return std::nullopt;
    }
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffExploitationMapLive));
    if (!test::waitUntil([&] { return floorEditorShown(demo) != nullptr; }, 10s)) {
        wrong = u"the live map does not open again"_s;
        return std::nullopt;
    }
    // Once what it reads has come: a plan kept from before shows until then.
    (void)settleAgainstDemo(demo, 150ms, 5s);
    const std::optional<FloorPlanGeometry>& served = floorMapPage(demo)->canvas()->input().floorPlan;
    if (!served) {
        wrong = u"the live map read again shows no plan"_s;
    }
    return served;
}

qsizetype countZonesNamed(const FloorPlanGeometry& plan, const QString& name) {
    return std::count_if(plan.zones.begin(), plan.zones.end(),
                         [&](const exploitation::PlanZone& zone) { return zone.label == name; });
}

qsizetype countLabelsReading(const FloorPlanGeometry& plan, const QString& text) {
    return std::count_if(plan.labels.begin(), plan.labels.end(),
                         [&](const exploitation::PlanLabel& label) { return label.text == text; });
}

// What the plan must read once saved, and once read again from the demo: empty when it holds.
QString floorPlanReads(DemoApp& demo, const std::function<QString(const FloorPlanGeometry&)>& reads) {
    QString wrong;
    const std::optional<FloorPlanGeometry> saved = savedFloorPlan(demo, wrong);
    if (!saved) {
        return wrong;
    }
    if (const QString onPage = reads(*saved); !onPage.isEmpty()) {
        return u"as saved, "_s + onPage;
    }
    const std::optional<FloorPlanGeometry> again = floorPlanReadAgain(demo, wrong);
    if (!again) {
        return wrong;
    }
    if (const QString fromDemo = reads(*again); !fromDemo.isEmpty()) {
        return u"read again from the demo, "_s + fromDemo;
    }
    return {};
}

// The plan holds `zones` and `labels` more (or fewer) than before the row, and `named` once.
QString planCounts(DemoApp& demo, int zones, int labels, const QString& zoneNamed,
                   const QString& labelReading) {
    const PlanBefore before = gFloorPlanBefore;
    return floorPlanReads(demo, [=](const FloorPlanGeometry& plan) -> QString {
        if (plan.zones.size() != before.zones + zones || plan.labels.size() != before.labels + labels) {
            return QStringLiteral("the plan holds %1 zones and %2 texts, not %3 and %4")
                .arg(plan.zones.size())
                .arg(plan.labels.size())
                .arg(before.zones + zones)
                .arg(before.labels + labels);
        }
        if (!zoneNamed.isEmpty() && countZonesNamed(plan, zoneNamed) != 1) {
            return QStringLiteral("%1 zones are named %2")
                .arg(countZonesNamed(plan, zoneNamed))
                .arg(zoneNamed);
        }
        if (!labelReading.isEmpty() && countLabelsReading(plan, labelReading) != 1) {
            return QStringLiteral("%1 texts read %2")
                .arg(countLabelsReading(plan, labelReading))
                .arg(labelReading);
        }
        return {};
    });
}

// The seeded ground floor, in the plan's units: its terrace zone (no name) right of the room, a
// spot inside it clear of its tables, its "Cuisine" and "Entrée" texts, and a part of the room
// drawn over (the drawing tools go over the tables).
constexpr QPointF kInsideTheTerrace{1180, 675};
constexpr QPointF kCuisineText{20, -40};
constexpr QPointF kEntreeText{400, 740};
constexpr QPointF kNewZoneFrom{240, 450};
constexpr QPointF kNewZoneTo{420, 600};
constexpr QPointF kNewTextAt{760, 460};

const QString kNewZoneName = u"Salle du fond"_s;
const QString kNewText = u"Vestiaire"_s;
const QString kTerraceName = u"Terrasse chauffée"_s;

// A zone drawn with the "Zone" tool, up to its sheet with its name typed.
bool drawZoneUpToItsSheet(DemoApp& demo) {
    if (!enterPlanEditing(demo)) {
        return false;
    }
    return notePlanBefore(demo) && chooseFloorTool(demo, u"planToolZone"_s) &&
           dragOnFloor(demo, kNewZoneFrom, kNewZoneTo) && sheetOnTop(demo, u"floorPlanZoneSheet"_s) &&
           typeInto(demo, u"zoneNameField"_s, kNewZoneName);
}

// A text placed with the "Texte" tool, up to its sheet with its text typed.
bool placeTextUpToItsSheet(DemoApp& demo) {
    if (!enterPlanEditing(demo)) {
        return false;
    }
    return notePlanBefore(demo) && chooseFloorTool(demo, u"planToolText"_s) && tapFloorAt(demo, kNewTextAt) &&
           sheetOnTop(demo, u"floorPlanTextSheet"_s) && typeInto(demo, u"labelTextField"_s, kNewText);
}

// The text at `at` in the plan, or null.
const exploitation::PlanLabel* labelNear(const FloorPlanGeometry& plan, QPointF at) {
    for (const exploitation::PlanLabel& label : plan.labels) {
        if (std::abs(label.x - at.x()) < 1 && std::abs(label.y - at.y()) < 1) {
            return &label;
        }
    }
    return nullptr;
}

// The text at "Cuisine" selected, its size chip `size` tapped (a change), then `finish` tapped
// twice quickly: the editing ends and saves at once, without waiting for its delay.
bool resizeTextThenFinishTwice(DemoApp& demo, const QString& size, const QString& finish) {
    if (!tapShown(demo, size)) {
        return false;
    }
    QPointer<QAbstractButton> button;
    if (!test::waitUntil([&] { return (button = form_saves::shownButton(demo, finish)) != nullptr; }, 5s)) {
        ADD_FAILURE() << "no " << finish.toStdString() << " to end the editing";
        return false;
    }
    return test::tapTwiceQuickly(button, 40ms);
}

// After the editing ended: the map out of its layout editing (the second tap opened nothing), and
// the text's size `size` saved.
QString editingEndedWith(DemoApp& demo, exploitation::PlanLabelSize size) {
    MapLivePage* page = floorMapPage(demo);
    if (!page) {
        return u"the live map went for "_s + demo.location();
    }
    if (page->canvas()->isEditMode()) {
        return u"the layout editing is open again"_s;
    }
    if (page->isLinkMode()) {
        return u"the second tap opened the joining of tables"_s;
    }
    if (DemoApp::topModal(&demo.app())) {
        return u"the second tap opened a sheet"_s;
    }
    return floorPlanReads(demo, [size](const FloorPlanGeometry& plan) -> QString {
        const exploitation::PlanLabel* label = labelNear(plan, kCuisineText);
        if (!label) {
            return u"the kitchen's text is gone"_s;
        }
        return label->size == size ? QString() : u"the kitchen's text keeps its former size"_s;
    });
}

// The table card of `tableId` on the canvas, or null.
exploitation::TableCardItem* tableCardOf(DemoApp& demo, const QString& tableId) {
    MapLivePage* page = floorMapPage(demo);
    auto* view = page ? page->canvas()->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene()) {
        return nullptr;
    }
    for (QGraphicsItem* item : view->scene()->items()) {
        if (auto* card = dynamic_cast<exploitation::TableCardItem*>(item);
            card && card->table().id == tableId) {
            return card;
        }
    }
    return nullptr;
}

// Where the window shows the middle of `part` of a table's card (in the card's own units).
std::optional<QPoint> cardPartShown(DemoApp& demo, const QString& tableId,
                                    std::function<QRectF(exploitation::TableCardItem*)> part) {
    exploitation::TableCardItem* card = nullptr;
    if (!test::waitUntil([&] { return floorEditorShown(demo) && (card = tableCardOf(demo, tableId)); }, 5s)) {
        ADD_FAILURE() << "no card of " << tableId.toStdString() << " on the map";
        return std::nullopt;
    }
    auto* view = floorMapPage(demo)->canvas()->findChild<QGraphicsView*>();
    const QPoint inViewport = view->mapFromScene(card->mapToScene(part(card).center()));
    QWidget* window = view->window();
    const QPoint inWindow = view->viewport()->mapTo(window, inViewport);
    if (window->childAt(inWindow) != view->viewport()) {
        ADD_FAILURE() << "the card of " << tableId.toStdString() << " is hidden there";
        return std::nullopt;
    }
    return inWindow;
}

// A finger pressed on the window at `from` and drawn to `to` on the widget it pressed.
void dragInWindow(QWidget* window, QPoint from, QPoint to) {
    // Held weakly: each move waits, and the events run meanwhile.
    const QPointer<QWidget> pressed = window->childAt(from);
    ASSERT_TRUE(pressed) << "nothing to press at " << from.x() << "," << from.y();
    const QPoint a = pressed->mapFrom(window, from);
    const QPoint b = pressed->mapFrom(window, to);
    QTest::mousePress(pressed, Qt::LeftButton, {}, a);
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(pressed) << "the pressed widget went during the drag";
        QTest::mouseMove(pressed, a + (b - a) * i / 6, 16);
    }
    ASSERT_TRUE(pressed) << "the pressed widget went during the drag";
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, b, 16);
}

// The table as the live map reads it again from the demo, placed or on the shelf.
std::optional<exploitation::EmplacementMapWorld> tableReadAgain(DemoApp& demo, const QString& tableId,
                                                                QString& wrong) {
    if (!floorPlanReadAgain(demo, wrong)) {
        return std::nullopt;
    }
    const exploitation::TableMapInput& shown = floorMapPage(demo)->canvas()->input();
    for (const auto& list : {shown.tables, shown.unplacedTables}) {
        for (const exploitation::EmplacementMapWorld& table : list) {
            if (table.id == tableId) {
                return table;
            }
        }
    }
    wrong = u"the map read again has no "_s + tableId;
    return std::nullopt;
}

// What the canvas shows of a table it has just placed, before the server's data comes back.
std::optional<exploitation::TablePlacement> gPlacedLocally;

bool notePlacedLocally(DemoApp& demo, const QString& tableId) {
    MapLivePage* page = floorMapPage(demo);
    if (!page || !page->canvas()->localPlacements().contains(tableId)) {
        ADD_FAILURE() << "the map shows no new place for " << tableId.toStdString();
        return false;
    }
    gPlacedLocally = page->canvas()->localPlacements().value(tableId);
    return true;
}

// Once read again, the table stands where the canvas showed it after the gesture.
QString tableStandsWherePlaced(DemoApp& demo, const QString& tableId) {
    const std::optional<exploitation::TablePlacement> placed = std::exchange(gPlacedLocally, std::nullopt);
    if (!placed) {
        return u"nothing was placed"_s;
    }
    QString wrong;
    const std::optional<exploitation::EmplacementMapWorld> table = tableReadAgain(demo, tableId, wrong);
    if (!table) {
        return wrong;
    }
    if (!table->xx || !table->yy || std::abs(*table->xx - placed->xx) > 0.01 ||
        std::abs(*table->yy - placed->yy) > 0.01 || std::abs(table->mapScale - placed->mapScale) > 1e-6) {
        return QStringLiteral("read again, %1 stands at (%2, %3) ×%4, not (%5, %6) ×%7")
            .arg(tableId)
            .arg(table->xx.value_or(0))
            .arg(table->yy.value_or(0))
            .arg(table->mapScale)
            .arg(placed->xx)
            .arg(placed->yy)
            .arg(placed->mapScale);
    }
    return {};
}

const QString kCounterOnTheShelf = u"comptoir-halles-bar"_s;
const QString kMovedTable = u"table-halles-1"_s;
const QString kResizedTable = u"table-halles-12"_s;

const QString kFloorPlanPut = u"^/floor-plans/[^/]+/0/?$"_s;

const FormSave kFloorPlanSaves[] = {
    {u"a new zone"_s,
     RouteNames::staffExploitationMapLive,
     {},
     {},
     u"Créer la zone"_s,
     "PUT",
     kFloorPlanPut,
     drawZoneUpToItsSheet,
     {},
     {},
     [](DemoApp& demo) { return planCounts(demo, 1, 0, kNewZoneName, {}); }},
    {u"a new text"_s,
     RouteNames::staffExploitationMapLive,
     {},
     {},
     u"Ajouter le texte"_s,
     "PUT",
     kFloorPlanPut,
     placeTextUpToItsSheet,
     {},
     {},
     [](DemoApp& demo) { return planCounts(demo, 0, 1, {}, kNewText); }},
    // The selection bar's "Nom" opens the zone's sheet, whose "Enregistrer" renames it.
    {u"a zone renamed"_s,
     RouteNames::staffExploitationMapLive,
     {},
     {},
     u"Enregistrer"_s,
     "PUT",
     kFloorPlanPut,
     [](DemoApp& demo) {
         if (!enterPlanEditing(demo) || !selectOnFloor(demo, kInsideTheTerrace)) {
             return false;
         }
         return notePlanBefore(demo) && openSheet(demo, u"planZoneName"_s) &&
                sheetOnTop(demo, u"floorPlanZoneSheet"_s) &&
                typeInto(demo, u"zoneNameField"_s, kTerraceName, Typing::over);
     },
     {},
     {},
     [](DemoApp& demo) { return planCounts(demo, 0, 0, kTerraceName, {}); }},
    // The selection bar's "Modifier" opens the text's sheet.
    {u"a text changed"_s,
     RouteNames::staffExploitationMapLive,
     {},
     {},
     u"Enregistrer"_s,
     "PUT",
     kFloorPlanPut,
     [](DemoApp& demo) {
         if (!enterPlanEditing(demo) || !selectOnFloor(demo, kCuisineText)) {
             return false;
         }
         return notePlanBefore(demo) && openSheet(demo, u"planLabelEdit"_s) &&
                sheetOnTop(demo, u"floorPlanTextSheet"_s) &&
                typeInto(demo, u"labelTextField"_s, u"Cuisine ouverte"_s, Typing::over);
     },
     {},
     {},
     [](DemoApp& demo) { return planCounts(demo, 0, 0, {}, u"Cuisine ouverte"_s); }},
    // The selection bar's "Supprimer": the second tap falls on the plan under the bar gone.
    {u"a text deleted"_s,
     RouteNames::staffExploitationMapLive,
     {},
     {},
     u"planDelete"_s,
     "PUT",
     kFloorPlanPut,
     [](DemoApp& demo) {
         if (!enterPlanEditing(demo) || !selectOnFloor(demo, kEntreeText)) {
             return false;
         }
         return notePlanBefore(demo);
     },
     {},
     {},
     [](DemoApp& demo) {
         const QString deleted = planCounts(demo, 0, -1, {}, {});
         return deleted;
     }},
    // "Terminer" on the editor's toolbar saves at once; the second tap lands on the map under the
    // toolbar gone.
    {u"the plan ended with its toolbar's Terminer"_s,
     RouteNames::staffExploitationMapLive,
     {},
     {},
     {},
     "PUT",
     kFloorPlanPut,
     [](DemoApp& demo) { return enterPlanEditing(demo) && selectOnFloor(demo, kCuisineText); },
     {},
     [](DemoApp& demo) { return resizeTextThenFinishTwice(demo, u"Grand"_s, u"planFinish"_s); },
     [](DemoApp& demo) { return editingEndedWith(demo, exploitation::PlanLabelSize::l); }},
    // The map's own button ends the layout editing the same way.
    {u"the plan ended with the map's Terminer la disposition"_s,
     RouteNames::staffExploitationMapLive,
     {},
     {},
     {},
     "PUT",
     kFloorPlanPut,
     [](DemoApp& demo) { return enterPlanEditing(demo) && selectOnFloor(demo, kCuisineText); },
     {},
     [](DemoApp& demo) { return resizeTextThenFinishTwice(demo, u"Petit"_s, u"mapEditToggle"_s); },
     [](DemoApp& demo) { return editingEndedWith(demo, exploitation::PlanLabelSize::s); }},
    // A counter of the shelf tapped twice quickly: dropped where the finger is, once.
    {u"a counter placed from the shelf"_s,
     RouteNames::staffExploitationMapLive,
     {},
     {},
     {},
     "PUT",
     u"^/tables/placement/"_s + kCounterOnTheShelf,
     enterPlanEditing,
     {},
     [](DemoApp& demo) {
         QPointer<QWidget> card;
         if (!test::waitUntil(
                 [&] { return (card = shownNamed(demo, u"shelfTable_"_s + kCounterOnTheShelf)); }, 5s)) {
             ADD_FAILURE() << "the counter is not on the shelf";
             return false;
         }
         return test::tapTwiceQuickly(card, 40ms) && notePlacedLocally(demo, kCounterOnTheShelf);
     },
     [](DemoApp& demo) { return tableStandsWherePlaced(demo, kCounterOnTheShelf); }},
    // A table dragged, then tapped again at once where it was let go.
    {u"a table moved"_s,
     RouteNames::staffExploitationMapLive,
     {},
     {},
     {},
     "PUT",
     u"^/tables/placement/"_s + kMovedTable,
     enterPlanEditing,
     {},
     [](DemoApp& demo) {
         const std::optional<QPoint> middle = cardPartShown(
             demo, kMovedTable, [](exploitation::TableCardItem* card) { return card->cardRect(); });
         if (!middle) {
             return false;
         }
         const QPoint to = *middle + QPoint(24, 12);
         dragInWindow(&demo.app(), *middle, to);
         test::runEventsFor(40ms);
         test::tapAt(&demo.app(), to);
         return notePlacedLocally(demo, kMovedTable);
     },
     [](DemoApp& demo) { return tableStandsWherePlaced(demo, kMovedTable); }},
    // A table made larger by its handle, then back to its size by a double tap on the handle.
    {u"a table's size reset by a double tap on its handle"_s,
     RouteNames::staffExploitationMapLive,
     {},
     {},
     {},
     "PUT",
     u"^/tables/placement/"_s + kResizedTable,
     [](DemoApp& demo) {
         const auto handle = [](exploitation::TableCardItem* card) { return card->resizeHandleRect(); };
         const std::optional<QPoint> at =
             enterPlanEditing(demo) ? cardPartShown(demo, kResizedTable, handle) : std::nullopt;
         if (!at) {
             return false;
         }
         dragInWindow(&demo.app(), *at, *at + QPoint(30, 30));
         // Once the larger table is stored and the map has read it back.
         return test::waitUntil(
             [&] {
                 const exploitation::TableCardItem* card = tableCardOf(demo, kResizedTable);
                 return card && card->table().mapScale > 1.01 &&
                        !floorMapPage(demo)->canvas()->localPlacements().contains(kResizedTable);
             },
             10s);
     },
     {},
     [](DemoApp& demo) {
         const auto handle = [](exploitation::TableCardItem* card) { return card->resizeHandleRect(); };
         const std::optional<QPoint> at = cardPartShown(demo, kResizedTable, handle);
         if (!at) {
             return false;
         }
         QWidget* viewport = floorMapPage(demo)->canvas()->viewport();
         QTest::mouseDClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(&demo.app(), *at));
         return notePlacedLocally(demo, kResizedTable);
     },
     [](DemoApp& demo) -> QString {
         const std::optional<exploitation::TablePlacement> placed = gPlacedLocally;
         if (placed && std::abs(placed->mapScale - 1.0) > 1e-6) {
             return QStringLiteral("the double tap left the table at ×%1").arg(placed->mapScale);
         }
         return tableStandsWherePlaced(demo, kResizedTable);
     }},
};

TEST(FloorPlanFormSavesE2e, ADoubleTapOnEveryFloorPlanSaveSavesOnceAtTheDesktopsWidth) {
    doubleTapEverySave(QSize(1280, 800), kFloorPlanSaves);
}

TEST(FloorPlanFormSavesE2e, ADoubleTapOnEveryFloorPlanSaveSavesOnceAtAPhonesWidth) {
    doubleTapEverySave(QSize(390, 844), kFloorPlanSaves);
}

}  // namespace
}  // namespace tavik::e2e
