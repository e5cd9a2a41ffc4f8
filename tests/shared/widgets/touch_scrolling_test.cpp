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
#include <utility>

#include "support/widget_test.h"

namespace tavik {
namespace {

using namespace std::chrono_literals;

QPointingDevice* finger() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// A finger laid on `from` (in the window), drawn to `to` in steps, then lifted.
void drag(QWidget* window, QPoint from, QPoint to, int steps = 12) {
    QTest::touchEvent(window, finger()).press(0, from, window);
    QTest::qWait(20);
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = from + (to - from) * step / steps;
        QTest::touchEvent(window, finger()).move(0, at, window);
        QTest::qWait(16);
    }
    QTest::touchEvent(window, finger()).release(0, to, window);
    QTest::qWait(50);
}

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
    drag(&list.window, {150, 330}, {150, 60});
    QScrollBar* bar = list.area->verticalScrollBar();
    EXPECT_TRUE(test::waitUntil([&] { return bar->value() > 100; }, 3s)) << bar->value();
    EXPECT_EQ(list.clicks, 0) << "a swipe is no tap";
    for (QPushButton* button : list.buttons) {
        EXPECT_FALSE(button->isDown()) << button->text().toStdString();
    }
}

TEST(TouchScrollingTest, AFingerLiftedWhereItLandedOrAFewPixelsOffStillTaps) {
    ButtonList list(Qt::Vertical);
    const QPoint first = list.buttons.first()->mapTo(&list.window, list.buttons.first()->rect().center());
    QTest::touchEvent(&list.window, finger()).press(0, first, &list.window);
    QTest::touchEvent(&list.window, finger()).release(0, first, &list.window);
    EXPECT_TRUE(test::waitUntil([&] { return list.clicks == 1; }, 2s));
    // Apart from the first, as a second tap at once would be a double tap.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const QPoint second = list.buttons.at(1)->mapTo(&list.window, list.buttons.at(1)->rect().center());
    drag(&list.window, second, second + QPoint(3, 2), 2);
    EXPECT_TRUE(test::waitUntil([&] { return list.clicks == 2; }, 2s)) << "a finger that barely moved";
    EXPECT_EQ(list.area->verticalScrollBar()->value(), 0);
}

// A touch the system takes away (a browser's two-finger zoom cancels the first finger's) is no
// tap: what it pressed comes up unclicked, and the finger's lifting afterwards clicks nothing.
TEST(TouchScrollingTest, ACancelledTouchTapsNothing) {
    ButtonList list(Qt::Vertical);
    QPushButton* first = list.buttons.first();
    const QPoint at = first->mapTo(&list.window, first->rect().center());
    QTest::touchEvent(&list.window, finger()).press(0, at, &list.window);
    EXPECT_TRUE(test::waitUntil([&] { return first->isDown(); }, 2s));
    QTouchEvent cancel(QEvent::TouchCancel, finger());
    QCoreApplication::sendEvent(first, &cancel);
    EXPECT_FALSE(first->isDown());
    QTest::touchEvent(&list.window, finger()).release(0, at, &list.window);
    QTest::qWait(100);
    EXPECT_EQ(list.clicks, 0);
    EXPECT_FALSE(first->isDown());

    // The page's own word that it took the touch: the same.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QPushButton* second = list.buttons.at(1);
    const QPoint there = second->mapTo(&list.window, second->rect().center());
    QTest::touchEvent(&list.window, finger()).press(0, there, &list.window);
    EXPECT_TRUE(test::waitUntil([&] { return second->isDown(); }, 2s));
    cancelFingerTap();
    EXPECT_FALSE(second->isDown());
    QTest::touchEvent(&list.window, finger()).release(0, there, &list.window);
    QTest::qWait(100);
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

// A list flung up glides on and slows down. Once it shows still it is at rest: a tap taps. While
// it still moves, however slowly, a finger drawn over it drags it (the swipe is never lost), and a
// finger laid on it taps nothing.
TEST(TouchScrollingTest, AGlidingListTakesEveryFingerAndRestsOnceItShowsStill) {
    // Long enough for a fling to die out before its end.
    ButtonList list(Qt::Vertical, 100);
    QScroller* scroller = QScroller::scroller(list.area->viewport());
    // Its glides die out four times sooner than a phone's: the same phases, a shorter test.
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::DecelerationFactor, 0.5);
    scroller->setScrollerProperties(properties);
    QScrollBar* bar = list.area->verticalScrollBar();
    bool touched = false;
    const auto fling = [&] {
        // Apart from the last touch, as a touch at once would make a double tap.
        if (std::exchange(touched, true)) {
            QTest::qWait(QApplication::doubleClickInterval() + 100);
        }
        bar->setValue(0);
        drag(&list.window, {150, 330}, {150, 230}, 4);
        return closelyUntil([&] { return scroller->state() == QScroller::Scrolling; }, 1s);
    };
    // Slow, yet moving: a pixel or two a frame (Qt lets a touch pass through below twice that).
    const auto slowEnd = [&] {
        return closelyUntil(
                   [&] {
                       return scroller->state() != QScroller::Scrolling ||
                              std::abs(scroller->velocity().y()) <= 0.03;
                   },
                   5s) &&
               scroller->state() == QScroller::Scrolling;
    };
    // The middle of a button shown whole halfway up the view, in the window.
    const auto aRow = [&] {
        for (QPushButton* button : list.buttons) {
            const QPoint middle = button->mapTo(&list.window, button->rect().center());
            if (std::abs(middle.y() - 200) <= button->height() / 2 + 8) {
                return middle;
            }
        }
        return QPoint(150, 200);
    };
    const auto tap = [&](QPoint at) {
        QTest::touchEvent(&list.window, finger()).press(0, at, &list.window);
        QTest::touchEvent(&list.window, finger()).release(0, at, &list.window);
    };

    ASSERT_TRUE(fling());
    // Shows still: the same place on two readings a tenth of a second apart.
    int shown = -1;
    ASSERT_TRUE(closelyUntil(
        [&] {
            const int now = bar->value();
            QTest::qWait(100);
            return std::exchange(shown, now) == now && bar->value() == now;
        },
        5s));
    EXPECT_EQ(scroller->state(), QScroller::Inactive) << "a list that shows still glides no more";
    tap(aRow());
    EXPECT_TRUE(test::waitUntil([&] { return list.clicks == 1; }, 2s)) << "a tap on a list at rest";

    ASSERT_TRUE(fling());
    ASSERT_TRUE(slowEnd());
    const int before = bar->value();
    drag(&list.window, {150, 300}, {150, 180});
    EXPECT_GE(bar->value(), before + 100) << "a finger drawn over a list at the end of its glide";

    ASSERT_TRUE(fling());
    ASSERT_TRUE(slowEnd());
    tap(aRow());
    QTest::qWait(100);
    EXPECT_EQ(list.clicks, 1) << "a touch on a list still moving taps nothing";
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
    drag(&row.window, {270, 40}, {30, 40});
    EXPECT_TRUE(test::waitUntil([&] { return bar->value() > 100; }, 3s)) << bar->value();
    EXPECT_EQ(row.clicks, 0);
}

}  // namespace
}  // namespace tavik
