/*
 * Sends requests to a scripted HTTP backend, mostly through a real QNetworkAccessManager and twice
 * through a raw QTcpSocket, and checks what the client got against what the backend recorded. A
 * test scripts an answer with on() or onSequence(), starts a request, and lets runTask() run the
 * events until the coroutine from finish() hands back a plain Reply. Scripts go in before the
 * request, since a path that matches none is answered with a 404. The fixture builds a new backend
 * and manager for each test, so records, held answers and connection counts start from nothing.
 * The last tests turn to runTask() itself.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>

using namespace std::chrono_literals;
using tavik::test::runTask;
using tavik::test::StandInBackend;
using tavik::test::StandInResponse;

namespace {

// What a test keeps of a QNetworkReply, held by value so that it can still be read once the reply
// object is gone. A status of 0 means that no HTTP status came back, as after a dropped
// connection.
struct Reply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentType;
    // finish() stores the names in lower case and the lookup lowers its own, so any spelling finds
    // a header. A missing one gives an empty QByteArray.
    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    QHash<QByteArray, QByteArray> headers;
};

// Takes the reply over and releases it however the coroutine ends. HTTP error statuses and network
// failures come back as values in the Reply rather than as exceptions, so a test checks a 404 or a
// cut connection as it checks a 200.
QCoro::Task<Reply> finish(QNetworkReply* pending) {
    // QCoro resumes inside the reply's finished() signal: delete it later, never right away.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        co_await pending, [](QNetworkReply* r) { r->deleteLater(); });
    Reply out;
    // Without a status line the attribute is an invalid QVariant, which toInt() turns into 0.
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.error = reply->error();
    // An aborted reply, such as one past its transfer time-out, is closed already; reading it
    // would give no data and log a Qt warning.
    if (reply->isOpen()) {
        out.body = reply->readAll();
    }
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        out.headers.insert(name.toLower(), value);
    }
    out.contentType = out.header("content-type");
    co_return out;
}

// Tests await what get() and post() return, or call finish() on a reply of their own when they
// need special headers, another verb or a time-out.
class StandInBackendTest : public ::testing::Test {
  protected:
    // A plain function, not a coroutine: the request is handed to the manager during the call,
    // before anyone awaits the task. The tests on held and concurrent answers count on this to
    // have requests under way while they only keep the tasks.
    QCoro::Task<Reply> get(const QString& apiPath) {
        return finish(nam.get(QNetworkRequest(backend.url(apiPath))));
    }
    QCoro::Task<Reply> post(const QString& apiPath, const QByteArray& json) {
        QNetworkRequest request(backend.url(apiPath));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return finish(nam.post(request, json));
    }

    // Declared before the manager so that it is destroyed after it: the manager takes its
    // remaining replies with it while the backend they talk to still exists.
    StandInBackend backend;
    QNetworkAccessManager nam;
};

// The script names the path below the prefix, while the request travels with it, and the record
// keeps both forms: /api/orders/ and /orders/. The empty unscripted() list shows that the script
// answered, not the 404 fallback.
TEST_F(StandInBackendTest, AnswersAScriptedJsonBodyOverRealHttp) {
    backend.on("GET", "/orders/", StandInResponse::json(QJsonObject{{"count", 2}, {"label", "Café"}}));

    EXPECT_EQ(backend.baseUrl().toString(), QStringLiteral("http://127.0.0.1:%1/api").arg(backend.port()));
    const Reply reply = runTask(get("/orders/"));

    EXPECT_EQ(reply.error, QNetworkReply::NoError);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "application/json");
    const QJsonObject body = QJsonDocument::fromJson(reply.body).object();
    EXPECT_EQ(body.value("count").toInt(), 2);
    EXPECT_EQ(body.value("label").toString(), QStringLiteral("Café"));
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests()[0].path, "/api/orders/");
    EXPECT_EQ(backend.requests()[0].apiPath, "/orders/");
    EXPECT_TRUE(backend.unscripted().isEmpty());
}

// The * in the script matches the 12 of the real path. count() takes the same pattern, while
// lastRequest() is asked here for the path as sent.
TEST_F(StandInBackendTest, RecordsHeadersQueryAndBody) {
    backend.on("POST", "/orders/*/lines/", StandInResponse::json(QJsonObject{{"id", 9}}, 201));

    // The query mixes UTF-8 bytes, an escaped space and an escaped plus sign. sum=1%2B1 must read
    // back as 1+1; turning plus signs into spaces after decoding would give "1 1". The recorded
    // target keeps the escapes as they were sent.
    QNetworkRequest request(backend.url("/orders/12/lines/?page=2&q=caf%C3%A9%20cr%C3%A8me&sum=1%2B1"));
    request.setRawHeader("Authorization", "Bearer abc.def");
    request.setRawHeader("X-Device-Id", "till-7");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const QByteArray sent = R"({"product_id":4,"quantity":"1.500"})";
    const Reply reply = runTask(finish(nam.post(request, sent)));

    EXPECT_EQ(reply.status, 201);
    const auto* recorded = backend.lastRequest("POST", "/orders/12/lines/");
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->header("authorization"), "Bearer abc.def");
    EXPECT_EQ(recorded->header("X-DEVICE-ID"), "till-7");
    EXPECT_FALSE(recorded->hasHeader("X-Missing"));
    EXPECT_EQ(recorded->queryItem("page"), "2");
    EXPECT_EQ(recorded->queryItem("q"), QStringLiteral("café crème"));
    EXPECT_EQ(recorded->queryItem("sum"), "1+1");
    EXPECT_EQ(recorded->target, "/api/orders/12/lines/?page=2&q=caf%C3%A9%20cr%C3%A8me&sum=1%2B1");
    EXPECT_EQ(recorded->body, sent);
    // The quantity travels as a string, which keeps the zeros of 1.500; a JSON number would come
    // back as 1.5.
    EXPECT_EQ(recorded->jsonObject().value("quantity").toString(), "1.500");
    EXPECT_TRUE(recorded->receivedAt.isValid());
    EXPECT_EQ(backend.count("POST", "/orders/*/lines/"), 1);
    EXPECT_EQ(backend.count("GET", "/orders/12/lines/"), 0);
}

