#include "support/auth/auth_core_session.h"

#include "core/auth/app_lifecycle.h"
#include "core/auth/device_token_renewal_controller.h"
#include "core/auth/session_liveness_controller.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using namespace test;

// A terminal with an operator whose session has an idle lifetime of 15 minutes, the liveness
// controller running as the root view keeps it.
class SessionLivenessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s.scriptDeviceLogin(s.token(24h, "dev"));
        s.scriptPinLogin(s.token(15min, "op"), "u7", 15min);
        s.backend.on("DELETE", "/auth/device/pin-logout", StandInResponse::empty());
        // Each touch extends the session by 15 minutes from now.
        s.backend.on("POST", "/auth/device/touch-session", [this](const RecordedRequest&) {
            const QDateTime now = s.clock->now();
            touchedAt.append(now);
            return StandInResponse::json(operatorSessionJson("u7", now, now.addSecs(900)));
        });
        // The keep-alive renews the operator's token without touching the session.
        s.backend.on("POST", "/auth/device/renew-operator-token", [this](const RecordedRequest&) {
            const AuthState state = s.state();
            const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state);
            QJsonObject session = operatorSessionJson("u7", s.clock->now(), s.clock->now().addSecs(900));
            if (op) {
                session = operatorSessionJson("u7", op->session.lastActivityAt, op->session.expiresAt);
            }
            return StandInResponse::json(QJsonObject{
                {"access_token", s.token(std::chrono::seconds(900), "op2")}, {"session", session}});
        });
        controller = s.container->read(sessionLivenessControllerProvider);
        runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
        runTask(s.auth().loginPin("123456"));
        ASSERT_TRUE(controller->isWatching());
    }

    // Moves time in one-second steps, letting the requests started on the way complete.
    void advance(std::chrono::seconds total, const std::function<void(int)>& eachSecond = {}) {
        for (int i = 0; i < total.count(); ++i) {
            if (eachSecond) {
                eachSecond(i);
            }
            s.clock->advance(1s);
            flushEvents();
            // A report or a renewal started by this second is answered before time moves on (the
            // HTTP client's time-outs run on the same clock).
            EXPECT_TRUE(waitUntil([&] { return !controller->isReporting() && !s.auth().isRenewing(); }));
        }
    }
    int touches() const { return s.backend.requests("POST", "/auth/device/touch-session").size(); }

    AuthCoreSession s;
    std::shared_ptr<SessionLivenessController> controller;
    QList<QDateTime> touchedAt;
};

TEST_F(SessionLivenessTest, WithoutActivityNothingIsReportedAndTheTerminalLocksAtExpiry) {
    advance(14min);
    EXPECT_EQ(touches(), 0);
    EXPECT_TRUE(s.is<AuthStateAuthenticatedDeviceOperator>());
    advance(61s);
    ASSERT_TRUE(waitUntil([&] { return s.is<AuthStateAuthenticatedDevicePending>(); }));
    EXPECT_EQ(touches(), 0);
    EXPECT_FALSE(controller->isWatching());
}

TEST_F(SessionLivenessTest, ActivityIsReportedEveryThirdTickNeverSoonerThanAThirdOfTheIdleLifetime) {
    const QDateTime start = s.clock->now();
    // Activity every few seconds for 25 minutes.
    advance(25min, [&](int second) {
        if (second % 4 == 0) {
            controller->bumpActivity();
        }
    });
    // 25 min = 1500 s: heartbeat ticks every 120 s; reports on every third one (360, 720, 1080,
    // 1440), each at least 300 s (a third of 15 min) after the previous one.
    EXPECT_EQ(start.secsTo(touchedAt.value(0)), 360);
    ASSERT_EQ(touchedAt.size(), 4);
    for (qsizetype i = 1; i < touchedAt.size(); ++i) {
        const qint64 gap = touchedAt[i - 1].secsTo(touchedAt[i]);
        EXPECT_EQ(gap, 360);
    }
    EXPECT_TRUE(s.is<AuthStateAuthenticatedDeviceOperator>());
}

