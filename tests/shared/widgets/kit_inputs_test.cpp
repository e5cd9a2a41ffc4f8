// The kit's inputs under real hands: the drop-down's list opens whole within the window, or
// scrolls inside it, and never runs past an edge; the tab bar keeps its tab under a passing wheel.

#include <gtest/gtest.h>

#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/kit_tab_bar.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

using namespace tavik;
using namespace tavik::test;

namespace {

class KitInputs : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { applyAppTheme(AppTheme::light()); }
};

QRect globalRect(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

TEST_F(KitInputs, TheDropDownsListFitsItsEntriesWithinTheWindow) {
    const struct {
        const char* name;
        int entries;
        int listTop;  // where the list sits in a window 500 px tall
        bool allShow;
    } cases[] = {
        {"a few entries", 3, 80, true},
        {"more entries than Qt shows by default", 14, 40, true},
        {"a list near the window's bottom", 4, 440, true},
        {"more entries than the window holds", 60, 80, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(100, 100, 420, 500);
        auto* list = new KitDropDown(&window);
        for (int i = 0; i < c.entries; ++i) {
            list->addItem(i == 2 ? QStringLiteral("Validée") : QStringLiteral("Entrée %1").arg(i + 1));
        }
        list->setGeometry(20, c.listTop, 380, 40);
        window.show();
        flushEvents();

        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(view->isVisible());
        EXPECT_TRUE(globalRect(&window).contains(globalRect(view->window())))
            << "popup " << globalRect(view->window()) << " in window " << globalRect(&window);
        const QModelIndex last = list->model()->index(c.entries - 1, 0);
        view->scrollTo(list->model()->index(0, 0));
        EXPECT_EQ(view->visualRect(last).bottom() <= view->viewport()->rect().bottom(), c.allShow);
        // Whatever the window holds, an entry further down is reached by scrolling the open list.
        EXPECT_TRUE(pickEntry(list, list->itemText(c.entries - 1)));
        EXPECT_EQ(list->currentIndex(), c.entries - 1);
    }
}

TEST_F(KitInputs, TheTabBarKeepsItsTabUnderAPassingWheel) {
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* content = new QWidget(&area);
    area.setWidget(content);
    auto* column = new QVBoxLayout(content);
    auto* tabs = new KitTabBar(content);
    tabs->addTab(QStringLiteral("Général"));
    tabs->addTab(QStringLiteral("Factures"));
    column->addWidget(tabs);
    column->addSpacing(1500);
    area.resize(400, 500);
    area.show();
    flushEvents();

    turnWheel(tabs, -1);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_GT(area.verticalScrollBar()->value(), 0) << "the page scrolls instead";
}

}  // namespace
