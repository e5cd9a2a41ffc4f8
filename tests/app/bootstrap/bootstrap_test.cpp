/*
 * Runs bootstrap() against scripted crash clients and checks that the application starts exactly
 * once, whether crash reporting is off, ready in time, late or failing. The fixture's start step
 * counts the starts and keeps the observers it was handed, while its client waits on a gate that
 * the test opens before or after the call. The limit on that wait runs on a fake clock, so five
 * seconds pass in a single advance. The crash client and the observability scope are shared by the
 * whole process, so they are cleared around each test.
 */
#include "app/bootstrap.h"

#include "core/observability/log_capture.h"
#include "core/observability/observability_scope.h"
#include "core/observability/sentry_provider_observer.h"
#include "core/observability/uncaught_errors.h"
#include "platform/async/one_shot.h"
#include "platform/crash/crash_service_fixture.h"
#include "platform/time/fake_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace tavik {
namespace {

using namespace std::chrono_literals;

// Compared as a whole line where it is counted; when the client throws, the exception's type and
// text follow it after a colon.
const QString kInitFailedLine =
    QStringLiteral("Sentry : initialisation impossible ou trop lente, l'app démarre quand même");

// Opens `gate`, then initialises the real client (a client slower than the wait).
QCoro::Task<> initialiseWhenOpened(OneShot<bool> gate, CrashClient::OptionsStep configure,
                                   CrashClient::RunStep run) {
    // The gate is a copy that shares its state with the fixture's, so resolving opened_ releases
    // this wait. A gate already resolved lets it through at once.
    co_await gate;
    CrashClient::init(configure, run);
}

// The co_return is never reached, but it makes this function a coroutine: the exception is then
// held in the task instead of leaving the call directly.
QCoro::Task<> failToInitialise(CrashClient::OptionsStep, CrashClient::RunStep) {
    throw std::runtime_error("no native layer");
    co_return;
}

class BootstrapTest : public ::testing::Test {
  protected:
    void SetUp() override { ObservabilityScope::instance().reset(); }
    // The exception handlers are removed before the client is closed, and the scope is emptied
    // last, so the next test finds none of them in place.
    void TearDown() override {
        uninstallUncaughtExceptionHandlers();
        CrashClient::close();
        ObservabilityScope::instance().reset();
    }

    ObservabilityConfig enabledConfig() const {
        return ObservabilityConfig{service_.dsn(), QStringLiteral("prod"), QStringLiteral("tavik@9.9.9")};
    }

    StartStep startStep() {
        return [this](ProviderObservers observers) {
            // Counted rather than flagged, so that a second start is noticed. A later start would
            // also replace the observers kept here.
            ++starts_;
            observers_ = std::move(observers);
        };
    }

    // Initialises with an outbox of the test's own.
    CrashInitializer realClient() {
        return [this](CrashClient::OptionsStep configure, CrashClient::RunStep run) -> QCoro::Task<> {
            // The steps are captured by value because the gate may open long after this call has
            // returned.
            return initialiseWhenOpened(
                opened_,
                [this, configure](CrashOptions& o) {
                    configure(o);
                    // Set after configure() so that the application's own options cannot overwrite
                    // the test's directory.
                    o.outboxDirectory = service_.outbox.path();
                },
                run);
        };
    }