TEST_F(SessionLivenessTest, AnExpiryWhileOfflineLocksOnlyOnceBackOnline) {
    s.offline().set(true);
    advance(16min);
    EXPECT_TRUE(s.is<AuthStateAuthenticatedDeviceOperator>());
    s.offline().set(false);
    advance(20s);
    ASSERT_TRUE(waitUntil([&] { return s.is<AuthStateAuthenticatedDevicePending>(); }));
}

TEST_F(SessionLivenessTest, AReturnToTheForegroundAsksTheServerWhoTheOperatorIs) {
    (void)s.container->read(appLifecycleObserverProvider);
    auto& lifecycle = s.container->notifier(appLifecycleProvider);
    s.backend.on("GET", "/auth/device/current-operator",
                 StandInResponse::json(QJsonObject{{"has_active_operator", false}}));

    // A short loss of focus is not a return.
    lifecycle.applyQtState(QtAppState::inactive);
    s.clock->advance(10s);
    lifecycle.applyQtState(QtAppState::active);
    flushEvents();
    EXPECT_TRUE(s.backend.requests("GET", "/auth/device/current-operator").isEmpty());

    // Hidden, then shown again: the operator was logged out elsewhere, the terminal locks.
    lifecycle.applyQtState(QtAppState::hidden);
    lifecycle.applyQtState(QtAppState::active);
    ASSERT_TRUE(waitUntil([&] { return s.is<AuthStateAuthenticatedDevicePending>(); }));
}

TEST(AppLifecycleTest, ResumedFollowsTheDesktopRule) {
    struct Case {
        const char* name;
        QList<std::pair<QtAppState, int>> steps;  // state, then seconds spent in it
        int resumes;
    };
    const QList<Case> cases = {
        {"focus change", {{QtAppState::inactive, 5}, {QtAppState::active, 0}}, 0},
        {"inactive 29 s", {{QtAppState::inactive, 29}, {QtAppState::active, 0}}, 0},
        {"inactive 30 s", {{QtAppState::inactive, 30}, {QtAppState::active, 0}}, 1},
        {"hidden briefly", {{QtAppState::inactive, 1}, {QtAppState::hidden, 1}, {QtAppState::active, 0}}, 1},
        {"suspended", {{QtAppState::suspended, 1}, {QtAppState::active, 0}}, 1},
        {"two returns",
         {{QtAppState::hidden, 1}, {QtAppState::active, 1}, {QtAppState::hidden, 1}, {QtAppState::active, 0}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AuthCoreSession s;
        auto& lifecycle = s.container->notifier(appLifecycleProvider);
        for (const auto& [state, seconds] : c.steps) {
            lifecycle.applyQtState(state);
            s.clock->advance(std::chrono::seconds(seconds));
        }
        EXPECT_EQ(static_cast<int>(lifecycle.state().resumeCount), c.resumes);
        EXPECT_EQ(lifecycle.state().state, AppLifecycleState::resumed);
    }
}

TEST(DeviceTokenRenewalControllerTest, ChecksEveryFiveMinutesWhileATerminalIsSignedIn) {
    AuthCoreSession s;
    s.scriptDeviceLogin(s.token(24h, "dev"));
    s.scriptUserLogin(s.token(15min), "r1");
    auto controller = s.container->read(deviceTokenRenewalControllerProvider);
    EXPECT_FALSE(controller->isRunning());
    runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
    EXPECT_TRUE(controller->isRunning());
    s.backend.on(
        "POST", "/auth/device/renew-token",
        StandInResponse::json(QJsonObject{
            {"access_token", s.token(48h, "dev2")}, {"token_type", "bearer"}, {"device", terminalJson()}}));
    // Half-life passes at 12 h: the first check after it renews.
    for (int i = 0; i < 145; ++i) {
        s.clock->advance(5min);
        flushEvents();
    }
    ASSERT_TRUE(s.backend.waitForRequests("POST", "/auth/device/renew-token", 1));
    runTask(s.auth().loginUser("lea@example.org", "secret"));
    EXPECT_FALSE(controller->isRunning());
}

}  // namespace
}  // namespace tavik
