#include "shared/widgets/touch_scrolling.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "shared/components/pull_to_refresh.h"
#include "shared/components/suggestion_list_panel.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "support/async_test.h"
#include "support/finger.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// A column of buttons taller than its view, each counting its clicks.
struct ButtonList {
    explicit ButtonList(Qt::Orientation orientation, int count = 20) {
        area = new QScrollArea(&window);
        auto* body = new QWidget;
        QBoxLayout* line = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(body))
                                                       : new QHBoxLayout(body);
        for (int i = 0; i < count; ++i) {
            auto* button = new QPushButton(QStringLiteral("Ligne %1").arg(i + 1), body);
            button->setMinimumSize(120, 60);
            QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
            line->addWidget(button);
            buttons.append(button);
        }
        area->setWidget(body);
        area->setWidgetResizable(orientation == Qt::Vertical);
        window.resize(orientation == Qt::Vertical ? QSize(300, 400) : QSize(300, 90));
        area->resize(window.size());
        enableTouchScrolling(area, orientation);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    QScrollArea* area;
    QList<QPushButton*> buttons;
    int clicks = 0;
};

TEST(TouchScrollingTest, AFingerDrawnUpAListScrollsItAndClicksNothingItCrossed) {
    ButtonList list(Qt::Vertical);
    test::Finger(&list.window).swipe({150, 330}, {150, 60});
    QScrollBar* bar = list.area->verticalScrollBar();
    EXPECT_TRUE(test::waitUntil([&] { return bar->value() > 100; }, 3s)) << bar->value();
    EXPECT_EQ(list.clicks, 0) << "a swipe is no tap";
    for (QPushButton* button : list.buttons) {
        EXPECT_FALSE(button->isDown()) << button->text().toStdString();
    }
}

TEST(TouchScrollingTest, AFingerLiftedWhereItLandedOrAFewPixelsOffStillTaps) {
    ButtonList list(Qt::Vertical);
    test::Finger finger(&list.window);
    finger.tap(list.buttons.first()->mapTo(&list.window, list.buttons.first()->rect().center()));
    EXPECT_TRUE(test::waitUntil([&] { return list.clicks == 1; }, 2s));
    // Apart from the first, as a second tap at once would be a double tap.
    finger.rest(QApplication::doubleClickInterval() * 1ms + 100ms);
    const QPoint second = list.buttons.at(1)->mapTo(&list.window, list.buttons.at(1)->rect().center());
    finger.swipe(second, second + QPoint(3, 2), 2);
    EXPECT_TRUE(test::waitUntil([&] { return list.clicks == 2; }, 2s)) << "a finger that barely moved";
    EXPECT_EQ(list.area->verticalScrollBar()->value(), 0);
}

// A touch the system takes away (a browser's two-finger zoom cancels the first finger's) is no
// tap: what it pressed comes up unclicked, and the finger's lifting afterwards clicks nothing.
TEST(TouchScrollingTest, ACancelledTouchTapsNothing) {
    ButtonList list(Qt::Vertical);
    QPushButton* first = list.buttons.first();
    test::Finger finger(&list.window);
    finger.press(first->mapTo(&list.window, first->rect().center()));
    EXPECT_TRUE(test::waitUntil([&] { return first->isDown(); }, 2s));
    QTouchEvent cancel(QEvent::TouchCancel, test::touchScreen());
    QCoreApplication::sendEvent(first, &cancel);
    EXPECT_FALSE(first->isDown());
    finger.release(0ms);
    finger.rest(100ms);
    EXPECT_EQ(list.clicks, 0);
    EXPECT_FALSE(first->isDown());

    // The page's own word that it took the touch: the same.
    finger.rest(QApplication::doubleClickInterval() * 1ms + 100ms);
    QPushButton* second = list.buttons.at(1);
    finger.press(second->mapTo(&list.window, second->rect().center()));
    EXPECT_TRUE(test::waitUntil([&] { return second->isDown(); }, 2s));
    cancelFingerTap();
    EXPECT_FALSE(second->isDown());
    finger.release(0ms);
    finger.rest(100ms);
    EXPECT_EQ(list.clicks, 0);
}

// Runs the event loop until `done`, looking every couple of milliseconds: a glide's phases last
// a few tens of them.
bool closelyUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeout.count()) {
            return false;
        }
        QTest::qWait(2);
    }
    return true;
}

// The middle of the row shown nearest the middle of `area`, in `window`: where a finger taps a row.
QPoint rowNearTheMiddle(QAbstractScrollArea* area, QWidget* window) {
    const QPoint middle = area->viewport()->mapTo(window, area->viewport()->rect().center());
    std::optional<QPoint> nearest;
    for (QPushButton* row : area->viewport()->findChildren<QPushButton*>()) {
        const QPoint at = row->mapTo(window, row->rect().center());
        if (!nearest || (at - middle).manhattanLength() < (*nearest - middle).manhattanLength()) {
            nearest = at;
        }
    }
    return nearest.value_or(middle);
}