// The manager reports a 404 as ContentNotFoundError, yet the body can still be read. That body
// names the whole path with its prefix, while the record gives the path without it.
TEST_F(StandInBackendTest, UnscriptedRequestsGetA404JsonAndAreRecorded) {
    const Reply reply = runTask(get("/nothing/here/"));

    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.error, QNetworkReply::ContentNotFoundError);
    EXPECT_EQ(QJsonDocument::fromJson(reply.body).object().value("path").toString(), "/api/nothing/here/");
    ASSERT_EQ(backend.unscripted().size(), 1);
    EXPECT_EQ(backend.unscripted()[0].apiPath, "/nothing/here/");
}

// rootUrl() leaves the /api prefix out, so the request goes out as /livez. With no prefix to
// strip, both the script and count() compare the whole path.
TEST_F(StandInBackendTest, PathsOutsideThePrefixMatchWhole) {
    backend.on("GET", "/livez", StandInResponse::text("ok"));

    const Reply reply =
        runTask(finish(nam.get(QNetworkRequest(QUrl(backend.rootUrl().toString() + "/livez")))));

    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "ok");
    EXPECT_EQ(backend.count("GET", "/livez"), 1);
}

TEST_F(StandInBackendTest, SequenceAnswersSuccessiveCallsThenRepeatsTheLast) {
    backend.onSequence("GET", "/me/",
                       {StandInResponse::json(QJsonObject{{"detail", "expired"}}, 401),
                        StandInResponse::json(QJsonObject{{"id", 1}})});

    EXPECT_EQ(runTask(get("/me/")).status, 401);
    EXPECT_EQ(runTask(get("/me/")).status, 200);
    // The third call runs past the two scripted answers and gets the second one again.
    EXPECT_EQ(runTask(get("/me/")).status, 200);

    // A new script replaces the old one and starts its sequence afresh.
    backend.onSequence("GET", "/me/", {StandInResponse::empty(503), StandInResponse::empty(204)});
    EXPECT_EQ(runTask(get("/me/")).status, 503);
    EXPECT_EQ(runTask(get("/me/")).status, 204);
}

