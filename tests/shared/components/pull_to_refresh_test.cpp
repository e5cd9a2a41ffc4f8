// Pull to refresh: a finger pulling a list down past its top, or the wheel turned on past it, asks
// for a reload once; the ring turns until the owner says the data arrived.

#include "shared/components/pull_to_refresh.h"

#include "shared/components/spinner.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QScrollEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tavik::test {
namespace {

class PullToRefreshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        area.resize(390, 400);
        auto* content = new QWidget;
        content->setMinimumHeight(rows);
        area.setWidget(content);
        pull = new PullToRefresh(&area, [this] { ++reloads; });
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    }
    // A finger drag as QScroller reports it: started, moved with the given overshoot, released.
    void drag(qreal overshootDown) {
        for (const auto state :
             {QScrollEvent::ScrollStarted, QScrollEvent::ScrollUpdated, QScrollEvent::ScrollFinished}) {
            QScrollEvent event(QPointF(0, 0),
                               QPointF(0, state == QScrollEvent::ScrollStarted ? 0 : -overshootDown), state);
            QApplication::sendEvent(area.viewport(), &event);
        }
    }
    void wheel(int up, quint64 at) {
        QWheelEvent event(QPointF(100, 100), area.viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, up), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(at);
        QApplication::sendEvent(area.viewport(), &event);
    }

    int rows = 2000;
    QScrollArea area;
    PullToRefresh* pull = nullptr;
    int reloads = 0;
};

TEST_F(PullToRefreshTest, AFingerPullingFarEnoughPastTheTopReloadsOnce) {
    drag(PullToRefresh::kPullDistance / 2);
    EXPECT_EQ(reloads, 0);
    drag(PullToRefresh::kPullDistance + 10);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(pull->isRefreshing());
    EXPECT_TRUE(pull->indicator()->isVisible());
    // Another pull while the reload runs asks nothing more.
    drag(PullToRefresh::kPullDistance + 10);
    EXPECT_EQ(reloads, 1);
    pull->finish();
    EXPECT_FALSE(pull->indicator()->isVisible());
    saveSnapshot(&area, QStringLiteral("pull_to_refresh_list"));
}

TEST_F(PullToRefreshTest, TheWheelTurnedOnPastTheTopReloads) {
    // One notch at the top is not a pull; two in one burst are.
    wheel(120, 1000);
    EXPECT_EQ(reloads, 0);
    wheel(120, 3000);
    EXPECT_EQ(reloads, 0);
    wheel(120, 3100);
    EXPECT_EQ(reloads, 1);
    pull->finish();

    // A burst that starts below the top scrolls the list up and does not reload.
    area.verticalScrollBar()->setValue(240);
    wheel(120, 6000);
    area.verticalScrollBar()->setValue(0);
    wheel(120, 6050);
    wheel(120, 6100);
    wheel(120, 6150);
    EXPECT_EQ(reloads, 1);
    // Scrolling down is never a pull.
    wheel(-120, 9000);
    wheel(-120, 9050);
    EXPECT_EQ(reloads, 1);
}

TEST_F(PullToRefreshTest, ARefreshAskedByTheKeyboardShowsTheRingToo) {
    pull->refresh();
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(pull->indicator()->isVisible());
    EXPECT_LE(std::abs(pull->indicator()->geometry().center().x() - area.width() / 2), 1);
    pull->finish();
    pull->refresh();
    EXPECT_EQ(reloads, 2);
}

}  // namespace
}  // namespace tavik::test
