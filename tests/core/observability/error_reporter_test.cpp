/*
 * Exercises the path of a caught error through ErrorReporter: the log line, the choice of what to
 * report, the tags and hint of the capture, and the removal of sensitive text. Tests observe it at
 * two points. Some count captures in the client's send hook and drop them there; others let the
 * event go to the fixture's backend and read back what arrived. The reporter is used through
 * static functions and the scope through a shared instance, so state is cleared around the tests.
 */
#include "core/observability/error_reporter.h"

#include "core/api/app_exception.h"
#include "core/observability/log_names.h"
#include "core/observability/observability_scope.h"
#include "core/observability/sentry_start.h"
#include "log_capture.h"
#include "platform/crash/crash_service_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavik {
namespace {

using test::CrashServiceFixture;
using test::eventTags;
using test::outerException;

// Base of the tests below. The crash client is not started by the fixture: a test that starts none
// runs with reporting off.
class ErrorReporterTest : public ::testing::Test {
  protected:
    // The memory of reported errors and the scope outlive a fixture object, so both are emptied
    // before a test to keep its counts independent of the tests run earlier.
    void SetUp() override {
        ErrorReporter::forgetReportedErrors();
        ObservabilityScope::instance().reset();
    }
    // Resets the scope again, because a test may have set a staff identity that would otherwise
    // follow into tests of other fixtures.
    void TearDown() override { ObservabilityScope::instance().reset(); }

    // A client whose send hook counts the captures and sends nothing.
    void initCountingClient() {
        // Returning no event from the hook drops the capture once it is counted. The tests read
        // captures_ straight after reporting, without running the event loop, so the hook has to
        // run before reportCaughtError returns.
        service_.initClient([this](CrashOptions& o) {
            o.beforeSend = [this](CrashEvent, const QVariantMap&) -> std::optional<CrashEvent> {
                ++captures_;
                return std::nullopt;
            };
        });
    }