// The answer is worked out from the recorded request when it arrives, so one script serves any
// product number and can echo the query.
TEST_F(StandInBackendTest, HandlerComputesTheAnswerFromTheRequest) {
    backend.on("GET", "/products/*/", [](const tavik::test::RecordedRequest& request) {
        // "/products/31/" splits at the slashes into an empty section 0, "products", "31" and an
        // empty end, so section 2 is the id. The query is not part of apiPath.
        const QString id = request.apiPath.section(u'/', 2, 2);
        return StandInResponse::json(QJsonObject{{"id", id.toInt()}, {"lang", request.queryItem("lang")}})
            .withHeader("X-Request-Id", "r-" + id.toLatin1());
    });

    const Reply reply = runTask(get("/products/31/?lang=fr"));

    EXPECT_EQ(QJsonDocument::fromJson(reply.body).object().value("id").toInt(), 31);
    EXPECT_EQ(QJsonDocument::fromJson(reply.body).object().value("lang").toString(), "fr");
    EXPECT_EQ(reply.header("X-Request-Id"), "r-31");
}

TEST_F(StandInBackendTest, DelaysTheAnswerOnRealTime) {
    backend.on("GET", "/slow/", StandInResponse::json(QJsonArray{1, 2}).withDelay(150ms));

    QElapsedTimer clock;
    clock.start();
    const Reply reply = runTask(get("/slow/"));

    // The clock starts before the request is sent, so it must read at least the scripted delay.
    // There is no upper bound, since a busy machine may take longer.
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_EQ(reply.body, "[1,2]");
}

// The client gives up after 100 ms while the answer is due after 2 s. The manager then aborts the
// reply, which reads as OperationCanceledError, but the request had already arrived and stays
// counted. The test ends with the answer still due, so the backend is destroyed before sending it.
TEST_F(StandInBackendTest, AClientTimeOutBeatsADelayedAnswer) {
    backend.on("GET", "/slow/", StandInResponse::json(QJsonObject{}).withDelay(2s));

    QNetworkRequest request(backend.url("/slow/"));
    request.setTransferTimeout(100);
    const Reply reply = runTask(finish(nam.get(request)));

    EXPECT_EQ(reply.error, QNetworkReply::OperationCanceledError);
    EXPECT_EQ(backend.count("GET", "/slow/"), 1);
}

TEST_F(StandInBackendTest, DroppedConnectionReachesTheClientAsAClosedConnection) {
    backend.on("POST", "/payments/", StandInResponse::drop());

    const Reply reply = runTask(post("/payments/", "{}"));

    EXPECT_EQ(reply.error, QNetworkReply::RemoteHostClosedError);
    EXPECT_EQ(reply.status, 0);
    // QNetworkAccessManager resends once on its own after a close without an answer.
    EXPECT_GE(backend.count("POST", "/payments/"), 1);
    EXPECT_LE(backend.count("POST", "/payments/"), 2);
}

// Once part of an answer has arrived, the manager no longer resends by itself, hence the exact
// count of 1 where a close without an answer allows 2.
TEST_F(StandInBackendTest, ConnectionDroppedMidAnswerIsNotResent) {
    backend.on("POST", "/payments/", StandInResponse::dropMidAnswer());

    const Reply reply = runTask(post("/payments/", "{}"));

    EXPECT_EQ(backend.count("POST", "/payments/"), 1);
    // Qt 6.4 now and then reports NoError for a body cut short: only the length tells.
    EXPECT_LT(reply.body.size(), reply.header("Content-Length").toInt());
    if (reply.error != QNetworkReply::NoError) {
        EXPECT_EQ(reply.error, QNetworkReply::RemoteHostClosedError);
    }
}

