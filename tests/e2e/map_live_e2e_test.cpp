// The live map against the demo back-end: the owner opens the floor, joins two free tables into a
// group that stays until separated, and marks a table as occupied by hand.

#include "e2e/demo_app.h"
#include "features/staff/exploitation/map_live_page.h"
#include "features/staff/exploitation/sheets/link_end_mode_sheet.h"
#include "features/staff/exploitation/sheets/manual_status_menu_sheet.h"
#include "features/staff/exploitation/widgets/link_selection_bar.h"
#include "features/staff/exploitation/widgets/table_map_widget.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::exploitation;

template <typename T>
T* findShownOnMapLive() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (T* found : top->findChildren<T*>()) {
            if (found->isVisible()) {
                return found;
            }
        }
    }
    return nullptr;
}

TEST(MapLiveE2e, TheOwnerJoinsTwoTablesAndMarksOneOccupied) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    launch(&demo.app(),
           demo.container().read(appRouterProvider)->router().go(RouteNames::staffExploitationMapLive));
    ASSERT_TRUE(demo.reach(RouteNames::staffExploitationMapLive)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitUntil(
        [] {
            auto* page = findShownOnMapLive<MapLivePage>();
            return page && page->canvas()->isVisible() && page->floors() == QList<qint64>{0, 1};
        },
        10s))
        << demo.location().toStdString() << " page " << (findShownOnMapLive<MapLivePage>() != nullptr)
        << " floors "
        << (findShownOnMapLive<MapLivePage>() ? findShownOnMapLive<MapLivePage>()->floors().size() : -1);
    demo.snapshotAtBothWidths(u"e2e_map_live"_s);

    // Tables 7 and 8 joined until separated.
    findShownOnMapLive<MapLivePage>()->enterLinkMode(std::nullopt);
    findShownOnMapLive<MapLivePage>()->proposeSelection({u"table-halles-7"_s});
    findShownOnMapLive<MapLivePage>()->proposeSelection({u"table-halles-7"_s, u"table-halles-8"_s});
    MapLivePage* page = findShownOnMapLive<MapLivePage>();
    ASSERT_EQ(page->linkSelection(), (QStringList{u"table-halles-7"_s, u"table-halles-8"_s}));
    EXPECT_EQ(page->linkBar()->heading()->text(), u"Tables 7 + 8 · 8 couverts"_s);
    test::click(page->linkBar()->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([] { return findShownOnMapLive<LinkEndModeSheet>() != nullptr; }, 5s));
    test::click(test::findByName<QWidget>(findShownOnMapLive<LinkEndModeSheet>(), u"endMode_MANUAL"_s));
    test::click(test::findByText<QPushButton>(findShownOnMapLive<LinkEndModeSheet>(), u"Rassembler"_s));
    ASSERT_TRUE(test::waitUntil([] { return !findShownOnMapLive<MapLivePage>()->isLinkMode(); }, 10s));
    const auto seven = demo.backend().store().find(u"tables"_s, u"table-halles-7"_s);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->value("link_primary_table_id"_L1).toString(), u"table-halles-7"_s);
    EXPECT_EQ(seven->value("link_end_mode"_L1).toString(), u"MANUAL"_s);
    ASSERT_TRUE(test::waitUntil(
        [] { return findShownOnMapLive<MapLivePage>()->canvas()->linksPainting().segments.size() == 1; },
        10s))
        << "the new group is drawn once the map is fetched again";

    // Table 9 marked occupied from its menu.
    findShownOnMapLive<MapLivePage>()->openTableMenu(u"table-halles-9"_s);
    ASSERT_TRUE(test::waitUntil([] { return findShownOnMapLive<ManualStatusMenuSheet>() != nullptr; }, 5s));
    test::click(test::findByName<QPushButton>(findShownOnMapLive<ManualStatusMenuSheet>(),
                                              u"manualStatus_OCCUPEE"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto nine = demo.backend().store().find(u"tables"_s, u"table-halles-9"_s);
            return nine && nine->value("manual_status"_L1).toString() == u"OCCUPEE"_s;
        },
        10s));
    demo.snapshotAtBothWidths(u"e2e_map_live_after"_s);
}

}  // namespace
}  // namespace tavik::e2e
