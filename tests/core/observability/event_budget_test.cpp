/*
 * Drives EventBudget with a hand-moved clock and scripted random draws, so refills and sampling
 * are exact. An event passes through sampling if anonymous, then needs room in the hourly and
 * daily buckets of its key and in a global bucket shared by the keys. The tests also cover how the
 * table of keys is pruned and when dropped events are summed up in the log.
 */
#include "core/observability/event_budget.h"

#include "log_capture.h"
#include "platform/time/fake_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavik {
namespace {

using namespace std::chrono_literals;

// budget_ is declared last because it takes the address of clock_ and draws from draws_: members
// are built in declaration order and destroyed in reverse, so both exist for as long as the budget
// does.
class EventBudgetTest : public ::testing::Test {
  protected:
    // Draws that a test scripts; 0 (always considered) when none are left.
    double draw() { return draws_.isEmpty() ? 0.0 : draws_.takeFirst(); }

    FakeClock clock_;
    QList<double> draws_;
    EventBudget budget_{&clock_, [this] { return draw(); }};
};

// A key holds 3 hourly tokens, refilled at one per 1200 s, and 6 daily ones. After the burst, 30 s
// have brought back 0.025 of a token, so the fourth call fails.
TEST_F(EventBudgetTest, OneFaultSendsThreeThenRefillsThreeAnHourCappedAtSixADay) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(budget_.allow(QStringLiteral("k"), false)) << i;
        clock_.advance(10s);
    }
    EXPECT_FALSE(budget_.allow(QStringLiteral("k"), false));

    // Brings the time to exactly 3600 s after the first event, when the hourly bucket is back at
    // 3.
    clock_.advance(3600s - 30s);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(budget_.allow(QStringLiteral("k"), false)) << i;
    }
    // Six within the day: the daily bucket (0.25 left) refuses even when the hourly one refills.
    EXPECT_FALSE(budget_.allow(QStringLiteral("k"), false));
    clock_.advance(3600s);
    EXPECT_FALSE(budget_.allow(QStringLiteral("k"), false));
    // One more every four hours: 0.25 + 6/86 400 per second reaches 1 three hours after the burst.
    clock_.advance(2h - 60s);
    // At 14 340 s the daily bucket holds 14 340 / 14 400, just under 1. The refusals so far must
    // not have taken tokens, or the call a minute later would fail too.
    EXPECT_FALSE(budget_.allow(QStringLiteral("k"), false));
    clock_.advance(60s);
    EXPECT_TRUE(budget_.allow(QStringLiteral("k"), false));
    EXPECT_FALSE(budget_.allow(QStringLiteral("k"), false));
}

// The clock stands still, so nothing refills: 30 distinct keys use up 30 global tokens, after
// which a new key and a known one are both refused and counted.
TEST_F(EventBudgetTest, ThirtyKeysUseTheWholeAllowance) {
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(budget_.allow(QStringLiteral("key %1").arg(i), false)) << i;
    }
    EXPECT_FALSE(budget_.allow(QStringLiteral("another"), false));
    EXPECT_FALSE(budget_.allow(QStringLiteral("key 0"), false));
    EXPECT_EQ(budget_.droppedTotal(), 2);
}

TEST_F(EventBudgetTest, LastTenGlobalTokensGoOnlyToFreshKeys) {
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(budget_.allow(QStringLiteral("key %1").arg(i), false));
    }
    // Compared with a tolerance because the bucket is kept in floating point.
    EXPECT_NEAR(budget_.globalTokens(), 10, 1e-9);
    // A key allowed during the past day costs 11: refused, although its own buckets have room.
    EXPECT_FALSE(budget_.allow(QStringLiteral("key 0"), false));
    // Ten fresh keys still pass, which shows that the refusal of "key 0" took nothing. The 11 is a
    // level to be reached, not an amount taken: otherwise one key could not send six times within
    // an hour, as it does in the first test.
    for (int i = 20; i < 30; ++i) {
        EXPECT_TRUE(budget_.allow(QStringLiteral("key %1").arg(i), false)) << i;
    }
    EXPECT_FALSE(budget_.allow(QStringLiteral("key 30"), false));
}

TEST_F(EventBudgetTest, KeyNotAllowedForADayCountsAsFreshAgain) {
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(budget_.allow(QStringLiteral("key %1").arg(i), false));
    }
    clock_.advance(24h);  // the global bucket is full again, key 0 is fresh
    // Brings the global bucket down to 10 again, so that freshness alone separates the last two
    // calls.
    for (int i = 100; i < 120; ++i) {
        ASSERT_TRUE(budget_.allow(QStringLiteral("key %1").arg(i), false));
    }
    EXPECT_TRUE(budget_.allow(QStringLiteral("key 0"), false));
    EXPECT_FALSE(budget_.allow(QStringLiteral("key 100"), false));
}

