/*
 * Checks that awaiting NextTurn hands control back to the event loop, and that the coroutine
 * resumes behind work queued earlier: the zero timer is set before the launch, so its line must
 * come between the coroutine's two.
 */
#include "platform/async/next_turn.h"
#include "platform/async/launch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

QCoro::Task<> recordAfterNextTurn(QStringList& events) {
    events << u"before"_s;
    co_await NextTurn{};
    events << u"resumed"_s;
}

TEST(NextTurnTest, ResumesOnALaterTurnOnceWhatWasQueuedBeforeHasRun) {
    QStringList events;
    QTimer::singleShot(0, [&events] { events << u"queued"_s; });

    launch(nullptr, recordAfterNextTurn(events));
    EXPECT_EQ(events, QStringList{u"before"_s});

    // Bounded, so that a coroutine that never resumes fails the comparison below instead of
    // hanging the test.
    for (int turn = 0; turn < 100 && events.size() < 3; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(events, (QStringList{u"before"_s, u"queued"_s, u"resumed"_s}));
}

}  // namespace
}  // namespace tavik
