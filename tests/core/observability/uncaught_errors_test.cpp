/*
 * Sends uncaught exceptions down each route that reports them (a launched coroutine, event
 * dispatch, a direct call, process termination) and inspects both the log and the events that
 * reach a fixture crash service. The client is started first, then the handlers are installed and
 * a user signed in; teardown removes the handlers and clears the shared scope. Reports are posted
 * asynchronously, so the tests wait for an event before reading it. The last test checks HTTP
 * breadcrumbs directly in the client's scope, without sending anything.
 */
#include "core/observability/uncaught_errors.h"

#include "core/api/app_exception.h"
#include "core/observability/http_breadcrumbs.h"
#include "core/observability/observability_config.h"
#include "core/observability/observability_scope.h"
#include "core/observability/sentry_start.h"
#include "log_capture.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_service_fixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEvent>
#include <QObject>

#include <stdexcept>

namespace tavik {
namespace {

using test::outerException;

class UncaughtErrorsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The DSN already present in the options is passed back through the configuration, so the
        // client keeps its destination while the other options are set as they would be for prod.
        service_.initClient([](CrashOptions& o) {
            configureSentryOptions(o, ObservabilityConfig{o.dsn, QStringLiteral("prod"), std::nullopt});
        });
        installUncaughtExceptionHandlers();
        // Signed in, so that the budget does not sample the events.
        ObservabilityScope::instance().setStaffIdentity(StaffIdentity{
            QStringLiteral("user"), std::nullopt, std::nullopt, std::nullopt, QStringLiteral("u1")});
    }
    void TearDown() override {
        uninstallUncaughtExceptionHandlers();
        ObservabilityScope::instance().reset();
    }

    test::CrashServiceFixture service_;
};

// The error is thrown inside the coroutine body, so it travels in the returned task that is handed
// to launch, and not out of the call to failing() itself.
QCoro::Task<> failing(std::exception_ptr error) {
    auto suspending = []() -> QCoro::Task<> { co_return; }();
    co_await suspending;
    std::rethrow_exception(error);
}

TEST_F(UncaughtErrorsTest, ExceptionEscapingALaunchedCoroutineIsLoggedAndReported) {
    test::LogCapture log;
    QObject owner;
    owner.setObjectName(QStringLiteral("page"));
    launch(&owner, failing(std::make_exception_ptr(std::runtime_error("lost ?token=abc"))));
    // The test has to stop here on a timeout, since the lines below read the first event.
    ASSERT_TRUE(service_.waitForEvents(1));
    const QJsonObject event = service_.events().first();
    const QJsonObject mechanism = outerException(event).value("mechanism").toObject();
    EXPECT_EQ(mechanism.value("type").toString(), "launch");
    // The default of true makes a missing handled key fail the check: only an explicit false
    // passes.
    EXPECT_FALSE(mechanism.value("handled").toBool(true));
    EXPECT_EQ(outerException(event).value("value").toString(), "lost ?token=[Filtered]");
    EXPECT_EQ(event.value("extra").toObject().value("context").toString(), "QObject(page)");
    EXPECT_EQ(log.count(QStringLiteral("tavik"), QStringLiteral("Unhandled exception in QObject(page) : ")),
              1);
    // Filtering covers the log as well as the sent event: the token's value must not show in
    // either, although its name may.
    EXPECT_FALSE(log.text().contains(QStringLiteral("abc")));
}

TEST_F(UncaughtErrorsTest, ExpectedErrorEscapingIsLoggedButNotSent) {
    test::LogCapture log;
    launch(nullptr, failing(std::make_exception_ptr(NetworkException())));
    ASSERT_TRUE(test::waitUntil(
        [&] { return log.count(QStringLiteral("tavik"), QStringLiteral("Unhandled")) == 1; }));
    // The log line shows that the error has been dealt with. The extra 50 ms gives a report sent
    // by mistake the time to arrive before the count of zero is taken.
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(service_.backend.count("POST", test::CrashServiceFixture::kEnvelopePath), 0);
}

TEST_F(UncaughtErrorsTest, ExceptionEscapingEventDispatchIsReported) {
    QObject receiver;
    QEvent event(QEvent::MouseButtonPress);
    // An exception thrown during dispatch is reported and turned into false, as if the event had
    // not been handled. Without an exception the callback's own result comes back unchanged, as
    // the second call shows.
    const bool handled =
        deliverReportingExceptions(&receiver, &event, []() -> bool { throw std::logic_error("click"); });
    EXPECT_FALSE(handled);
    EXPECT_TRUE(deliverReportingExceptions(&receiver, &event, [] { return true; }));
    ASSERT_TRUE(service_.waitForEvents(1));
    const QJsonObject sent = service_.events().first();
    EXPECT_EQ(outerException(sent).value("mechanism").toObject().value("type").toString(), "qt.notify");
    // The receiver has no object name, so its class stands alone before the event type; the named
    // owner in the coroutine test gave QObject(page) instead.
    EXPECT_EQ(sent.value("extra").toObject().value("context").toString(), "QObject / MouseButtonPress");
}