    CrashServiceFixture service_;
    int captures_ = 0;
};

// No client has been started here, so the report must neither throw nor reach the backend.
TEST_F(ErrorReporterTest, DoesNothingWhileCrashReportingIsOff) {
    EXPECT_NO_THROW(
        ErrorReporter::reportCaughtError(std::make_exception_ptr(std::logic_error("x")), "tavik"));
    // Gives a send the chance to arrive; without running events, a count of zero would prove
    // little.
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(service_.backend.count("POST", CrashServiceFixture::kEnvelopePath), 0);
}

// Sameness is that of the thrown object, not of its text. Of the eight calls two are captured: the
// first fault, and the second logic_error with an equal message. The repeat is skipped, the three
// expected failures and the neutral runtime_error are not faults, and the null pointer is accepted
// without effect.
TEST_F(ErrorReporterTest, ReportsOnlyFaultsEachThrownObjectOnce) {
    initCountingClient();
    const std::exception_ptr fault = std::make_exception_ptr(std::logic_error("fault"));
    ErrorReporter::reportCaughtError(fault, "tavik.pos");
    ErrorReporter::reportCaughtError(fault, "tavik.pos");  // the same object
    ErrorReporter::reportCaughtError(std::make_exception_ptr(std::logic_error("fault")),
                                     "tavik.pos");  // equal, distinct
    ErrorReporter::reportCaughtError(std::make_exception_ptr(UnauthorizedException()), "tavik");
    ErrorReporter::reportCaughtError(std::make_exception_ptr(NetworkException()), "tavik");
    ErrorReporter::reportCaughtError(std::make_exception_ptr(UnknownException(std::nullopt, 418)), "tavik");
    ErrorReporter::reportCaughtError(std::make_exception_ptr(std::runtime_error("neutral")), "tavik");
    ErrorReporter::reportCaughtError(nullptr, "tavik");
    EXPECT_EQ(captures_, 2);
}

// The memory holds 32 errors, so the 33rd pushes out errors[0]. Reporting errors[1] adds nothing
// and errors[0] is captured again, which makes 33 + 1 = 34. As the 33 faults share one text, the
// count also shows that no cap is applied ahead of this hook.
TEST_F(ErrorReporterTest, RemembersThirtyTwoErrors) {
    initCountingClient();
    // Keeping the pointers keeps the exceptions alive, so no two of them can share an address
    // during the test.
    QList<std::exception_ptr> errors;
    for (int i = 0; i < 33; ++i) {
        errors.append(std::make_exception_ptr(std::logic_error("fault")));
        ErrorReporter::reportCaughtError(errors.last(), "tavik");
    }
    // Must come before errors[0] is reported: that report is remembered in its turn and would push
    // out errors[1].
    ErrorReporter::reportCaughtError(errors.at(1), "tavik");  // still remembered
    ErrorReporter::reportCaughtError(errors.at(0), "tavik");  // forgotten: reported again
    EXPECT_EQ(captures_, 34);
}

// The hook copies the hint and returns the event unchanged, so the same capture is seen both as it
// enters the hook and as it arrives at the backend.
TEST_F(ErrorReporterTest, CaptureCarriesTagsHintContextAndKey) {
    QVariantMap seenHint;
    service_.initClient([&](CrashOptions& o) {
        o.beforeSend = [&](CrashEvent e, const QVariantMap& hint) -> std::optional<CrashEvent> {
            seenHint = hint;
            return e;
        };
    });
    // request_id goes in as extra data of the exception and is expected back as a tag.
    auto extra = Json::object({{"request_id", "req-42"}});
    ErrorReporter::reportCaughtError(
        std::make_exception_ptr(
            ServerException(std::nullopt, 502, AppErrorDetails{QStringLiteral("DB_DOWN"), nullptr, extra})),
        "tavik.pos",
        QStringLiteral("Paiement de la commande 3f2b1c4d-0000-4000-8000-1234567890ab, table 12 (a@b.fr)"),
        QStringLiteral("caisse"));
    // Sending is asynchronous, and an assertion is needed because the next line takes the first
    // event.
    ASSERT_TRUE(service_.waitForEvents(1));
    const QJsonObject event = service_.events().first();
    // Compares the complete tag object, so an additional tag fails the test as much as a missing
    // one. The status becomes the string "502".
    EXPECT_EQ(eventTags(event), (QJsonObject{{"error_kind", "ServerException(502)"},
                                             {"capture", "caisse"},
                                             {"log_name", "tavik.pos"},
                                             {"http_status", "502"},
                                             {"error_code", "DB_DOWN"},
                                             {"request_id", "req-42"}}));
    // The message and the budget key treat the text in opposite ways. The message keeps the UUID
    // and the 12 but loses the address; the key below folds the UUID and the number to # and keeps
    // the address as given.
    EXPECT_EQ(event.value("contexts").toObject().value("tavik_log").toObject().value("message").toString(),
              "Paiement de la commande 3f2b1c4d-0000-4000-8000-1234567890ab, table 12 ([REDACTED_EMAIL])");
    EXPECT_EQ(seenHint.value(QStringLiteral("tavik_capture")), QVariant(QStringLiteral("caisse")));
    EXPECT_EQ(seenHint.value(QStringLiteral("tavik_budget_key")),
              QVariant(QStringLiteral(
                  "ServerException(502)|caisse|tavik.pos|Paiement de la commande #, table # (a@b.fr)")));
}

// The parts are joined as kind, capture, logger name and message, although the message is passed
// second. Folding makes two occurrences that differ in an order or table number share one key.
TEST_F(ErrorReporterTest, BudgetKeyFoldsNumbersUuidsAndWhiteSpace) {
    // The UUID becomes a single #, so it has to be matched whole before plain numbers are
    // replaced. Outer spaces are trimmed and the line break with its spaces shrinks to one space.
    EXPECT_EQ(ErrorReporter::budgetKeyFor(
                  QStringLiteral("Error"),
                  QStringLiteral("  commande 0a1b2c3d-aaaa-bbbb-cccc-0123456789ab\n table  7 "),
                  QStringLiteral("explicite"), QStringLiteral("tavik.kds")),
              "Error|explicite|tavik.kds|commande # table #");
    // A missing message and logger name leave empty parts, but their separators stay.
    EXPECT_EQ(ErrorReporter::budgetKeyFor(QStringLiteral("message"), std::nullopt, QStringLiteral("sdk")),
              "message|sdk||");
    // The message part is cut at 100 characters: the prefix "k|s||" has 5, so 150 letters give a
    // key of 105.
    EXPECT_EQ(
        ErrorReporter::budgetKeyFor(QStringLiteral("k"), QString(150, u'x'), QStringLiteral("s")).size(),
        QStringLiteral("k|s||").size() + 100);
}

// A reported error always leaves its log line, once, with or without crash reporting, and
// whatever its nature (only faults are reported).
TEST_F(ErrorReporterTest, AReportedErrorAlwaysWritesOneLogLine) {
    // Rows with reporting off must come first, because a client started by one row stays for the
    // rows after it. The second row has an empty message, for which the line begins with "Caught
    // error".
    const struct {
        const char* name;
        bool reporting;
        std::exception_ptr error;
        QString message;
        QString expected;
    } rows[] = {
        {"fault, reporting off", false, std::make_exception_ptr(std::logic_error("x")),
         QStringLiteral("Envoi en cuisine"), QStringLiteral("Envoi en cuisine : std::logic_error: x")},
        {"expected failure, reporting off", false, std::make_exception_ptr(NetworkException()), QString(),
         QStringLiteral("Caught error : tavik::NetworkException: ")},
        {"fault, reporting on", true, std::make_exception_ptr(std::logic_error("y")),
         QStringLiteral("Impression"), QStringLiteral("Impression : std::logic_error: y")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.reporting) {
            initCountingClient();
        }
        // Created inside the loop so that a row sees its own lines and not those of the row
        // before.
        test::LogCapture log;
        ErrorReporter::reportCaughtError(row.error, log_names::kPos, row.message);
        const QList<test::CapturedLine> lines = log.linesOf(QStringLiteral("tavik.pos"));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines.first().type, QtWarningMsg);
        // Only the beginning is compared, since the text that follows the type name of
        // NetworkException is not set here.
        EXPECT_TRUE(lines.first().message.startsWith(row.expected)) << lines.first().message.toStdString();
    }
    // The single capture comes from the third row; the first two ran before a client existed.
    EXPECT_EQ(captures_, 1);
}

