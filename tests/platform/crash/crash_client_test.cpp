/*
 * Drives the crash client against a local HTTP service and checks what is posted, what is held
 * back and what is kept on disk. The client is a process-wide current instance: init() sets it up,
 * captures turn an exception or message plus the scope into an event, and the transport posts that
 * event as an envelope while the event loop runs. Tests therefore capture first, then wait for the
 * request or for inFlight() to fall to zero before reading the result. The fixture supplies the
 * service, a temporary outbox and the closing of the client.
 */
#include "platform/crash/crash_client.h"
#include "platform/crash/crash_dsn.h"

#include "crash_service_fixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>

#include <stdexcept>

namespace tavik {
namespace {

using test::CrashServiceFixture;
using test::outerException;

// Any path before the project is kept in front of "/api": "/sub/path/42" gives project 42 and the
// address "/sub/path/api/42/envelope/". Blanks around the address are dropped.
TEST(CrashDsnTest, ReadsKeyProjectAndEnvelopeAddress) {
    struct Case {
        const char* dsn;
        bool valid;
        const char* envelopeUrl;
        const char* key;
    };
    const Case cases[] = {
        {"https://abc@o1.ingest.example.io/42", true, "https://o1.ingest.example.io/api/42/envelope/", "abc"},
        {"http://abc@127.0.0.1:9000/sub/path/42", true, "http://127.0.0.1:9000/sub/path/api/42/envelope/",
         "abc"},
        {"  https://abc@host/42  ", true, "https://host/api/42/envelope/", "abc"},
        {"https://host/42", false, "", ""},    // no public key
        {"https://abc@host/", false, "", ""},  // no project
        {"https://abc@host", false, "", ""},   // no project
        {"ftp://abc@host/42", false, "", ""},  // not http(s)
        {"abc@host/42", false, "", ""},        // no scheme
        {"", false, "", ""},
        {"https://abc@/42", false, "", ""},  // no host
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dsn);
        const std::optional<CrashDsn> dsn = CrashDsn::parse(QString::fromLatin1(c.dsn));
        // An assertion rather than an expectation, so that the optional is only read when its
        // presence matches the table.
        ASSERT_EQ(dsn.has_value(), c.valid);
        if (dsn) {
            EXPECT_EQ(dsn->envelopeUrl.toString(), QString::fromLatin1(c.envelopeUrl));
            EXPECT_EQ(dsn->publicKey, QString::fromLatin1(c.key));
        }
    }
}

TEST(CrashClientTest, InitRefusesMalformedAddressAndLeavesNoClient) {
    // The address has a host and a project but no key before an "@", so parsing refuses it and
    // init() throws.
    EXPECT_THROW(CrashClient::init([](CrashOptions& o) { o.dsn = QStringLiteral("https://host/1"); }, {}),
                 std::invalid_argument);
    EXPECT_EQ(CrashClient::current(), nullptr);
}

TEST(CrashClientTest, InitRunsTheRunStepOnce) {
    CrashServiceFixture service;
    int runs = 0;
    // Calls init() directly, since the fixture's initClient() passes an empty run step. The
    // fixture's destructor still closes the client.
    CrashClient::init([&](CrashOptions& o) { o.dsn = service.dsn(); }, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    ASSERT_NE(CrashClient::current(), nullptr);
}

TEST(CrashClientTest, PostsEventAsEnvelopeWithExceptionScopeAndAuthentication) {
    CrashServiceFixture service;
    service.initClient([](CrashOptions& o) { o.release = QStringLiteral("tavik@1.2.3"); });
    CrashClient* client = CrashClient::current();
    // What is set on the client's own scope goes with its later events, unlike the tag given to
    // the capture below.
    client->configureScope([](CrashScope& scope) {
        scope.setTag(QStringLiteral("auth_type"), QStringLiteral("user"));
        scope.setUser(CrashUser{QStringLiteral("u-1"), {}, {}, {}, {}});
    });
    client->addBreadcrumb(Breadcrumb{{},
                                     QStringLiteral("default"),
                                     QStringLiteral("nav"),
                                     QStringLiteral("/staff/pos"),
                                     CrashLevel::info,
                                     std::nullopt});

    // The last argument changes the scope of this one event. The id comes back at once, before
    // anything has been posted, and must be the one found in the envelope.
    const QString id = client->captureException(
        std::make_exception_ptr(std::runtime_error("boom")), std::nullopt, {},
        [](CrashScope& scope) { scope.setTag(QStringLiteral("capture"), QStringLiteral("test")); });
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(service.waitForEvents(1));

    const test::RecordedRequest* request =
        service.backend.lastRequest("POST", CrashServiceFixture::kEnvelopePath);
    EXPECT_EQ(request->header("Content-Type"), "application/x-sentry-envelope");
    EXPECT_TRUE(request->header("X-Sentry-Auth").contains("sentry_key=public-key"));
    // An envelope is split here into its header line, an item header line and the event itself.
    // The size check comes first because the three lines are indexed directly.
    const QList<QByteArray> lines = request->body.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0]).object().value("event_id").toString(), id);
    const QJsonObject item = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(item.value("type").toString(), "event");
    // Both sides count bytes: the lines are byte arrays, so a non-ASCII character in the event
    // would count for its full encoded length.
    EXPECT_EQ(item.value("length").toInt(), lines[2].size());

    const QJsonObject event = test::envelopeEvent(request->body);
    EXPECT_EQ(event.value("event_id").toString(), id);
    EXPECT_EQ(event.value("environment").toString(), "prod");
    EXPECT_EQ(event.value("release").toString(), "tavik@1.2.3");
    const QJsonObject exception = outerException(event);
    EXPECT_EQ(exception.value("type").toString(), "std::runtime_error");
    EXPECT_EQ(exception.value("value").toString(), "boom");
    EXPECT_EQ(exception.value("mechanism").toObject().value("type").toString(), "generic");
    EXPECT_TRUE(exception.contains("stacktrace"));
    // The event merges the scope's tag with the capture's own. Comparing the whole object also
    // shows that no other tag was added.
    EXPECT_EQ(test::eventTags(event), (QJsonObject{{"auth_type", "user"}, {"capture", "test"}}));
    EXPECT_EQ(event.value("user").toObject(), (QJsonObject{{"id", "u-1"}}));
    const QJsonArray crumbs = event.value("breadcrumbs").toObject().value("values").toArray();
    ASSERT_EQ(crumbs.size(), 1);
    EXPECT_EQ(crumbs[0].toObject().value("message").toString(), "/staff/pos");
    // The per-event tag stayed on that event.
    EXPECT_FALSE(client->scope().tags().contains(QStringLiteral("capture")));
}

