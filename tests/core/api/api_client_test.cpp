/*
 * Runs requests through the client against a scripted back-end and checks both ends of each
 * exchange: what the caller gets (decoded data, raw body or a raised error) and what went over the
 * wire (target, headers, body). A test scripts its routes first, runs the request to its end with
 * runTask or failureOf, then reads what the back-end recorded. Plain requests go through the
 * session headers and the error mapping; getExternal goes past both, which is why its tests expect
 * a bare HttpError and no breadcrumb.
 */
#include "api_test_fixture.h"

#include "core/api/endpoints.h"
#include "core/api/http_error.h"
#include "platform/crash/crash_client.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// The number is 2^53 + 1, which a double would round to 9007199254740992, and "z" stands before
// "a". The text comes back identical only if integers keep their full precision and keys keep
// their order.
TEST_F(ApiClientTest, ReturnsTheDecodedJsonBodyUntouched) {
    backend.on("GET", "/restos/r1",
               StandInResponse::jsonText(R"({"id":"r1","big":9007199254740993,"price":12.5,"z":1,"a":2})"));

    const ApiResponse answer = runTask(client.get(Endpoints::restoById("r1")));

    EXPECT_EQ(answer.statusCode, 200);
    EXPECT_EQ(answer.data.toText(),
              QStringLiteral(R"({"id":"r1","big":9007199254740993,"price":12.5,"z":1,"a":2})"));
    const RecordedRequest* sent = backend.lastRequest("GET", "/restos/r1");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->header("Accept"), "application/json");
}

TEST_F(ApiClientTest, GivesTextAndBytesAnswersAsTheyCame) {
    // An array and not a pointer, so that sizeof counts past the NUL in the middle. The space
    // after \xff is needed: a hex escape takes in every hex digit that follows, and the b of
    // "binary" is one.
    static const char pdfBytes[] = "%PDF-1.7\n\x00\x01\xff binary";
    const QByteArray pdf(pdfBytes, sizeof(pdfBytes) - 1);  // the NULs included, not the terminator
    backend.on("GET", "/documents/d.pdf", StandInResponse::bytes(pdf, "application/pdf"));
    backend.on("GET", "/notes", StandInResponse::text(QStringLiteral("Café crème")));

    RequestOptions bytes;
    bytes.responseType = ResponseType::bytes;
    EXPECT_EQ(runTask(client.get(QStringLiteral("/documents/d.pdf"), {}, bytes)).body, pdf);
    RequestOptions text;
    text.responseType = ResponseType::text;
    EXPECT_EQ(runTask(client.get(QStringLiteral("/notes"), {}, text)).text(), QStringLiteral("Café crème"));
}

// "OK" without quotes is not valid JSON, yet the request succeeds and data holds it as a string. A
// 204 without a body gives a null data and no parse error.
TEST_F(ApiClientTest, AnEmptyBodyIsNullAndPlainTextBecomesAJsonString) {
    backend.on("POST", "/auth/device/touch-session", StandInResponse::empty(204));
    backend.on("POST", "/auth/forgot-password", StandInResponse::text(QStringLiteral("OK")));

    EXPECT_TRUE(runTask(client.post(QStringLiteral("/auth/device/touch-session"))).data.isNull());
    EXPECT_EQ(
        runTask(client.post(QStringLiteral("/auth/forgot-password"), Json::object({{"email", "a@b.fr"}})))
            .data.view()
            .toString(),
        QStringLiteral("OK"));
}