// Without an error, log writes a line and reports nothing; with one, it appends the type and text
// to the line and also sends an event. Values are replaced while their key names remain, both in a
// query string and in JSON.
TEST_F(ErrorReporterTest, LogWritesUnderTheLoggerNameWithoutSecretsAndReportsTheError) {
    service_.initClient();
    test::LogCapture log;
    ErrorReporter::log(QStringLiteral("Connexion ws://h/ws/?token=abc"), log_names::kWs);
    ErrorReporter::log(
        QStringLiteral("Échec de connexion"), log_names::kTavik,
        std::make_exception_ptr(std::logic_error("body {\"password\":\"hunter2\",\"pin\":\"1234\"}")));
    ASSERT_EQ(log.linesOf(QStringLiteral("tavik.ws")).size(), 1);
    EXPECT_EQ(log.linesOf(QStringLiteral("tavik.ws")).first().message,
              "Connexion ws://h/ws/?token=[Filtered]");
    ASSERT_EQ(log.linesOf(QStringLiteral("tavik")).size(), 1);
    const test::CapturedLine line = log.linesOf(QStringLiteral("tavik")).first();
    EXPECT_EQ(line.type, QtWarningMsg);
    EXPECT_EQ(
        line.message,
        "Échec de connexion : std::logic_error: body {\"password\":\"[Filtered]\",\"pin\":\"[Filtered]\"}");
    // Searches the whole captured output, so the password may not appear under another logger name
    // either.
    EXPECT_FALSE(log.text().contains(QStringLiteral("hunter2")));

    // The first call carried no error, so one event is awaited. Its capture tag is "dev.log", as
    // log takes no capture name here.
    ASSERT_TRUE(service_.waitForEvents(1));
    EXPECT_EQ(eventTags(service_.events().first()).value("capture").toString(), "dev.log");
}

// Puts sensitive text into the places an event draws from, namely breadcrumb, exception text and
// log message, then searches the request actually received.
TEST_F(ErrorReporterTest, EverythingSentIsScrubbed) {
    service_.initClient([](CrashOptions& o) {
        // Reuses the fixture's own DSN so that events still go to its backend. The outbox
        // directory is cleared afterwards, so a value set by this call would not remain.
        configureSentryOptions(o, ObservabilityConfig{o.dsn, QStringLiteral("prod"), std::nullopt});
        o.outboxDirectory.clear();
    });
    ObservabilityScope::instance().setStaffIdentity(
        StaffIdentity{QStringLiteral("user"), QStringLiteral("r1"), QStringLiteral("PATRON"), std::nullopt,
                      QStringLiteral("u1")});
    // Has to be recorded before the report, since an event carries the breadcrumbs already
    // collected. It hides an address in the message and a PIN in the data map.
    CrashClient::current()->addBreadcrumb(
        Breadcrumb{{},
                   QStringLiteral("http"),
                   QStringLiteral("http"),
                   QStringLiteral("POST /auth/login a@b.fr"),
                   CrashLevel::info,
                   QVariantMap{{QStringLiteral("http.query"), QStringLiteral("pin=1234")}}});
    ErrorReporter::reportCaughtError(
        std::make_exception_ptr(std::logic_error("Bearer sk_live_abcdefgh12 for 06 12 34 56 78 at 10.1.2.3")),
        "tavik", QStringLiteral("token eyJa1.eyJb2.sig3 lost"));
    ASSERT_TRUE(service_.waitForEvents(1));
    // Takes the raw body and not the parsed event, so envelope parts outside the event are covered
    // too. Fragments such as "06 12" also reveal a value that was removed only in part.
    const QByteArray body = service_.backend.lastRequest("POST", CrashServiceFixture::kEnvelopePath)->body;
    for (const char* secret : {"a@b.fr", "1234", "sk_live", "06 12", "10.1.2.3", "eyJa1"}) {
        EXPECT_FALSE(body.contains(secret)) << secret;
    }
    const QJsonObject event = test::envelopeEvent(body);
    // Replacement touches the values alone: "Bearer" and the words around them stay, which keeps
    // the report readable.
    EXPECT_EQ(outerException(event).value("value").toString(),
              "Bearer [REDACTED_TOKEN] for [REDACTED_PHONE] at [REDACTED_IP]");
    // Of the staff identity, the user object holds the id and nothing else; the kind of login
    // travels as the auth_type tag.
    EXPECT_EQ(event.value("user").toObject(), (QJsonObject{{"id", "u1"}}));
    EXPECT_EQ(eventTags(event).value("auth_type").toString(), "user");
}

}  // namespace
}  // namespace tavik