// One get() makes two recorded requests: the first takes the drop, the client's own resend takes
// the next step of the sequence, and the caller sees only the 200.
TEST_F(StandInBackendTest, DropThenAnswerIsResentThroughByTheClient) {
    backend.onSequence("GET", "/menu/", {StandInResponse::drop(), StandInResponse::json(QJsonObject{})});

    const Reply reply = runTask(get("/menu/"));

    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(backend.count("GET", "/menu/"), 2);
}

TEST_F(StandInBackendTest, HeldAnswersWaitForRelease) {
    backend.on("GET", "/tables/", StandInResponse::json(QJsonArray{}).heldUntilReleased());

    auto pending = get("/tables/");
    // Runs the events until the request has arrived and its answer is held. Without this wait the
    // task would be unready merely because the request was still on its way, and the next check
    // would prove nothing.
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_FALSE(pending.isReady());
    backend.releaseHeld();

    // A Task can be moved but not copied, so a stored one is handed over with std::move.
    EXPECT_EQ(runTask(std::move(pending)).status, 200);
    EXPECT_EQ(backend.heldCount(), 0);
}

// The manager opens at most six connections to one host, so at least four of the ten requests must
// wait for a connection and reuse it. The 50 ms delay keeps the first answers pending long enough
// for several connections to open.
TEST_F(StandInBackendTest, ServesTenConcurrentRequestsOverSeveralKeptAliveConnections) {
    backend.on("GET", "/items/*/", [](const tavik::test::RecordedRequest& request) {
        return StandInResponse::json(QJsonObject{{"path", request.apiPath}}).withDelay(50ms);
    });

    std::vector<QCoro::Task<Reply>> pending;
    for (int i = 0; i < 10; ++i) {
        pending.push_back(get(QStringLiteral("/items/%1/").arg(i)));
    }
    ASSERT_TRUE(backend.waitForRequests(10));
    for (int i = 0; i < 10; ++i) {
        const Reply reply = runTask(std::move(pending[i]));
        EXPECT_EQ(reply.status, 200);
        // Each answer carries the path of its own request, so an answer sent to the wrong
        // connection or in the wrong order shows up here.
        EXPECT_EQ(QJsonDocument::fromJson(reply.body).object().value("path").toString(),
                  QStringLiteral("/items/%1/").arg(i));
    }
    EXPECT_GT(backend.connectionCount(), 1);
    EXPECT_LE(backend.connectionCount(), 6);

    // Once idle, a further request travels on a connection that is already open.
    const int connections = backend.connectionCount();
    EXPECT_EQ(runTask(get("/items/10/")).status, 200);
    EXPECT_EQ(backend.connectionCount(), connections);
}

// The HEAD answer announces the 8 bytes of "%PDF-1.7" without sending them. Bytes sent after
// either answer would be taken for the start of the next one on a kept-alive connection, which the
// last request would run into.
TEST_F(StandInBackendTest, EmptyAndHeadAnswersCarryNoBody) {
    backend.on("DELETE", "/orders/3/", StandInResponse::empty());
    backend.on("HEAD", "/files/7/", StandInResponse::bytes("%PDF-1.7", "application/pdf"));

    const Reply deleted = runTask(finish(nam.deleteResource(QNetworkRequest(backend.url("/orders/3/")))));
    EXPECT_EQ(deleted.status, 204);
    EXPECT_TRUE(deleted.body.isEmpty());

    const Reply head = runTask(finish(nam.head(QNetworkRequest(backend.url("/files/7/")))));
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("Content-Length"), "8");
    EXPECT_EQ(head.contentType, "application/pdf");
    // The connection stays usable after both.
    EXPECT_EQ(runTask(get("/nowhere/")).status, 404);
}