TEST(CrashClientTest, NestedExceptionsGiveOneEntryEachInnermostFirst) {
    std::exception_ptr error;
    try {
        try {
            throw std::out_of_range("inner");
        } catch (...) {
            // Must run inside the catch block: throw_with_nested stores the exception being
            // handled, here the out_of_range, inside the new one.
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (...) {
        error = std::current_exception();
    }
    const QList<CrashExceptionEntry> entries = exceptionEntriesFor(error);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].type, "std::out_of_range");
    EXPECT_EQ(entries[0].value, "inner");
    EXPECT_EQ(entries[1].value, "outer");

    // An int is no std::exception and has no message, so the entry has a type but no value.
    const QList<CrashExceptionEntry> thrownInt = exceptionEntriesFor(std::make_exception_ptr(42));
    ASSERT_EQ(thrownInt.size(), 1);
    EXPECT_EQ(thrownInt[0].type, "int");
    EXPECT_FALSE(thrownInt[0].value.has_value());
}

TEST(CrashClientTest, KeepsTheLatestBreadcrumbsUpToTheLimit) {
    CrashServiceFixture service;
    service.initClient([](CrashOptions& o) { o.maxBreadcrumbs = 50; });
    CrashClient* client = CrashClient::current();
    // Messages "0" to "59" go in with a limit of 50, so the ten oldest fall out and "10" becomes
    // the first one kept.
    for (int i = 0; i < 60; ++i) {
        client->addBreadcrumb(
            Breadcrumb{{}, QStringLiteral("default"), {}, QString::number(i), CrashLevel::info, {}});
    }
    const QList<Breadcrumb>& kept = client->scope().breadcrumbs();
    ASSERT_EQ(kept.size(), 50);
    EXPECT_EQ(kept.first().message, "10");
    EXPECT_EQ(kept.last().message, "59");

    client->captureMessage(QStringLiteral("with crumbs"));
    ASSERT_TRUE(service.waitForEvents(1));
    EXPECT_EQ(service.events().first().value("breadcrumbs").toObject().value("values").toArray().size(), 50);
}