TEST_F(UncaughtErrorsTest, WithoutCrashReportingOnlyLogs) {
    // Closing the client leaves the log as the only trace. Its line gives the context, the
    // exception type and the text in that order, so the fault can still be identified without a
    // report.
    CrashClient::close();
    test::LogCapture log;
    reportUncaughtException(std::make_exception_ptr(std::logic_error("x")), QStringLiteral("launch"),
                            QStringLiteral("Worker"));
    EXPECT_EQ(log.count(QStringLiteral("tavik"),
                        QStringLiteral("Unhandled exception in Worker : std::logic_error: x")),
              1);
}

TEST_F(UncaughtErrorsTest, TerminationWritesTheReportForTheNextStart) {
    // The statement runs in a child process, so the outbox directory on disk is the only way its
    // report can get back here. std::terminate is called inside the catch block, while the
    // logic_error is still the current exception; that is how its text can end up in the report.
    EXPECT_DEATH(
        {
            try {
                throw std::logic_error("fatal ?pin=1234");
            } catch (...) {
                std::terminate();
            }
        },
        "");
    // The dying process wrote its report; the next start posts it.
    ASSERT_EQ(QDir(service_.outbox.path()).entryList(QDir::Files).size(), 1);
    // This process never held the report in memory, so the new client can only post it by picking
    // up the file left in the outbox.
    service_.initClient();
    ASSERT_TRUE(service_.waitForEvents(1));
    const QJsonObject event = service_.events().first();
    EXPECT_EQ(event.value("level").toString(), "fatal");
    EXPECT_EQ(outerException(event).value("mechanism").toObject().value("type").toString(), "terminate");
    // The value of pin is filtered on this route too, although the second client was started
    // without the callback that SetUp passes.
    EXPECT_EQ(outerException(event).value("value").toString(), "fatal ?pin=[Filtered]");
}

TEST_F(UncaughtErrorsTest, HttpRequestsLeaveBreadcrumbsWithoutQueryValues) {
    recordHttpBreadcrumb(QStringLiteral("GET"),
                         QUrl(QStringLiteral("https://u:p@h/api/ws/?token=abc&page=2")), 200);
    recordHttpBreadcrumb(QStringLiteral("POST"), QUrl(QStringLiteral("https://h/api/auth/login")),
                         std::nullopt, QStringLiteral("connectionError"));
    recordHttpBreadcrumb(
        QStringLiteral("POST"),
        QUrl(QStringLiteral("https://h/api/reservations/public/hold-links/hl-tok-42/consent")), 409);
    const QList<Breadcrumb>& crumbs = CrashClient::current()->scope().breadcrumbs();
    // The size is asserted first because the checks below index the list directly.
    ASSERT_EQ(crumbs.size(), 3);
    EXPECT_EQ(crumbs[2].data->value(QStringLiteral("url")).toString(),
              QStringLiteral("https://h/api/reservations/public/hold-links/[Filtered]/consent"))
        << "a card-hold link's token is a credential";
    // The first request shows how an address is split. The user, the password and the query all
    // leave the url field, and the query goes to http.query with its names kept and its values
    // replaced. Even the harmless page=2 becomes page=[Filtered], so filtering does not depend on
    // recognising a sensitive name.
    EXPECT_EQ(crumbs[0].type, "http");
    EXPECT_EQ(crumbs[0].data->value(QStringLiteral("url")), QVariant(QStringLiteral("https://h/api/ws/")));
    EXPECT_EQ(crumbs[0].data->value(QStringLiteral("http.query")),
              QVariant(QStringLiteral("token=[Filtered]&page=[Filtered]")));
    EXPECT_EQ(crumbs[0].data->value(QStringLiteral("status_code")), QVariant(200));
    // This request ended without a status code, so its breadcrumb takes the error level and
    // carries the reason instead.
    EXPECT_EQ(crumbs[1].level, CrashLevel::error);
    EXPECT_EQ(crumbs[1].data->value(QStringLiteral("reason")), QVariant(QStringLiteral("connectionError")));
}

}  // namespace
}  // namespace tavik
