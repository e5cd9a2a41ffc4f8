#include "api_test_fixture.h"

#include "core/api/api_providers.h"
#include "core/api/interceptors/retry_interceptor.h"
#include "platform/async/launch.h"
#include "platform/state/provider_container.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// Runs `call` on the fake clock: each time a retry wait (at most 61 s) is running, records its
// length and moves time past it. Returns the waits in order once the call has ended.
QList<std::chrono::milliseconds> retryWaits(FakeClock& clock, Started<ApiResponse>& call) {
    QList<std::chrono::milliseconds> waits;
    while (!call.done()) {
        if (!waitUntil([&] { return call.done() || (clock.nextTimeout() && *clock.nextTimeout() <= 61s); })) {
            ADD_FAILURE() << "neither ended nor waiting to retry";
            break;
        }
        if (call.done()) {
            break;
        }
        waits.append(*clock.nextTimeout());
        clock.advance(*clock.nextTimeout());
    }
    return waits;
}

struct RetryCase {
    const char* name;
    const char* method;
    StandInResponse answer;
    bool idempotencyKey;
    RetryPolicy policy;
    int expectedSendings;
};

const RetryCase kRetryCases[] = {
    {"GET 503", "GET", StandInResponse::empty(503), false, RetryPolicy::whenSafe, 3},
    {"GET 500", "GET", StandInResponse::empty(500), false, RetryPolicy::whenSafe, 3},
    {"GET 429", "GET", StandInResponse::empty(429), false, RetryPolicy::whenSafe, 3},
    {"GET 404", "GET", StandInResponse::empty(404), false, RetryPolicy::whenSafe, 1},
    {"GET 422", "GET", StandInResponse::empty(422), false, RetryPolicy::whenSafe, 1},
    {"GET 503, retries refused", "GET", StandInResponse::empty(503), false, RetryPolicy::never, 1},
    {"POST 503", "POST", StandInResponse::empty(503), false, RetryPolicy::whenSafe, 1},
    {"POST 429 without a key", "POST", StandInResponse::empty(429), false, RetryPolicy::whenSafe, 1},
    {"POST 429 with a key", "POST", StandInResponse::empty(429), true, RetryPolicy::whenSafe, 3},
    {"POST 503 with a key", "POST", StandInResponse::empty(503), true, RetryPolicy::whenSafe, 1},
    {"POST 429, caller opts in", "POST", StandInResponse::empty(429), false, RetryPolicy::always, 3},
    {"DELETE 503 without a key", "DELETE", StandInResponse::empty(503), false, RetryPolicy::whenSafe, 1},
    {"DELETE 503, caller opts in", "DELETE", StandInResponse::empty(503), false, RetryPolicy::always, 3},
    {"PUT 502", "PUT", StandInResponse::empty(502), false, RetryPolicy::whenSafe, 1},
    {"PATCH 429 with a key", "PATCH", StandInResponse::empty(429), true, RetryPolicy::whenSafe, 3},
};

TEST_F(ApiClientTest, RetriesByMethodStatusAndPolicy) {
    for (const RetryCase& c : kRetryCases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/retry/%1").arg(QString::fromLatin1(c.name).replace(u' ', u'-'));
        backend.on(c.method, path, c.answer);
        ApiRequest request;
        request.method = c.method;
        request.path = path;
        if (QByteArray(c.method) != "GET") {
            Json body = Json::object({{"n", 1}});
            if (c.idempotencyKey) {
                body.set("idempotency_key", "3f2a6c1e-0b1d-4c55-9d0e-5a7b8c9d0e1f");
            }
            request.body = body;
        }
        request.options.retry = c.policy;

        Started<ApiResponse> call(client.send(request));
        retryWaits(clock, call);

        EXPECT_NE(call.failure(), nullptr);
        EXPECT_EQ(backend.count(c.method, path), c.expectedSendings);
    }
}