TEST_F(StandInBackendTest, ReadsMultipartUploads) {
    backend.on("POST", "/invoices/upload/", StandInResponse::json(QJsonObject{}, 201));

    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="supplier")");
    field.setBody("42");
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="file"; filename="f.pdf")");
    file.setHeader(QNetworkRequest::ContentTypeHeader, "application/pdf");
    // The explicit length carries the body past its null byte, where a plain C string would end.
    // The line that starts with two dashes looks like a delimiter, so the reader has to compare
    // the full boundary.
    file.setBody(QByteArray("%PDF\r\n--not-a-boundary\r\n\0end", 29));
    multipart->append(field);
    multipart->append(file);
    QNetworkReply* pending = nam.post(QNetworkRequest(backend.url("/invoices/upload/")), multipart);
    // The manager reads the multipart while it sends and does not take ownership. As a child of
    // the reply it lives through the upload and is deleted with the reply in finish().
    multipart->setParent(pending);
    EXPECT_EQ(runTask(finish(pending)).status, 201);

    const QList<tavik::test::MultipartPart> parts = backend.lastRequest()->multipart();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "supplier");
    EXPECT_EQ(parts[0].body, "42");
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].fileName, "f.pdf");
    EXPECT_EQ(parts[1].contentType, "application/pdf");
    EXPECT_EQ(parts[1].body, QByteArray("%PDF\r\n--not-a-boundary\r\n\0end", 29));
}

// Chunked bodies and pipelined requests, written by hand since QNetworkAccessManager sends
// neither here.
TEST_F(StandInBackendTest, ReadsChunkedBodiesAndPipelinedRequests) {
    backend.on("POST", "/echo/", [](const tavik::test::RecordedRequest& request) {
        return StandInResponse::bytes(request.body, "text/plain");
    });

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, backend.port());
    ASSERT_TRUE(tavik::test::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    // Both requests go out in one write. The chunks hold 5 and 7 bytes, which make the 12 of the
    // first Content-Length; ";ext=1" is a chunk extension and not data, and the chunk of size 0
    // ends the body, so the next byte begins the second request.
    socket.write(
        "POST /api/echo/ HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
        "5\r\nhello\r\n7;ext=1\r\n, world\r\n0\r\n\r\n"
        "POST /api/echo/ HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nConnection: close\r\n\r\nabc");
    // The second request asks for the connection to close, so the end of the connection means that
    // both answers are in. What was received stays readable afterwards.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    const QByteArray answers = socket.readAll();

    EXPECT_TRUE(answers.startsWith("HTTP/1.1 200 OK\r\n")) << answers.constData();
    EXPECT_TRUE(answers.contains("Content-Length: 12\r\nConnection: keep-alive\r\n\r\nhello, world"));
    EXPECT_TRUE(answers.endsWith("Content-Length: 3\r\nConnection: close\r\n\r\nabc"));
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].body, "hello, world");
    EXPECT_EQ(backend.requests()[0].connectionId, backend.requests()[1].connectionId);
}

TEST_F(StandInBackendTest, MalformedRequestsGetA400AndTheConnectionCloses) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, backend.port());
    // The socket queues what is written before it is connected. Its state has already left
    // UnconnectedState inside connectToHost(), so the wait below cannot end before the attempt has
    // begun.
    socket.write("NONSENSE\r\n\r\n");
    ASSERT_TRUE(tavik::test::waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(socket.readAll().startsWith("HTTP/1.1 400 Bad Request\r\n"));
}

// runTask() itself.

QCoro::Task<int> failing() {
    co_await QCoro::sleepFor(1ms);
    throw std::runtime_error("refused");
}

// At 300 ms it outlasts the 20 ms given to runTask() below, yet ends within the 350 ms of events
// run after that.
QCoro::Task<int> slow() {
    co_await QCoro::sleepFor(300ms);
    co_return 1;
}

TEST(RunTask, RethrowsTheTasksException) {
    EXPECT_THROW(runTask(failing()), std::runtime_error);
}

TEST(RunTask, FailsTheTestWhenTheTaskOutlivesItsTimeOut) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // A time-out both records a nonfatal failure and throws. The reporter collects that
        // failure so that it does not count against this test, and the inner scope ends the
        // collecting before the checks below, whose own failures must be reported as usual.
        EXPECT_THROW(runTask(slow(), 20ms), tavik::test::TaskTimedOut);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    // The abandoned task finishes later without touching freed memory.
    tavik::test::runEventsFor(350ms);
}

}  // namespace