    test::CrashServiceFixture service_;
    FakeClock clock_;
    OneShot<bool> opened_;
    int starts_ = 0;
    ProviderObservers observers_;
};

TEST_F(BootstrapTest, StartsAtOnceWithoutObserverWhenCrashReportingIsOff) {
    struct Case {
        const char* name;
        QString dsn;
        const char* environment;
    };
    // Each row turns reporting off for a different reason. The first has a usable address, so
    // there it is the environment alone that decides.
    const Case cases[] = {
        {"dev with an address", service_.dsn(), "dev"},
        {"no address", QString(), "prod"},
        {"malformed address", QStringLiteral("https://host/1"), "ppr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the count has to start again from zero for each.
        starts_ = 0;
        int initialisations = 0;
        SentryStartOptions options;
        options.clock = &clock_;
        options.initialize = [&](CrashClient::OptionsStep, CrashClient::RunStep) -> QCoro::Task<> {
            ++initialisations;
            // Never expected to run; initialisations staying at 0 proves that the client is not
            // even tried.
            return failToInitialise({}, {});
        };
        QCoro::Task<> task =
            bootstrap(ObservabilityConfig{c.dsn, QString::fromLatin1(c.environment), std::nullopt},
                      startStep(), options);
        // Ready on return means that nothing was waited for: the start happened inside the call,
        // without the clock moving.
        EXPECT_TRUE(task.isReady());
        EXPECT_EQ(starts_, 1);
        EXPECT_TRUE(observers_.empty());
        EXPECT_EQ(initialisations, 0);
        EXPECT_EQ(CrashClient::current(), nullptr);
    }
}

TEST_F(BootstrapTest, ClientReadyInTimeStartsTheAppOnceWithTheProviderObserver) {
    test::LogCapture log;
    SentryStartOptions options;
    options.clock = &clock_;
    options.initialize = realClient();
    opened_.resolve(true);  // initialises at once
    QCoro::Task<> task = bootstrap(enabledConfig(), startStep(), options);
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(starts_, 1);
    ASSERT_EQ(observers_.size(), 1u);
    EXPECT_NE(dynamic_cast<SentryProviderObserver*>(observers_.front().get()), nullptr);

    const CrashClient* client = CrashClient::current();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->options().dsn, service_.dsn());
    EXPECT_EQ(client->options().environment, "prod");
    EXPECT_EQ(client->options().release, "tavik@9.9.9");
    EXPECT_EQ(client->options().maxBreadcrumbs, 50);
    EXPECT_TRUE(client->options().beforeSend);
    EXPECT_TRUE(client->options().beforeBreadcrumb);
    // The scope was pushed before the start.
    EXPECT_EQ(client->scope().tags().value(QStringLiteral("auth_type")), "anonymous");
    // Ten seconds go past the five-second limit, so a timeout still pending would start the
    // application again or log the failure here.
    clock_.advance(10s);
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(log.count(QStringLiteral("tavik.observability"), kInitFailedLine), 0);
}

TEST_F(BootstrapTest, HangingClientStartsTheAppAfterFiveSecondsExactlyOnce) {
    test::LogCapture log;
    SentryStartOptions options;
    options.clock = &clock_;
    options.initialize = realClient();
    QCoro::Task<> task = bootstrap(enabledConfig(), startStep(), options);

    // 4999 ms is one short of the limit; the next millisecond makes 5000 and releases the start.
    clock_.advance(4999ms);
    EXPECT_EQ(starts_, 0);
    EXPECT_FALSE(task.isReady());
    clock_.advance(1ms);
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(starts_, 1);
    // The observer is handed over even though no client exists yet, as the check on the current
    // client just below shows.
    EXPECT_EQ(observers_.size(), 1u);
    EXPECT_EQ(log.count(QStringLiteral("tavik.observability"), kInitFailedLine), 1);
    EXPECT_EQ(CrashClient::current(), nullptr);

    // The client finishes later: its run step pushes the scope and starts nothing.
    opened_.resolve(true);
    ASSERT_NE(CrashClient::current(), nullptr);
    EXPECT_EQ(CrashClient::current()->scope().tags().value(QStringLiteral("auth_type")), "anonymous");
    clock_.advance(1min);
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(log.count(QStringLiteral("tavik.observability"), kInitFailedLine), 1);
}

TEST_F(BootstrapTest, FailingClientStartsTheAppOnce) {
    test::LogCapture log;
    SentryStartOptions options;
    options.clock = &clock_;
    options.initialize = failToInitialise;
    QCoro::Task<> task = bootstrap(enabledConfig(), startStep(), options);
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(observers_.size(), 1u);
    const QList<test::CapturedLine> lines = log.linesOf(QStringLiteral("tavik.observability"));
    // A failure is logged once, and the start does not wait for the limit: the clock has not moved
    // so far.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().message, kInitFailedLine + u" : std::runtime_error: no native layer");
    clock_.advance(10s);
    EXPECT_EQ(starts_, 1);
}

TEST_F(BootstrapTest, DefaultClientReportsToTheConfiguredService) {
    // No initializer is set here, so bootstrap() uses its default one. The fake clock is never
    // advanced, so the limit cannot run out.
    SentryStartOptions options;
    options.clock = &clock_;
    QCoro::Task<> task = bootstrap(enabledConfig(), startStep(), options);
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(starts_, 1);
    ASSERT_NE(CrashClient::current(), nullptr);
    // Signed in, so that the budget does not sample the event.
    ObservabilityScope::instance().setStaffIdentity(StaffIdentity{
        QStringLiteral("user"), std::nullopt, std::nullopt, std::nullopt, QStringLiteral("u1")});
    CrashClient::current()->captureMessage(QStringLiteral("démarrage"));
    ASSERT_TRUE(service_.waitForEvents(1));
    EXPECT_EQ(service_.events().first().value("release").toString(), "tavik@9.9.9");
}

}  // namespace
}  // namespace tavik