TEST_F(ApiClientTest, WaitsHalfASecondThenASecondWithJitterBeforeRetrying) {
    backend.on("GET", "/menu", StandInResponse::empty(503));

    Started<ApiResponse> call(client.get(QStringLiteral("/menu")));
    const QList<std::chrono::milliseconds> waits = retryWaits(clock, call);

    ASSERT_EQ(waits.size(), 2);
    EXPECT_GE(waits[0], 400ms);
    EXPECT_LE(waits[0], 600ms);
    EXPECT_GE(waits[1], 900ms);
    EXPECT_LE(waits[1], 1100ms);
    const auto failure = call.failure();
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->kind(), AppErrorKind::server);
    EXPECT_EQ(failure->statusCode(), 503);
    const QList<RecordedRequest> sent = backend.requests("GET", "/menu");
    ASSERT_EQ(sent.size(), 3);
}

TEST_F(ApiClientTest, ARetryAfterOfOneToSixtySecondsIsHonoured) {
    backend.onSequence("GET", "/menu",
                       {StandInResponse::empty(429).withHeader("Retry-After", "5"),
                        StandInResponse::empty(429).withHeader("Retry-After", "120"),
                        StandInResponse::json(QJsonObject{{"ok", true}})});

    Started<ApiResponse> call(client.get(QStringLiteral("/menu")));
    const QList<std::chrono::milliseconds> waits = retryWaits(clock, call);

    ASSERT_EQ(waits.size(), 2);
    EXPECT_EQ(waits[0], 5s);
    EXPECT_GE(waits[1], 900ms);  // 120 s is out of range: the back-off applies
    EXPECT_LE(waits[1], 1100ms);
    EXPECT_TRUE(call.get().data["ok"].toBool());
}

TEST_F(ApiClientTest, ARequestCarryingTheOptOutCounterFailsAtItsFirstFailure) {
    backend.on("GET", "/comptabilite/ecritures", StandInResponse::empty(503));
    RequestOptions options;
    options.extra.insert(QString::fromLatin1(request_extra::kRetryAttempts), 1000);

    const auto failure = failureOf(client.get(QStringLiteral("/comptabilite/ecritures"), {}, options));

    EXPECT_EQ(failure->kind(), AppErrorKind::server);
    EXPECT_EQ(backend.count("GET", "/comptabilite/ecritures"), 1);
}

TEST_F(ApiClientTest, APostWithoutKeyIsNeverSentTwice) {
    // Closed before any answer, on a fresh and on a kept-alive connection: Qt would quietly send
    // it again, and the retry step would too.
    backend.on("POST", "/paiements/", StandInResponse::drop());
    backend.on("POST", "/auth/device/touch-session", StandInResponse::drop());
    backend.on("GET", "/warm", StandInResponse::json(QJsonObject{}));
    for (int i = 0; i < 10; ++i) {
        runTask(client.get(QStringLiteral("/warm")));
        const auto withBody = failureOf(client.post(QStringLiteral("/paiements/"), Json::object({{"i", i}})));
        ASSERT_NE(withBody, nullptr);
        EXPECT_EQ(withBody->kind(), AppErrorKind::network);
        runTask(client.get(QStringLiteral("/warm")));
        const auto bodyless = failureOf(client.post(QStringLiteral("/auth/device/touch-session")));
        ASSERT_NE(bodyless, nullptr);
        EXPECT_EQ(bodyless->kind(), AppErrorKind::network);
    }
    EXPECT_EQ(backend.count("POST", "/paiements/"), 10);
    EXPECT_EQ(backend.count("POST", "/auth/device/touch-session"), 10);
}

TEST_F(ApiClientTest, ARequestSafeToRepeatIsRetriedAfterTheConnectionDrops) {
    backend.onSequence("POST", "/paiements/",
                       {StandInResponse::drop(), StandInResponse::drop(),
                        StandInResponse::json(QJsonObject{{"id_paiement", "p1"}}, 201)});
    backend.onSequence(
        "GET", "/menu",
        {StandInResponse::drop(), StandInResponse::drop(), StandInResponse::json(QJsonObject{{"ok", true}})});

    Started<ApiResponse> keyed(client.post(QStringLiteral("/paiements/"),
                                           Json::object({{"idempotency_key", "k-1"}, {"montant", 12.5}})));
    retryWaits(clock, keyed);
    Started<ApiResponse> get(client.get(QStringLiteral("/menu")));
    retryWaits(clock, get);

    EXPECT_EQ(keyed.get().data["id_paiement"].toString(), QStringLiteral("p1"));
    EXPECT_TRUE(get.get().data["ok"].toBool());
    for (const RecordedRequest& sent : backend.requests("POST", "/paiements/")) {
        EXPECT_EQ(sent.jsonObject().value("idempotency_key").toString(), QStringLiteral("k-1"));
    }
}