TEST(CrashClientTest, HooksCanDropAndTheirFailuresDropQuietly) {
    CrashServiceFixture service;
    service.initClient([](CrashOptions& o) {
        // A breadcrumb hook has three outcomes here: nullopt drops the breadcrumb, an exception
        // drops it without reaching the caller, and a returned value is what gets stored.
        o.beforeBreadcrumb = [](Breadcrumb b, const QVariantMap&) -> std::optional<Breadcrumb> {
            if (b.category == u"drop") {
                return std::nullopt;
            }
            if (b.category == u"throw") {
                throw std::runtime_error("hook failed");
            }
            return b;
        };
        // The hint is the map given to the capture call, which lets each capture below choose its
        // own outcome.
        o.beforeSend = [](CrashEvent e, const QVariantMap& hint) -> std::optional<CrashEvent> {
            if (hint.contains(QStringLiteral("drop"))) {
                return std::nullopt;
            }
            if (hint.contains(QStringLiteral("throw"))) {
                throw std::runtime_error("hook failed");
            }
            // Replaces the tags as a whole. The posted event must show exactly this map, which
            // proves that the hook's result is sent and not the event it was given.
            e.tags = QMap<QString, QString>{{QStringLiteral("seen"), QStringLiteral("yes")}};
            return e;
        };
    });
    CrashClient* client = CrashClient::current();
    for (const char* category : {"drop", "throw", "keep"}) {
        client->addBreadcrumb(Breadcrumb{
            {}, QStringLiteral("default"), QString::fromLatin1(category), {}, CrashLevel::info, {}});
    }
    ASSERT_EQ(client->scope().breadcrumbs().size(), 1);
    EXPECT_EQ(client->scope().breadcrumbs().first().category, "keep");

    // An empty id tells the caller that the event was dropped, by a refusal here and by a failing
    // hook in the next call.
    EXPECT_TRUE(
        client->captureMessage(QStringLiteral("a"), CrashLevel::info, {{QStringLiteral("drop"), true}})
            .isEmpty());
    EXPECT_TRUE(
        client->captureMessage(QStringLiteral("b"), CrashLevel::info, {{QStringLiteral("throw"), true}})
            .isEmpty());
    EXPECT_FALSE(client->captureMessage(QStringLiteral("c")).isEmpty());
    ASSERT_TRUE(service.waitForEvents(1));
    // The wait above ends at the first request. Running a little longer gives a wrongly sent "a"
    // or "b" time to arrive before the count.
    test::runEventsFor(std::chrono::milliseconds(50));
    ASSERT_EQ(service.events().size(), 1);
    EXPECT_EQ(service.events().first().value("message").toObject().value("formatted").toString(), "c");
    EXPECT_EQ(test::eventTags(service.events().first()), (QJsonObject{{"seen", "yes"}}));
}