TEST_F(ApiClientTest, SendsBodiesOnDeleteAndPatchAndQueriesInOrder) {
    backend.on("DELETE", "/auth/logout", StandInResponse::empty());
    backend.on("PATCH", "/users/me", StandInResponse::json(QJsonObject{}));
    backend.on("DELETE", "/permissions/users", StandInResponse::empty());

    runTask(client.del(QStringLiteral("/auth/logout"), Json::object({{"refresh_token", "r"}})));
    runTask(client.patch(QStringLiteral("/users/me"), Json::object({{"first_name", "Léa"}})));
    // nullopt fills the body's place, so that the list lands in the query argument.
    runTask(client.del(QStringLiteral("/permissions/users"), std::nullopt,
                       {{"id_user", "u 1"},
                        {"permission_code", "a+b&c=d"},
                        {"allowed", true},
                        {"n", 12},
                        {"none", QVariant()}}));

    EXPECT_EQ(backend.lastRequest("DELETE", "/auth/logout")->body, R"({"refresh_token":"r"})");
    EXPECT_EQ(backend.lastRequest("DELETE", "/auth/logout")->header("Content-Type"),
              "application/json; charset=utf-8");
    EXPECT_EQ(backend.lastRequest("PATCH", "/users/me")->jsonObject().value("first_name").toString(),
              QStringLiteral("Léa"));
    const RecordedRequest* withQuery = backend.lastRequest("DELETE", "/permissions/users");
    EXPECT_TRUE(withQuery->body.isEmpty());
    // Space becomes %20, + becomes %2B, & becomes %26 and = becomes %3D, so a value cannot break
    // into a second item. A null QVariant leaves its bare key, without an equals sign. Items stay
    // in the order given.
    EXPECT_TRUE(
        withQuery->target.endsWith("?id_user=u%201&permission_code=a%2Bb%26c%3Dd&allowed=true&n=12&none"))
        << withQuery->target.toStdString();
    EXPECT_EQ(withQuery->queryItem(QStringLiteral("permission_code")), QStringLiteral("a+b&c=d"));
}

TEST_F(ApiClientTest, KeepsEncodedSlashesOfIdentifiersInThePath) {
    // The route is scripted in its decoded form, which reads like two path segments. The check of
    // the raw target below is what tells a%2Fb, one identifier, from a/b.
    backend.on("GET", "/restos/a/b c", StandInResponse::json(QJsonObject{{"id", "x"}}));

    runTask(client.get(Endpoints::restoById(QStringLiteral("a/b c"))));

    const RecordedRequest* sent = backend.lastRequest();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->target, "/api/restos/a%2Fb%20c");
    EXPECT_TRUE(backend.unscripted().isEmpty());
}

// A 409 becomes a ConflictException whose message is the body's "detail" and whose code is its
// "code". The cause keeps the path as the caller gave it, without the base URL's prefix.
TEST_F(ApiClientTest, AFailingRequestRaisesTheMappedKindWithItsCause) {
    backend.on("POST", "/tables",
               StandInResponse::jsonText(R"({"detail":"Numéro déjà pris","code":"DUP"})", 409));

    try {
        runTask(client.post(QStringLiteral("/tables"), Json::object({{"numero", 4}})));
        FAIL() << "no exception";
    } catch (const ConflictException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Numéro déjà pris"));
        EXPECT_EQ(e.code(), QStringLiteral("DUP"));
        ASSERT_NE(e.cause(), nullptr);
        EXPECT_EQ(e.cause()->kind, HttpFailureKind::badResponse);
        EXPECT_EQ(e.cause()->method, QStringLiteral("POST"));
        EXPECT_EQ(e.cause()->path, QStringLiteral("/tables"));
    }
}

TEST_F(ApiClientTest, AnAnswerCutShortIsANetworkFailure) {
    // Qt 6.4 at times reports the cut body as a success: the length shows it either way.
    backend.on("POST", "/orders", StandInResponse::dropMidAnswer());
    for (int i = 0; i < 5; ++i) {
        const auto failure = failureOf(client.post(QStringLiteral("/orders"), Json::object({{"i", i}})));
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->kind(), AppErrorKind::network);
        EXPECT_EQ(failure->cause()->kind, HttpFailureKind::connectionError);
    }
    // Five calls, five arrivals: a POST whose answer was lost is not sent again, since the server
    // may already have processed it.
    EXPECT_EQ(backend.count("POST", "/orders"), 5);
}