TEST_F(ApiClientTest, AMultipartUploadIsSentWholeAgainWithANewBoundary) {
    backend.onSequence("POST", "/media/images/",
                       {StandInResponse::empty(429), StandInResponse::json(QJsonObject{{"url", "u"}}, 201)});
    const QByteArray image("\x89PNG\r\n\x1a\n\x00\x00 image bytes", 22);
    RequestOptions options;
    options.retry = RetryPolicy::always;

    MultipartForm form;
    form.parts.append(tavik::MultipartPart::file(QStringLiteral("file"), image,
                                                 QStringLiteral("été \"1\".png"), "image/png"));

    Started<ApiResponse> call(client.post(QStringLiteral("/media/images/"), form, options));
    retryWaits(clock, call);
    call.get();

    const QList<RecordedRequest> sent = backend.requests("POST", "/media/images/");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_NE(sent[0].header("Content-Type"), sent[1].header("Content-Type"));
    for (const RecordedRequest& request : sent) {
        EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        const QList<test::MultipartPart> parts = request.multipart();
        ASSERT_EQ(parts.size(), 1);
        EXPECT_EQ(parts[0].name, QStringLiteral("file"));
        EXPECT_EQ(parts[0].fileName, QStringLiteral("été %221%22.png"));
        EXPECT_EQ(parts[0].contentType, "image/png");
        EXPECT_EQ(parts[0].body, image);
    }
}

TEST_F(ApiClientTest, CancellingDuringARetryWaitEndsTheRequest) {
    backend.on("GET", "/menu", StandInResponse::empty(503));
    CancelToken token;
    RequestOptions options;
    options.cancelToken = token;

    Started<ApiResponse> call(client.get(QStringLiteral("/menu"), {}, options));
    ASSERT_TRUE(waitForTimerWithin(1100ms));
    token.cancel();

    const auto failure = call.failure();
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message(), QStringLiteral("Requête annulée."));
    EXPECT_FALSE(failure->statusCode());
    EXPECT_EQ(backend.count("GET", "/menu"), 1);
}

// What the caller of a request saw once the application went while it was under way.
struct CallerSaw {
    bool answer = false;
    QString failure;
};

// A caller as a screen's or a build's: it holds what it was given (`holds`, its client for a
// container's) and `marker` in its frame until it ends.
QCoro::Task<> askForTheMenu(ApiClient& client, std::shared_ptr<const void> holds, std::shared_ptr<int> marker,
                            std::shared_ptr<CallerSaw> saw) {
    try {
        co_await client.get(QStringLiteral("/menu"));
        saw->answer = true;
    } catch (const AppException& e) {
        saw->failure = QStringLiteral("%1 %2").arg(e.kindName()).arg(e.statusCode().value_or(0));
    }
}

