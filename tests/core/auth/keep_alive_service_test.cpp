#include "core/auth/keep_alive_service.h"

#include "platform/time/fake_clock.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace tavik {
namespace {

// Moves time forward and lets the refreshes that fell due run.
void advanceBy(FakeClock& clock, std::chrono::milliseconds by) {
    clock.advance(by);
    test::flushEvents();
}

struct KeepAliveFixture {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::optional<QDateTime> expiry;
    int refreshes = 0;
    bool failing = false;
    KeepAliveService service{clock, [this] { return expiry; },
                             [this]() -> QCoro::Task<bool> {
                                 ++refreshes;
                                 if (failing) {
                                     throw std::runtime_error("refused");
                                 }
                                 expiry = clock->now().addSecs(900);  // a new 15-minute token
                                 co_return true;
                             }};
};

TEST(KeepAliveServiceTest, DelayFollowsTheExpiry) {
    struct Case {
        const char* name;
        std::optional<qint64> expiresInMs;
        std::chrono::seconds delay;
    };
    const Case cases[] = {
        {"unknown expiry", std::nullopt, 720s},
        {"in 60 s", 60'000, 15s},
        {"in 90.9 s", 90'900, 15s},
        {"in 91 s", 91'000, 16s},
        {"in 15 min", 900'000, 825s},
        {"in 15 min 0.9 s", 900'900, 825s},
        {"in 1 h", 3'600'000, 840s},
        {"expired", -30'000, 15s},
        {"expired half a second ago", -500, 15s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeepAliveFixture f;
        if (c.expiresInMs) {
            f.expiry = f.clock->now().addMSecs(*c.expiresInMs);
        }
        EXPECT_EQ(f.service.nextDelay(), c.delay);
    }
}

TEST(KeepAliveServiceTest, RefreshesAtEachDelayAndKeepsGoingAfterFailures) {
    KeepAliveFixture f;
    f.expiry = f.clock->now().addSecs(900);
    f.service.start();
    advanceBy(*f.clock, 824s);
    EXPECT_EQ(f.refreshes, 0);
    advanceBy(*f.clock, 1s);
    EXPECT_EQ(f.refreshes, 1);

    // Refreshes that fail leave the expiry where it was: the next tries come every 15 s.
    f.failing = true;
    advanceBy(*f.clock, 824s);
    EXPECT_EQ(f.refreshes, 1);
    advanceBy(*f.clock, 1s);
    EXPECT_EQ(f.refreshes, 2);
    advanceBy(*f.clock, 15s);
    EXPECT_EQ(f.refreshes, 3);
    advanceBy(*f.clock, 15s);
    EXPECT_EQ(f.refreshes, 4);

    f.service.stop();
    advanceBy(*f.clock, 1h);
    EXPECT_EQ(f.refreshes, 4);
    EXPECT_FALSE(f.service.isRunning());
}

TEST(KeepAliveServiceTest, RestartWithinOneWaitGivesOneRefreshAtTheNewSchedule) {
    KeepAliveFixture f;
    f.expiry = f.clock->now().addSecs(900);
    f.service.start();  // due in 825 s
    f.clock->advance(600s);
    f.service.stop();
    f.expiry = f.clock->now().addSecs(600);
    f.service.start();          // due in 525 s, at 1125 s
    advanceBy(*f.clock, 300s);  // 900 s: the first wait would have ended here
    EXPECT_EQ(f.refreshes, 0);
    advanceBy(*f.clock, 225s);
    EXPECT_EQ(f.refreshes, 1);
}

TEST(KeepAliveServiceTest, RestartDuringASlowRefreshKeepsTheCycleAlive) {
    auto clock = std::make_shared<FakeClock>();
    int refreshes = 0;
    bool slow = true;
    KeepAliveService service(
        clock, [] { return std::optional<QDateTime>(); },
        [&]() -> QCoro::Task<bool> {
            ++refreshes;
            if (slow) {
                slow = false;
                co_await clock->delay(1000s);
            }
            co_return true;
        });
    service.start();
    advanceBy(*clock, 720s);  // first refresh starts and waits 1000 s
    EXPECT_EQ(refreshes, 1);
    service.start();          // a new session while it waits
    advanceBy(*clock, 720s);  // the new generation's tick finds the old one still running
    EXPECT_EQ(refreshes, 1);
    advanceBy(*clock, 280s);  // the slow refresh ends and schedules the current generation
    advanceBy(*clock, 720s);
    EXPECT_EQ(refreshes, 2);
}

}  // namespace
}  // namespace tavik