TEST(CrashClientTest, RefusedServiceNeitherThrowsNorBlocks) {
    CrashServiceFixture service;
    // Replaces the fixture's normal answer with an error that comes 200 ms late, so that a capture
    // that waited for it could be told apart by its duration.
    service.backend.on("POST", CrashServiceFixture::kEnvelopePath,
                       test::StandInResponse::json(QJsonObject{{"detail", "no"}}, 500)
                           .withDelay(std::chrono::milliseconds(200)));
    service.initClient();
    CrashClient* client = CrashClient::current();
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(client->captureMessage(QStringLiteral("refused")).isEmpty());
    // The limit lies below the 200 ms delay: a capture that blocked until the answer would take at
    // least 200 ms and fail here.
    EXPECT_LT(elapsed.elapsed(), 150);  // returned before the service answered
    EXPECT_EQ(client->transport().inFlight(), 1);
    // The failed request must still end and be counted out. Waiting also keeps it from being open
    // when the fixture goes away.
    ASSERT_TRUE(test::waitUntil([&] { return client->transport().inFlight() == 0; }));
}

TEST(CrashClientTest, UnreachableServiceNeitherThrowsNorBlocks) {
    // A port that was just free: nothing listens there.
    quint16 port = 0;
    {
        // Listening without a port number lets the system choose a free one. The probe closes at
        // the end of the block, which leaves that port refusing connections.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    CrashClient::init(
        [&](CrashOptions& o) {
            o.dsn = QStringLiteral("http://k@127.0.0.1:%1/1").arg(port);
            o.outboxDirectory.clear();
        },
        {});
    CrashClient* client = CrashClient::current();
    EXPECT_NO_THROW(client->captureException(std::make_exception_ptr(std::logic_error("x"))));
    EXPECT_EQ(client->transport().inFlight(), 1);
    EXPECT_TRUE(test::waitUntil([&] { return client->transport().inFlight() == 0; }));
    // There is no fixture in this test to close the client, so it is done here. Otherwise it would
    // stay current for later tests.
    CrashClient::close();
}

TEST(CrashClientTest, ServiceAskingToWaitHoldsLaterEvents) {
    CrashServiceFixture service;
    // Retry-After is given in seconds, so the service asks for two minutes, far longer than the
    // test runs.
    service.backend.on("POST", CrashServiceFixture::kEnvelopePath,
                       test::StandInResponse::empty(429).withHeader("Retry-After", "120"));
    service.initClient();
    CrashClient* client = CrashClient::current();
    client->captureMessage(QStringLiteral("first"));
    // The first answer must have arrived before the second capture, because the client only learns
    // from it that it has to wait.
    ASSERT_TRUE(test::waitUntil([&] { return client->transport().inFlight() == 0; }));
    client->captureMessage(QStringLiteral("second"));
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(service.backend.count("POST", CrashServiceFixture::kEnvelopePath), 1);
}

TEST(CrashClientTest, ReportWrittenAtTerminationIsPostedAtNextStart) {
    CrashServiceFixture service;
    service.initClient();
    // From here on a capture is written to the outbox instead of being posted: below, the request
    // count stays at 0 and a file named after the event id exists.
    CrashClient::current()->prepareForTermination();
    const QString id =
        CrashClient::current()->captureUncaught(std::make_exception_ptr(std::logic_error("fatal")),
                                                QStringLiteral("terminate"), QStringLiteral("main"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(service.backend.count("POST", CrashServiceFixture::kEnvelopePath), 0);
    EXPECT_TRUE(QFile::exists(QDir(service.outbox.path()).filePath(id + QStringLiteral(".envelope"))));

    // A second init() on the same outbox folder plays the restart: the new client finds the file
    // left there and posts it.
    service.initClient();  // the next run
    ASSERT_TRUE(service.waitForEvents(1));
    const QJsonObject event = service.events().first();
    EXPECT_EQ(event.value("event_id").toString(), id);
    EXPECT_EQ(event.value("level").toString(), "fatal");
    const QJsonObject mechanism = outerException(event).value("mechanism").toObject();
    EXPECT_EQ(mechanism.value("type").toString(), "terminate");
    // The fallback is true, so a missing "handled" field fails the check just as a wrong one
    // would.
    EXPECT_EQ(mechanism.value("handled").toBool(true), false);
    // The file goes once its report has been delivered, which may be slightly after the service
    // has recorded the request, hence the wait.
    EXPECT_TRUE(test::waitUntil([&] { return QDir(service.outbox.path()).isEmpty(); }));
}

}  // namespace
}  // namespace tavik