// The application torn down while a request is under way (a test's fixture, the program's end):
// the request fails at once, waiting to be sent again with what made it wait, on the network as a
// lost connection; its caller's frame ends without an answer, and nothing more is sent.
TEST_F(ApiClientTest, AnApplicationGoneWhileARequestIsUnderWayEndsItWithAFailure) {
    struct Case {
        const char* name;
        bool throughContainer;  // else the client itself goes
        bool onTheNetwork;      // else waiting for its retry
        const char* caught;
    };
    const Case cases[] = {
        {"the client destroyed during a retry wait", false, false, "ServerException 503"},
        {"the container destroyed during a retry wait", true, false, "ServerException 503"},
        {"the client destroyed with the answer awaited", false, true, "NetworkException 0"},
        {"the container destroyed with the answer awaited", true, true, "NetworkException 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on(
            "GET", "/menu",
            c.onTheNetwork ? StandInResponse::empty(200).heldUntilReleased() : StandInResponse::empty(503));
        std::unique_ptr<ApiClient> own;
        std::unique_ptr<ProviderContainer> container;
        std::shared_ptr<ApiClient> shared;
        if (c.throughContainer) {
            container = std::make_unique<ProviderContainer>(std::vector<Override>{
                apiConfigProvider.overrideWithValue(config()),
                clockProvider.overrideWithValue(std::shared_ptr<Clock>(sharedClock)),
                authTokenProviderProvider.overrideWithValue(std::shared_ptr<AuthTokenProvider>(staff)),
                customerTokenProviderProvider.overrideWithValue(
                    std::shared_ptr<CustomerTokenProvider>(customer))});
            shared = container->read(apiClientProvider);
        } else {
            own = std::make_unique<ApiClient>(config(), customer, staff, sharedClock);
        }
        ApiClient& used = own ? *own : *shared;
        auto marker = std::make_shared<int>(0);
        const std::weak_ptr<int> frame = marker;
        const auto saw = std::make_shared<CallerSaw>();
        launch(nullptr, askForTheMenu(used, std::move(shared), std::move(marker), saw));
        if (c.onTheNetwork) {
            ASSERT_TRUE(backend.waitForHeld(1));
        } else {
            ASSERT_TRUE(waitForTimerWithin(1100ms));
        }

        own.reset();
        container.reset();
        EXPECT_TRUE(frame.expired());
        EXPECT_FALSE(saw->answer);
        EXPECT_EQ(saw->failure, QString::fromLatin1(c.caught));
        backend.releaseHeld();
        clock.advance(1min);
        runEventsFor(100ms);
        EXPECT_EQ(backend.count("GET", "/menu"), 1);
    }
}

// What the callers of abandoned requests do next may send again: it fails at once, unsent.
TEST_F(ApiClientTest, ARequestAfterTheClientWasAbandonedFailsUnsent) {
    backend.on("GET", "/menu", StandInResponse::empty(200));
    client.abandonRequests();
    const auto failure = failureOf(client.get(QStringLiteral("/menu")));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->kind(), AppErrorKind::network);
    EXPECT_EQ(backend.count("GET", "/menu"), 0);
}

struct TransientCase {
    HttpFailureKind kind;
    std::optional<int> status;
    const char* method;
    bool transient;
};

TEST(RetryRules, TellTransientFailures) {
    using K = HttpFailureKind;
    const TransientCase cases[] = {
        {K::connectionTimeout, {}, "POST", true}, {K::sendTimeout, {}, "POST", true},
        {K::receiveTimeout, {}, "PUT", true},     {K::connectionError, {}, "PATCH", true},
        {K::unknown, {}, "POST", true},           {K::unknown, 200, "GET", false},
        {K::badCertificate, {}, "GET", false},    {K::cancelled, {}, "GET", false},
        {K::badResponse, 429, "POST", true},      {K::badResponse, 500, "get", true},
        {K::badResponse, 599, "OPTIONS", true},   {K::badResponse, 503, "HEAD", true},
        {K::badResponse, 503, "DELETE", true},    {K::badResponse, 503, "POST", false},
        {K::badResponse, 400, "GET", false},      {K::badResponse, 600, "GET", false},
    };
    for (const TransientCase& c : cases) {
        HttpFailure failure;
        failure.kind = c.kind;
        failure.statusCode = c.status;
        failure.method = QString::fromLatin1(c.method);
        EXPECT_EQ(isTransientFailure(failure), c.transient) << httpFailureKindName(c.kind) << ' ' << c.method;
    }
}

TEST(RetryRules, DelayFromRetryAfterOrBackOff) {
    HttpFailure failure;
    EXPECT_EQ(retryDelay(0, failure, -100), 400ms);
    EXPECT_EQ(retryDelay(0, failure, 100), 600ms);
    EXPECT_EQ(retryDelay(1, failure, 0), 1000ms);
    EXPECT_EQ(retryDelay(10, failure, 0), 60000ms);
    for (const auto& [header, expected] : {std::pair{"1", 1000ms},
                                           {"60", 60000ms},
                                           {" 7 ", 7000ms},
                                           {"0", 500ms},
                                           {"61", 500ms},
                                           {"2.5", 500ms},
                                           {"Wed, 21 Oct 2015", 500ms}}) {
        failure.headers = {{"retry-after", header}};
        EXPECT_EQ(retryDelay(0, failure, 0), expected) << header;
    }
}

}  // namespace