// A list flung up glides on and slows down; once it shows still it is at rest, and a tap taps.
TEST(TouchScrollingTest, AGlidingListRestsOnceItShowsStill) {
    // Long enough for a fling to die out before its end.
    ButtonList list(Qt::Vertical, 100);
    QScroller* scroller = QScroller::scroller(list.area->viewport());
    // Its glides die out four times sooner than a phone's: the same phases, a shorter test.
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::DecelerationFactor, 0.5);
    scroller->setScrollerProperties(properties);
    QScrollBar* bar = list.area->verticalScrollBar();
    test::Finger finger(&list.window);
    finger.swipe({150, 330}, {150, 230}, 4);
    // Shows still: the same place on two readings a tenth of a second apart.
    int shown = -1;
    ASSERT_TRUE(closelyUntil(
        [&] {
            const int now = bar->value();
            QTest::qWait(100);
            return std::exchange(shown, now) == now && bar->value() == now;
        },
        5s));
    EXPECT_GT(bar->value(), 100) << "the list glided on";
    EXPECT_EQ(scroller->state(), QScroller::Inactive) << "a list that shows still glides no more";
    finger.tap(rowNearTheMiddle(list.area, &list.window));
    EXPECT_TRUE(test::waitUntil([&] { return list.clicks == 1; }, 2s)) << "a tap on a list at rest";
}

// Every kind of view that follows a finger, as a busy machine handles the finger's touches late:
// a list, a guest's page, a row of chips, a settings page's column, a list that pulls to refresh,
// the suggestions under a field. What the view does is what the finger did, by the moments the
// touches were made: a fling whose lift is handled late glides on; a finger laid on the view
// while it glides stops it and taps nothing, however late its touch is handled (by then the
// glide would have died out); one drawn over it then drags it all the way; at rest a tap taps; a
// drag whose moves are all handled in a row takes the view as far as the finger went.
struct TouchSurface {
    const char* kind;
    Qt::Orientation orientation;
    // Builds the view in `window`, its rows counting their taps in `taps`; answers its area.
    std::function<QAbstractScrollArea*(QWidget* window, int* taps)> build;
};

QWidget* countingRows(Qt::Orientation orientation, int* taps, int count = 40) {
    auto* body = new QWidget;
    QBoxLayout* line =
        orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(body)) : new QHBoxLayout(body);
    for (int i = 0; i < count; ++i) {
        auto* button = new QPushButton(QStringLiteral("Ligne %1").arg(i + 1), body);
        button->setMinimumSize(120, 60);
        QObject::connect(button, &QPushButton::clicked, [taps] { ++*taps; });
        line->addWidget(button);
    }
    return body;
}

const TouchSurface kTouchSurfaces[] = {
    {"a list", Qt::Vertical,
     [](QWidget* window, int* taps) {
         auto* area = new QScrollArea(window);
         area->setWidget(countingRows(Qt::Vertical, taps));
         area->setWidgetResizable(true);
         enableTouchScrolling(area);
         return static_cast<QAbstractScrollArea*>(area);
     }},
    {"a guest's page", Qt::Vertical,
     [](QWidget* window, int* taps) {
         QScrollArea* area = touchScrollArea(window);
         area->setWidget(countingRows(Qt::Vertical, taps));
         return static_cast<QAbstractScrollArea*>(area);
     }},
    {"a row of chips", Qt::Horizontal,
     [](QWidget* window, int* taps) {
         QScrollArea* area = touchScrollArea(window, Qt::Horizontal);
         area->setWidgetResizable(false);
         area->setWidget(countingRows(Qt::Horizontal, taps));
         return static_cast<QAbstractScrollArea*>(area);
     }},
    {"a settings page's column", Qt::Vertical,
     [](QWidget* window, int* taps) {
         auto* column = new CenteredScrollColumn(560, window);
         QWidget* rows = countingRows(Qt::Vertical, taps);
         column->column()->addWidget(rows);
         return static_cast<QAbstractScrollArea*>(column);
     }},
    {"a list that pulls to refresh", Qt::Vertical,
     [](QWidget* window, int* taps) {
         auto* area = new QScrollArea(window);
         area->setWidget(countingRows(Qt::Vertical, taps));
         area->setWidgetResizable(true);
         new PullToRefresh(area, [] {});
         return static_cast<QAbstractScrollArea*>(area);
     }},
    {"the suggestions under a field", Qt::Vertical,
     [](QWidget* window, int* taps) {
         auto* panel = new SuggestionListPanel(
             u"suggestions"_s, u"suggestion"_s, SuggestionListPanel::DetailPlacement::Below,
             [taps](qsizetype) { ++*taps; }, window);
         QList<SuggestionEntry> entries;
         for (int i = 0; i < 40; ++i) {
             entries.append({QStringLiteral("Farine %1").arg(i + 1), u"kg"_s});
         }
         panel->setEntries(entries);
         return static_cast<QAbstractScrollArea*>(panel->findChild<QScrollArea*>());
     }},
};

