// The kit's inputs under real hands: the drop-down's list opens whole within the window, or
// scrolls inside it, and never runs past an edge; a closed drop-down, the tab bar and a spin box of
// a scrolling page keep their value under the wheel, focused or not.

#include <gtest/gtest.h>

#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/kit_tab_bar.h"
#include "shared/widgets/wheel_scroll_policy.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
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
        {"more entries than Qt shows by default", 11, 20, true},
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

// Opened from a field near the window's top (the list runs down) or near its bottom (it runs up),
// at a phone's and a desktop's size, a list of 3 to 12 entries shows every entry at once on the kit's 40 px
// rows: no scroll arrow, nothing to scroll, each row whole in the list.
TEST_F(KitInputs, TheDropDownsListShowsEveryEntryWhicheverWayItOpens) {
    for (const ScreenSize size : {kDesktopScreen, kPhoneScreen}) {
        for (const bool below : {true, false}) {
            for (const int entries : {3, 4, 6, 7, 9, 12}) {
                SCOPED_TRACE(testing::Message()
                             << size.width << "x" << size.height << ", " << entries
                             << " entries, the field near the window's " << (below ? "top" : "bottom"));
                QWidget window;
                window.setGeometry(0, 0, size.width, size.height);
                // The pages' own sheet, as the publisher's filters have one.
                window.setStyleSheet(QStringLiteral("QLabel { font-size: 13px; }"));
                auto* list = new KitDropDown(&window);
                list->addItem(QStringLiteral("Toutes"));
                for (int i = 1; i < entries; ++i) {
                    list->addItem(QStringLiteral("Prestation étrangère %1").arg(i));
                }
                const int fieldTop = below ? 60 : size.height - 100;
                list->setGeometry(20, fieldTop, std::min(192, size.width - 40), 37);
                window.show();
                flushEvents();

                click(list);
                QAbstractItemView* view = list->view();
                ASSERT_TRUE(view->isVisible());
                QWidget* popup = view->window();
                const QRect shown = globalRect(popup);
                EXPECT_TRUE(globalRect(&window).contains(shown)) << "popup " << shown;
                EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << "the list scrolls";
                for (int row = 0; row < entries; ++row) {
                    const QRect where = view->visualRect(list->model()->index(row, 0));
                    EXPECT_EQ(where.height(), 40) << "row " << row;
                    EXPECT_TRUE(view->viewport()->rect().contains(where.topLeft()) &&
                                where.bottom() <= view->viewport()->rect().bottom())
                        << "row " << row << " " << where << " in " << view->viewport()->rect();
                }
                for (QWidget* part : popup->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    EXPECT_FALSE(part != view && part->isVisible()) << part->metaObject()->className();
                }
                QTest::keyClick(view, Qt::Key_Escape);
                flushEvents();
                EXPECT_TRUE(pickEntry(list, list->itemText(entries - 1)));
                EXPECT_EQ(list->currentIndex(), entries - 1);
            }
        }
    }
}

// The list's surface is the kit's rounded card: its corners let the page show through, where
// Qt's popup would be a square frame.
TEST_F(KitInputs, TheDropDownsListIsARoundedSurface) {
    QWidget window;
    window.setGeometry(40, 30, 600, 500);
    auto* list = new KitDropDown(&window);
    list->addItems({QStringLiteral("Brouillon"), QStringLiteral("Validée"), QStringLiteral("Archivée")});
    list->setGeometry(20, 40, 240, 37);
    window.show();
    flushEvents();
    click(list);
    QWidget* popup = list->view()->window();
    ASSERT_TRUE(popup->isVisible());
    const QRegion mask = popup->mask();
    ASSERT_FALSE(mask.isEmpty()) << "the popup is a square window";
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));
    EXPECT_FALSE(mask.contains(QPoint(popup->width() - 2, popup->height() - 2)));
    EXPECT_TRUE(mask.contains(QPoint(popup->width() / 2, 1)));
    EXPECT_TRUE(mask.contains(QPoint(12, popup->height() / 2)));
    // Its rows carry no style frame of their own: the picture of the list under the pointer shows
    // the kit's colours only.
    QImage picture(popup->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    popup->render(&picture);
    EXPECT_EQ(picture.pixelColor(popup->width() / 2, popup->height() / 2 + 2).alpha(), 255);
    QTest::keyClick(list->view(), Qt::Key_Escape);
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

// A form in a scrolling page: a choice list, a tab bar and a spin box, each untouched or just set
// by the user (who then keeps the focus in it), then the wheel over it both ways. The page scrolls;
// the value stays as the user left it.
TEST_F(KitInputs, TheWheelOverAClosedChoiceScrollsThePageFocusedOrNot) {
    enum class Control { DropDown, TabBar, SpinBox };
    const struct {
        Control control;
        bool setByUser;
        const char* name;
    } cases[] = {
        {Control::DropDown, false, "drop-down untouched"}, {Control::DropDown, true, "drop-down just set"},
        {Control::TabBar, false, "tab bar untouched"},     {Control::TabBar, true, "tab bar just set"},
        {Control::SpinBox, false, "spin box untouched"},   {Control::SpinBox, true, "spin box just set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QScrollArea area;
        area.setWidgetResizable(true);
        auto* content = new QWidget(&area);
        area.setWidget(content);
        auto* column = new QVBoxLayout(content);
        column->addSpacing(300);
        QWidget* control = nullptr;
        std::function<QString()> value;
        if (c.control == Control::DropDown) {
            auto* list = new KitDropDown(content);
            list->addItems(
                {QStringLiteral("Cuisinier"), QStringLiteral("Serveur"), QStringLiteral("Barman")});
            control = list;
            value = [list] { return list->currentText(); };
        } else if (c.control == Control::TabBar) {
            auto* tabs = new KitTabBar(content);
            tabs->addTab(QStringLiteral("Général"));
            tabs->addTab(QStringLiteral("Factures"));
            tabs->addTab(QStringLiteral("Paiements"));
            control = tabs;
            value = [tabs] { return tabs->tabText(tabs->currentIndex()); };
        } else {
            auto* spin = new QSpinBox(content);
            spin->setRange(0, 99);
            spin->setValue(4);
            WheelScrollPolicy::apply(spin);
            control = spin;
            value = [spin] { return spin->text(); };
        }
        column->addWidget(control);
        column->addSpacing(1500);
        area.resize(400, 500);
        area.show();
        area.activateWindow();
        flushEvents();

        if (c.setByUser) {
            if (auto* list = qobject_cast<QComboBox*>(control)) {
                ASSERT_TRUE(pickEntry(list, QStringLiteral("Serveur")));
            } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            } else {
                click(control);
            }
            flushEvents();
            ASSERT_TRUE(control->hasFocus()) << "the control keeps the focus the user gave it";
        }
        const QString chosen = value();
        turnWheel(control, -1);
        EXPECT_EQ(value(), chosen);
        const int scrolled = area.verticalScrollBar()->value();
        EXPECT_GT(scrolled, 0) << "the page scrolls instead";
        turnWheel(control, 1);
        EXPECT_EQ(value(), chosen);
        EXPECT_LT(area.verticalScrollBar()->value(), scrolled);
        // A key still changes it.
        if (c.setByUser && c.control == Control::DropDown) {
            pressKey(control, Qt::Key_Down);
            EXPECT_EQ(value(), QStringLiteral("Barman"));
        }
    }
}

}  // namespace