// The draw comes before the key is looked up, so the three events sampled out leave no key behind,
// though they count as dropped. 0.0999 and 0.0 are below the rate of 0.1 and pass.
TEST_F(EventBudgetTest, AnonymousEventsAreSampledWithoutCreatingKeys) {
    draws_ = {0.5, 0.1, 0.99, 0.0999, 0.0};
    EXPECT_FALSE(budget_.allow(QStringLiteral("a"), true));
    EXPECT_FALSE(budget_.allow(QStringLiteral("b"), true));  // 0.1 is not below the rate
    EXPECT_FALSE(budget_.allow(QStringLiteral("c"), true));
    EXPECT_EQ(budget_.keyCount(), 0);
    EXPECT_TRUE(budget_.allow(QStringLiteral("d"), true));
    EXPECT_TRUE(budget_.allow(QStringLiteral("e"), true));
    EXPECT_EQ(budget_.keyCount(), 2);
    EXPECT_EQ(budget_.droppedTotal(), 3);
    // Signed-in events never draw.
    draws_ = {0.9};
    // 0.9 would refuse the event if it were drawn; the value left in the list shows that it was
    // not.
    EXPECT_TRUE(budget_.allow(QStringLiteral("f"), false));
    EXPECT_EQ(draws_.size(), 1);
}

// Refused calls create keys as well: the global bucket lets only 30 of the first 100 through, yet
// the table reaches 100 + 400 = 500.
TEST_F(EventBudgetTest, PruningDropsIdleKeysFirstThenTheOldestHalf) {
    for (int i = 0; i < 100; ++i) {
        budget_.allow(QStringLiteral("idle %1").arg(i), false);
    }
    clock_.advance(24h);
    for (int i = 0; i < 400; ++i) {
        budget_.allow(QStringLiteral("busy %1").arg(i), false);
        // Gives the keys distinct times, so that "least recently seen" has one answer.
        clock_.advance(1ms);
    }
    ASSERT_EQ(budget_.keyCount(), 500);
    // At 500 keys a new one triggers pruning. The 100 keys idle for a day go, 400 stay, and the
    // new key makes 401.
    budget_.allow(QStringLiteral("new 1"), false);
    EXPECT_EQ(budget_.keyCount(), 401);
    EXPECT_FALSE(budget_.hasKey(QStringLiteral("idle 0")));
    EXPECT_TRUE(budget_.hasKey(QStringLiteral("busy 0")));

    // Starts at 2 because "new 1" is already present; 99 more keys bring 401 back to 500.
    for (int i = 2; i <= 100; ++i) {
        budget_.allow(QStringLiteral("new %1").arg(i), false);
        clock_.advance(1ms);
    }
    ASSERT_EQ(budget_.keyCount(), 500);
    // None idle: the 250 least recently seen go, then the new key is added.
    budget_.allow(QStringLiteral("new 101"), false);
    // 500 less the oldest 250, plus the new key. The cut falls between "busy 249" and "busy 250".
    EXPECT_EQ(budget_.keyCount(), 251);
    EXPECT_FALSE(budget_.hasKey(QStringLiteral("busy 249")));
    EXPECT_TRUE(budget_.hasKey(QStringLiteral("busy 250")));
    EXPECT_TRUE(budget_.hasKey(QStringLiteral("new 101")));
}

TEST_F(EventBudgetTest, CountLineIsWrittenAtTheFirstDropAnHourAfterThePreviousLine) {
    test::LogCapture log;
    const QString category = QStringLiteral("tavik.observability");
    for (int i = 0; i < 3; ++i) {
        budget_.allow(QStringLiteral("k"), false);
    }
    budget_.allow(QStringLiteral("k"), false);  // dropped within the first hour: no line
    budget_.allow(QStringLiteral("k"), false);
    EXPECT_TRUE(log.linesOf(category).isEmpty());

    // By now the hourly bucket of "k" has refilled and would let it through, so the drop is forced
    // with an anonymous event and a draw of 0.5.
    clock_.advance(3600s);
    draws_ = {0.5};
    budget_.allow(QStringLiteral("anon"), true);  // the third drop, an hour after the start
    ASSERT_EQ(log.linesOf(category).size(), 1);
    EXPECT_EQ(
        log.linesOf(category).first().message,
        QStringLiteral("3 événement(s) Sentry non envoyé(s) par le plafond ou le tirage depuis une heure "
                       "(total : 3 depuis l'ouverture)"));
    // Writing the line restarts this count but not the total, which is why the second line reads 2
    // and 5.
    EXPECT_EQ(budget_.droppedSinceReport(), 0);

    // Only half an hour after the line, so this drop is counted silently and waits for the next
    // line.
    clock_.advance(30min);
    draws_ = {0.5};
    budget_.allow(QStringLiteral("anon"), true);
    clock_.advance(2h);  // a quiet stretch writes nothing by itself
    EXPECT_EQ(log.linesOf(category).size(), 1);
    draws_ = {0.5};
    budget_.allow(QStringLiteral("anon"), true);
    ASSERT_EQ(log.linesOf(category).size(), 2);
    EXPECT_TRUE(log.linesOf(category).last().message.startsWith(QStringLiteral("2 événement(s)")));
    EXPECT_TRUE(
        log.linesOf(category).last().message.endsWith(QStringLiteral("(total : 5 depuis l'ouverture)")));
}

}  // namespace
}  // namespace tavik