TEST(TouchScrollingTest, EveryScrollingViewDoesWhatTheFingerDidHoweverLateItsTouchesAreHandled) {
    for (const TouchSurface& surface : kTouchSurfaces) {
        SCOPED_TRACE(surface.kind);
        const bool vertical = surface.orientation == Qt::Vertical;
        QWidget window;
        window.resize(vertical ? QSize(300, 240) : QSize(300, 90));
        int taps = 0;
        QAbstractScrollArea* area = surface.build(&window, &taps);
        area->setGeometry(window.rect());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QScroller* scroller = QScroller::scroller(area->viewport());
        // Its glides die out 24 times sooner than a phone's: a fling of this test glides a tenth
        // of a second, less than the machine takes over the touches it handles late.
        QScrollerProperties properties = scroller->scrollerProperties();
        properties.setScrollMetric(QScrollerProperties::DecelerationFactor, 3.0);
        scroller->setScrollerProperties(properties);
        QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
        ASSERT_GT(bar->maximum(), 600);
        const QPoint middle = area->viewport()->mapTo(&window, area->viewport()->rect().center());
        // Along the view, `by` pixels from its middle.
        const auto along = [&](int by) { return middle + (vertical ? QPoint(0, by) : QPoint(by, 0)); };
        const auto aRow = [&] { return rowNearTheMiddle(area, &window); };
        const auto atRest = [&] {
            return test::waitUntil([&] { return scroller->state() == QScroller::Inactive; }, 5s);
        };
        test::Finger finger(&window);
        // A flick of 100 pixels towards the view's start, lifted a frame after its last move.
        const auto fling = [&](std::chrono::milliseconds liftHandledAfter) {
            bar->setValue(200);
            finger.press(along(50));
            for (int step = 1; step <= 4; ++step) {
                finger.moveTo(along(50 - 25 * step));
            }
            finger.handleNextTouchLate(liftHandledAfter);
            finger.release();
        };

        // Flung until the view glides as the test's finger comes: a loaded machine may have let a
        // glide end before.
        const auto gliding = [&] {
            for (int flung = 0; flung < 5; ++flung) {
                fling(0ms);
                if (test::waitUntil([&] { return scroller->state() != QScroller::Dragging; }, 2s) &&
                    scroller->state() == QScroller::Scrolling) {
                    return true;
                }
                atRest();
            }
            return false;
        };

        fling(150ms);
        ASSERT_TRUE(atRest());
        EXPECT_GT(bar->value(), 200 + 100 + 20) << "a fling lifted a frame after its last move glides on";

        ASSERT_TRUE(gliding());
        finger.handleNextTouchLate(150ms);
        finger.tap(aRow());
        test::runEventsFor(50ms);
        EXPECT_EQ(taps, 0) << "a finger laid on a view still gliding taps nothing";
        EXPECT_EQ(scroller->state(), QScroller::Inactive) << "and stops it";

        ASSERT_TRUE(gliding());
        const int before = bar->value();
        finger.handleNextTouchLate(150ms);
        finger.swipe(along(60), along(-60), 6);
        ASSERT_TRUE(atRest());
        EXPECT_GE(bar->value(), before + 100) << "a finger drawn over a view still gliding drags it";

        finger.tap(aRow());
        EXPECT_TRUE(test::waitUntil([&] { return taps == 1; }, 2s)) << "a tap on a view at rest";

        // A drag whose moves and lift a busy machine handles in a row: the view follows the finger
        // all the way, and glides on from there.
        bar->setValue(200);
        finger.setMachineBusy(true);
        finger.swipe(along(60), along(-60), 6);
        finger.setMachineBusy(false);
        ASSERT_TRUE(atRest());
        EXPECT_GE(bar->value(), 200 + 100) << "a drag whose moves a busy machine handled in a row";
    }
}

TEST(TouchScrollingTest, ARowOfChipsFollowsASidewaysSwipeAndTurnsWithTheWheel) {
    ButtonList row(Qt::Horizontal);
    QScrollBar* bar = row.area->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // The wheel turned down over the row, as a mouse without a sideways wheel does.
    test::turnWheel(row.area->viewport(), -3);
    EXPECT_GT(bar->value(), 0);
    const int turned = bar->value();
    test::turnWheel(row.area->viewport(), 2);
    EXPECT_LT(bar->value(), turned);

    bar->setValue(0);
    test::Finger(&row.window).swipe({270, 40}, {30, 40});
    EXPECT_TRUE(test::waitUntil([&] { return bar->value() > 100; }, 3s)) << bar->value();
    EXPECT_EQ(row.clicks, 0);
}

}  // namespace
}  // namespace tavik
