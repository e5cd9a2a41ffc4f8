/*
 * Drives the toast queue on a fake clock, so a toast runs out only when a test advances the time.
 * Toasts pass from show() into a visible list of at most three or into a waiting list, and leave
 * by timeout, by dismiss() or not at all after dispose(). The tests watch both lists, the clock's
 * count of active timers and the number of times the queue called its publishing callback. The
 * first tests need no queue: they check the toast values themselves.
 */
#include "core/toast/toast_queue.h"

#include <gtest/gtest.h>

#include "platform/time/fake_clock.h"

using namespace std::chrono_literals;

namespace tavik {
namespace {

// Keeps the order of the list, so comparing the result checks position as well as content.
QStringList titles(const QList<ToastConfig>& toasts) {
    QStringList out;
    for (const ToastConfig& t : toasts) {
        out << t.title;
    }
    return out;
}

// The order of the members matters: the queue is built from the clock, and its callback writes to
// publications, so both must exist first and be destroyed last. The callback holds this, so a
// fixture must stay where it was built.
struct QueueFixture {
    FakeClock clock;
    int publications = 0;
    ToastQueue queue{clock, [this](const QList<ToastConfig>&) { ++publications; }};
};

TEST(ToastConfigTest, FactoriesSetDurationsAndDropEmptyDescriptions) {
    EXPECT_EQ(ToastConfig::error("e").duration, 8s);
    EXPECT_EQ(ToastConfig::warning("w").duration, 6s);
    EXPECT_EQ(ToastConfig::success("s").duration, 4s);
    EXPECT_EQ(ToastConfig::info("i").duration, 4s);
    EXPECT_EQ(ToastConfig::neutral("n").duration, 4s);
    EXPECT_EQ(ToastConfig::success("s", QString()).description, std::nullopt);
    EXPECT_EQ(ToastConfig::success("s", QStringLiteral("d")).description, QStringLiteral("d"));
    EXPECT_EQ(ToastConfig::warning("w").variant, ToastVariant::warning);
    EXPECT_EQ(toString(ToastVariant::info), QStringLiteral("ToastVariant.info"));
    EXPECT_TRUE(ToastConfig::error("e").id.startsWith(QStringLiteral("toast_")));
}

// A set drops duplicates, so the size reaches 1000 only if no two ids match. The loop is far
// quicker than a coarse clock's tick, so an id made from the time alone would fail here.
TEST(ToastConfigTest, IdsMadeInTheSameInstantNeverCollide) {
    QSet<QString> ids;
    for (int i = 0; i < 1000; ++i) {
        ids.insert(ToastConfig::info(QStringLiteral("t")).id);
    }
    EXPECT_EQ(ids.size(), 1000);
}

// Label and code are the same in undo and other, yet they differ because each was given its own
// callback. A copy shares the callback of its source, which is why it compares equal.
TEST(ToastConfigTest, ActionsAreEqualOnlyWhenTheySharePressing) {
    int pressed = 0;
    const ToastAction undo(QStringLiteral("Annuler"), [&] { ++pressed; });
    const ToastAction copy = undo;
    const ToastAction other(QStringLiteral("Annuler"), [&] { ++pressed; });
    EXPECT_EQ(undo, copy);
    EXPECT_NE(undo, other);
    copy.press();
    EXPECT_EQ(pressed, 1);
}

TEST(ToastQueueTest, ShowsThreeAndQueuesTheRestInArrivalOrder) {
    QueueFixture f;
    for (const char* t : {"a", "b", "c", "d", "e"}) {
        f.queue.show(ToastConfig::success(QString::fromUtf8(t)));
    }
    EXPECT_EQ(titles(f.queue.visible()), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(titles(f.queue.waiting()), (QStringList{"d", "e"}));
    // Only a, b and c changed the visible list. Putting d and e in the waiting list publishes
    // nothing, hence 3 and not 5.
    EXPECT_EQ(f.publications, 3);

    // Each visible toast that goes lets exactly one waiting toast in, oldest first, at the bottom.
    f.queue.dismiss(f.queue.visible()[1].id);
    EXPECT_EQ(titles(f.queue.visible()), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(titles(f.queue.waiting()), (QStringList{"e"}));
}

TEST(ToastQueueTest, EachKindStaysItsDurationFromTheMomentItIsShown) {
    struct Case {
        ToastConfig toast;
        std::chrono::milliseconds duration;
    };
    const Case cases[] = {{ToastConfig::error("e"), 8s},
                          {ToastConfig::warning("w"), 6s},
                          {ToastConfig::success("s"), 4s},
                          {ToastConfig::info("i"), 4s},
                          {ToastConfig::neutral("n"), 4s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast.title.toStdString());
        QueueFixture f;
        f.queue.show(c.toast);
        // Stops one millisecond short to pin the exact limit: an error toast is still there at
        // 7999 ms and gone at 8000 ms.
        f.clock.advance(c.duration - 1ms);
        EXPECT_EQ(f.queue.visible().size(), 1);
        f.clock.advance(1ms);
        EXPECT_TRUE(f.queue.visible().isEmpty());
    }
}

TEST(ToastQueueTest, APromotedToastGetsItsFullDurationFromItsPromotion) {
    QueueFixture f;
    f.queue.show(ToastConfig::error("e1"));    // 8 s
    f.queue.show(ToastConfig::error("e2"));    // 8 s
    f.queue.show(ToastConfig::success("s1"));  // 4 s
    f.queue.show(ToastConfig::warning("w"));   // waits
    f.clock.advance(3s);
    EXPECT_EQ(titles(f.queue.waiting()), (QStringList{"w"}));
    f.clock.advance(1s);  // s1 goes at 4 s, w comes in
    EXPECT_EQ(titles(f.queue.visible()), (QStringList{"e1", "e2", "w"}));
    f.clock.advance(4s);  // e1 and e2 go at 8 s
    EXPECT_EQ(titles(f.queue.visible()), (QStringList{"w"}));
    f.clock.advance(2s - 1ms);  // w shown at 4 s stays until 10 s
    EXPECT_EQ(titles(f.queue.visible()), (QStringList{"w"}));
    f.clock.advance(1ms);
    EXPECT_TRUE(f.queue.visible().isEmpty());
    EXPECT_EQ(f.clock.activeTimerCount(), 0);
}

TEST(ToastQueueTest, DismissingAWaitingToastLeavesTheVisibleOnesAndTheirTimers) {
    QueueFixture f;
    for (const char* t : {"a", "b", "c", "d"}) {
        f.queue.show(ToastConfig::success(QString::fromUtf8(t)));
    }
    // Taken after the four calls to show(), so the later comparison isolates what the dismissal
    // itself publishes.
    const int before = f.publications;
    f.queue.dismiss(f.queue.waiting()[0].id);
    EXPECT_TRUE(f.queue.waiting().isEmpty());
    EXPECT_EQ(titles(f.queue.visible()), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(f.publications, before);
    EXPECT_EQ(f.clock.activeTimerCount(), 3);
    // With d removed from the waiting list, nothing replaces a, b and c when they all run out at 4
    // s.
    f.clock.advance(4s);
    EXPECT_TRUE(f.queue.visible().isEmpty());
}

TEST(ToastQueueTest, DismissCancelsTheTimerAndUnknownIdsDoNothing) {
    QueueFixture f;
    f.queue.show(ToastConfig::error("e"));
    const QString id = f.queue.visible()[0].id;
    f.queue.dismiss(QStringLiteral("toast_unknown"));
    EXPECT_EQ(f.queue.visible().size(), 1);
    f.queue.dismiss(id);
    EXPECT_TRUE(f.queue.visible().isEmpty());
    EXPECT_EQ(f.clock.activeTimerCount(), 0);
    f.queue.dismiss(id);  // twice: nothing
    EXPECT_TRUE(f.queue.visible().isEmpty());
}

TEST(ToastQueueTest, TwoToastsWithOneIdGoTogether) {
    QueueFixture f;
    ToastConfig twin = ToastConfig::info("one");
    // The copy carries the id along; only the title is changed afterwards.
    ToastConfig other = twin;
    other.title = QStringLiteral("two");
    f.queue.show(twin);
    f.queue.show(other);
    f.queue.dismiss(twin.id);
    EXPECT_TRUE(f.queue.visible().isEmpty());
}

TEST(ToastQueueTest, NothingMovesOnceDisposed) {
    QueueFixture f;
    for (const char* t : {"a", "b", "c", "d"}) {
        f.queue.show(ToastConfig::success(QString::fromUtf8(t)));
    }
    // Disposing cancels the three timers and empties the waiting list, but leaves the visible list
    // as it was. That is why a, b and c are still there 10 s later, and why the late toast appears
    // in neither list.
    f.queue.dispose();
    EXPECT_EQ(f.clock.activeTimerCount(), 0);
    f.clock.advance(10s);
    f.queue.show(ToastConfig::success("late"));
    EXPECT_EQ(titles(f.queue.visible()), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(f.queue.waiting().isEmpty());
}

}  // namespace
}  // namespace tavik