TEST_F(ApiClientTest, ExternalRequestsCarryNoSessionAndAreNeverRetried) {
    // Both values are set so that the missing headers below mean something: a session was there to
    // be sent.
    staff->setAccessToken(QStringLiteral("user-token"));
    staff->setDeviceId(QStringLiteral("device-1"));
    backend.on("GET", "/manifest.json", StandInResponse::jsonText(R"({"latest":"2.1.0"})"));
    backend.on("GET", "/broken.json", StandInResponse::empty(503));
    const QUrl manifest = backend.rootUrl().resolved(QUrl(QStringLiteral("/manifest.json")));

    const ApiResponse answer = runTask(client.getExternal(manifest));
    runTask(client.getExternal(manifest));

    EXPECT_EQ(answer.text(), QStringLiteral(R"({"latest":"2.1.0"})"));
    // The body is valid JSON but is left undecoded here; callers of getExternal read text().
    EXPECT_TRUE(answer.data.isNull());
    for (const RecordedRequest& sent : backend.requests("GET", "/manifest.json")) {
        EXPECT_FALSE(sent.hasHeader("Authorization"));
        EXPECT_FALSE(sent.hasHeader("X-Device-Id"));
        EXPECT_EQ(sent.header("Accept"), "application/json");
    }
    try {
        runTask(client.getExternal(backend.rootUrl().resolved(QUrl(QStringLiteral("/broken.json")))));
        FAIL() << "no exception";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.statusCode(), 503);
        // The 503 arrives as the bare HttpError, with no AppException attached to it.
        EXPECT_EQ(e.appException(), nullptr);
    }
    EXPECT_EQ(backend.count("GET", "/broken.json"), 1);
}

TEST_F(ApiClientTest, RefusesHeaderValuesThatWouldSplitTheRequest) {
    // CR LF ends a header line in HTTP/1.1, so this value would turn into a second header. The
    // request is refused before anything is sent, hence the count of 0.
    staff->setAccessToken(QStringLiteral("abc\r\nX-Injected: 1"));
    backend.on("GET", "/tables", StandInResponse::json(QJsonArray{}));

    EXPECT_THROW(runTask(client.get(QStringLiteral("/tables"))), InvalidRequest);
    EXPECT_EQ(backend.count("GET", "/tables"), 0);
}

}  // namespace

namespace {

TEST_F(ApiClientTest, EachExchangeOfTheMainClientLeavesABreadcrumb) {
    CrashClient::init(
        [&](CrashOptions& o) {
            o.dsn = QStringLiteral("http://k@127.0.0.1:%1/1").arg(backend.port());
            o.outboxDirectory.clear();
        },
        {});
    backend.on("GET", "/tables", StandInResponse::json(QJsonArray{}));
    backend.on("POST", "/orders", StandInResponse::empty(409));
    backend.on("GET", "/manifest.json", StandInResponse::json(QJsonObject{}));

    runTask(client.get(QStringLiteral("/tables"), {{QStringLiteral("page"), 2}}));
    failureOf(client.post(QStringLiteral("/orders"), Json::object({{"n", 1}})));
    runTask(client.getExternal(backend.rootUrl().resolved(QUrl(QStringLiteral("/manifest.json")))));

    // The crumbs are copied and the client closed before the first ASSERT: a failing ASSERT
    // returns at once and would otherwise leave the crash client running for later tests.
    const QList<Breadcrumb> crumbs = CrashClient::current()->scope().breadcrumbs();
    CrashClient::close();
    ASSERT_EQ(crumbs.size(), 2);  // the external client is not instrumented
    ASSERT_TRUE(crumbs[0].data && crumbs[1].data);
    EXPECT_EQ(crumbs[0].type, QStringLiteral("http"));
    EXPECT_EQ(crumbs[0].data->value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
    // The request was sent with page=2, but the crumb holds the plain URL of /tables: query values
    // stay out of it.
    EXPECT_EQ(crumbs[0].data->value(QStringLiteral("url")).toString(),
              backend.url(QStringLiteral("/tables")).toString());
    EXPECT_EQ(crumbs[0].data->value(QStringLiteral("status_code")).toInt(), 200);
    EXPECT_EQ(crumbs[1].data->value(QStringLiteral("status_code")).toInt(), 409);
    EXPECT_EQ(crumbs[1].level, CrashLevel::error);
}

}  // namespace
