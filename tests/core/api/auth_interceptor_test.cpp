/*
 * Checks which token each path carries and what the client does when the back-end answers 401 or
 * 403. The path picks the staff, terminal or customer session; a 401 then leads to one shared
 * renewal and one replay, or to the end of that session, and a 403 can signal that a password
 * change is due. The proof comes from two sides: the counters of the in-memory providers
 * (renewals, logouts, signals) and the requests the back-end recorded. RenewalTest sends its
 * renewal through the same client, so the renewal's own answer passes through the rules under
 * test.
 */
#include "api_test_fixture.h"

#include "core/api/interceptors/auth_interceptor.h"
#include "platform/async/one_shot.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// The state of the staff side before a request. An operator on a terminal has two tokens at once,
// the operator's and the terminal's, and the path decides which one is sent.
enum class Session { none, user, terminal, operatorOnTerminal };

// One row of the table: a path, the session in place and the two headers expected. Customer paths
// take the customer token and no device id, whatever the staff session. Login paths carry no
// token. On a terminal, pin-login and the operator calls take the terminal's token even when an
// operator is signed in, while touch-session takes the operator's. /tables on a terminal without
// an operator sends the device id alone.
struct HeaderCase {
    const char* path;
    Session session;
    const char* authorization;  // nullptr: none sent
    const char* deviceId;       // nullptr: none sent
};

// Tokens: user "user-tok", operator "op-tok", terminal "dev-tok" (id "dev-1"), customer "cust-tok".
const HeaderCase kHeaderCases[] = {
    {"/tables", Session::none, nullptr, nullptr},
    {"/tables", Session::user, "Bearer user-tok", nullptr},
    {"/auth/login", Session::user, nullptr, nullptr},
    {"/auth/refresh-token", Session::user, nullptr, nullptr},
    {"/auth/forgot-password", Session::user, nullptr, nullptr},
    {"/auth/login", Session::terminal, nullptr, "dev-1"},
    {"/auth/device/login", Session::terminal, nullptr, "dev-1"},
    {"/auth/device/pin-login", Session::terminal, "Bearer dev-tok", "dev-1"},
    {"/auth/device/renew-token", Session::terminal, "Bearer dev-tok", "dev-1"},
    {"/tables", Session::terminal, nullptr, "dev-1"},
    {"/tables", Session::operatorOnTerminal, "Bearer op-tok", "dev-1"},
    {"/auth/device/current-operator", Session::operatorOnTerminal, "Bearer dev-tok", "dev-1"},
    {"/auth/device/pin-logout", Session::operatorOnTerminal, "Bearer dev-tok", "dev-1"},
    {"/auth/device/renew-operator-token", Session::operatorOnTerminal, "Bearer dev-tok", "dev-1"},
    {"/auth/device/touch-session", Session::operatorOnTerminal, "Bearer op-tok", "dev-1"},
    {"/auth/customer/me", Session::operatorOnTerminal, "Bearer cust-tok", nullptr},
    {"/loyalty/customer/points", Session::user, "Bearer cust-tok", nullptr},
    {"/loyalty/customer/points", Session::none, "Bearer cust-tok", nullptr},
};

TEST_F(ApiClientTest, PutsEachSessionsTokenAndTheDeviceIdOnTheirPaths) {
    for (const HeaderCase& c : kHeaderCases) {
        // The session shows as its number in a failure message: 0 for none up to 3 for
        // operatorOnTerminal.
        SCOPED_TRACE(std::string(c.path) + " session " + std::to_string(static_cast<int>(c.session)));
        // Each round sets all the tokens again, with nullopt where there is none, so that nothing
        // is left over from the row before.
        staff->setAccessToken(c.session == Session::user ? std::optional(QStringLiteral("user-tok"))
                              : c.session == Session::operatorOnTerminal
                                  ? std::optional(QStringLiteral("op-tok"))
                                  : std::nullopt);
        const bool terminal = c.session == Session::terminal || c.session == Session::operatorOnTerminal;
        staff->setDeviceAccessToken(terminal ? std::optional(QStringLiteral("dev-tok")) : std::nullopt);
        staff->setDeviceId(terminal ? std::optional(QStringLiteral("dev-1")) : std::nullopt);
        // Set for every row, so the staff rows also show that a customer token at hand does not
        // leak onto their paths.
        customer->setCustomerAccessToken(QStringLiteral("cust-tok"));
        const QString path = QString::fromLatin1(c.path);
        backend.on("GET", path, StandInResponse::json(QJsonObject{}));
        // Paths come back in several rows (/tables in four): without this, lastRequest could find
        // the request of an earlier row.
        backend.clearRequests();

        runTask(client.get(path));

        const RecordedRequest* sent = backend.lastRequest("GET", path);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->hasHeader("Authorization"), c.authorization != nullptr);
        if (c.authorization != nullptr) {
            EXPECT_EQ(sent->header("Authorization"), c.authorization);
        }
        EXPECT_EQ(sent->hasHeader("X-Device-Id"), c.deviceId != nullptr);
        if (c.deviceId != nullptr) {
            EXPECT_EQ(sent->header("X-Device-Id"), c.deviceId);
        }
    }
}

// These values are present but empty, unlike the nullopt of the table test. They count as no
// session: no header goes out, where a plain concatenation would send "Bearer " with nothing after
// it.
TEST_F(ApiClientTest, AnEmptyTokenIsNotSent) {
    staff->setAccessToken(QString());
    staff->setDeviceId(QString());
    backend.on("GET", "/tables", StandInResponse::json(QJsonArray{}));

    runTask(client.get(QStringLiteral("/tables")));

    EXPECT_FALSE(backend.lastRequest()->hasHeader("Authorization"));
    EXPECT_FALSE(backend.lastRequest()->hasHeader("X-Device-Id"));
}

// The back-end accepts "Bearer new" only; renewal posts to /auth/refresh-token through the client.
class RenewalTest : public ApiClientTest {
  protected:
    void SetUp() override {
        staff->setAccessToken(QStringLiteral("old"));
        backend.on("GET", "/orders/*", [](const RecordedRequest& r) {
            return r.header("Authorization") == "Bearer new"
                       ? StandInResponse::json(QJsonObject{{"ok", true}})
                       : StandInResponse::json(QJsonObject{}, 401);
        });
        backend.on("POST", "/orders", [](const RecordedRequest& r) {
            return r.header("Authorization") == "Bearer new"
                       ? StandInResponse::json(QJsonObject{{"id", 1}}, 201)
                       : StandInResponse::json(QJsonObject{}, 401);
        });
        // A lambda coroutine reads its captures from the lambda object, not from its own frame, so
        // the stored handler has to outlive any renewal it started.
        staff->onRefresh([this]() -> QCoro::Task<bool> {
            // Built outside the co_await: GCC 12 rejects braced lists inside one.
            const Json body = Json::object({{"refresh_token", "r"}});
            // A refused renewal raises here, so the handler then ends with that exception and
            // never reaches co_return true.
            const ApiResponse answer = co_await client.post(QStringLiteral("/auth/refresh-token"), body);
            // The new token has to be in place before the handler answers true, as the replay
            // takes its header from the provider.
            staff->setAccessToken(answer.data["access_token"].toString());
            co_return true;
        });
    }
    // SetUp leaves this route unscripted because its answer is what the tests vary; call it before
    // the first request that will meet a 401.
    void answerRenewalWith(const StandInResponse& response) {
        backend.on("POST", "/auth/refresh-token", response);
    }
};

// The ten GETs leave with "old" and get ten 401s, one POST renews, then ten replays leave with
// "new": two sends per order and a single renewal.
TEST_F(RenewalTest, TenConcurrent401sShareOneRenewalAndEachReplaysOnce) {
    // The delay keeps the renewal out long enough for the other 401s to come in and join it.
    answerRenewalWith(StandInResponse::json(QJsonObject{{"access_token", "new"}}).withDelay(50ms));
    std::vector<std::unique_ptr<Started<ApiResponse>>> calls;
    // All ten are started before any is waited for; awaiting them one by one would renew on the
    // first and show nothing about sharing.
    for (int i = 0; i < 10; ++i) {
        calls.push_back(
            std::make_unique<Started<ApiResponse>>(client.get(QStringLiteral("/orders/%1").arg(i))));
    }

    for (auto& call : calls) {
        EXPECT_TRUE(call->get().data["ok"].toBool());
    }
    EXPECT_EQ(staff->refreshCount(), 1);
    EXPECT_EQ(backend.count("POST", "/auth/refresh-token"), 1);
    EXPECT_EQ(staff->forceLogoutCount(), 0);
    for (int i = 0; i < 10; ++i) {
        const QList<RecordedRequest> sent = backend.requests("GET", QStringLiteral("/orders/%1").arg(i));
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(sent[0].header("Authorization"), "Bearer old");
        EXPECT_EQ(sent[1].header("Authorization"), "Bearer new");
    }
}

TEST_F(RenewalTest, APostMeeting401IsReplayedOnceAfterRenewal) {
    // The 401 shows the server refused it: replaying does not repeat a processed write.
    answerRenewalWith(StandInResponse::json(QJsonObject{{"access_token", "new"}}));

    EXPECT_EQ(runTask(client.post(QStringLiteral("/orders"), Json::object({{"n", 1}}))).statusCode, 201);

    const QList<RecordedRequest> sent = backend.requests("POST", "/orders");
    ASSERT_EQ(sent.size(), 2);
    // The replay carries the same body, so the request has to be kept whole until its first answer
    // is known.
    EXPECT_EQ(sent[1].body, R"({"n":1})");
}

TEST_F(RenewalTest, ALaterExpiryStartsANewRenewal) {
    answerRenewalWith(StandInResponse::json(QJsonObject{{"access_token", "new"}}));
    runTask(client.get(QStringLiteral("/orders/1")));
    // Stands for a token that ran out after a good renewal. The finished renewal must not be
    // reused for this 401: the count goes from 1 to 2.
    staff->setAccessToken(QStringLiteral("expired-again"));

    runTask(client.get(QStringLiteral("/orders/2")));

    EXPECT_EQ(staff->refreshCount(), 2);
}

// The renewal succeeds but yields a token the back-end also refuses. GET, 401, renewal, GET, 401:
// the second 401 ends the session, since renewing again could go on for ever.
TEST_F(RenewalTest, AReplayMeeting401AgainEndsTheSessionWithoutSecondRenewal) {
    answerRenewalWith(StandInResponse::json(QJsonObject{{"access_token", "still-refused"}}));

    const auto failure = failureOf(client.get(QStringLiteral("/orders/1")));

    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->kind(), AppErrorKind::unauthorized);
    EXPECT_EQ(staff->refreshCount(), 1);
    EXPECT_EQ(staff->forceLogoutCount(), 1);
    EXPECT_EQ(backend.count("GET", "/orders/1"), 2);
}

TEST_F(RenewalTest, ARefusedRenewalEndsTheSessionForEveryWaitingRequest) {
    // The renewal is itself answered 401. It must not ask for a renewal in turn, or it would wait
    // for itself; refreshCount staying at 1 shows that it does not.
    answerRenewalWith(StandInResponse::json(QJsonObject{{"detail", "expired"}}, 401).withDelay(50ms));
    Started<ApiResponse> first(client.get(QStringLiteral("/orders/1")));
    Started<ApiResponse> second(client.get(QStringLiteral("/orders/2")));

    const auto firstFailure = first.failure();
    const auto secondFailure = second.failure();

    ASSERT_NE(firstFailure, nullptr);
    ASSERT_NE(secondFailure, nullptr);
    EXPECT_EQ(firstFailure->kind(), AppErrorKind::unauthorized);
    EXPECT_EQ(secondFailure->kind(), AppErrorKind::unauthorized);
    EXPECT_EQ(staff->refreshCount(), 1);
    // By the renewal's own 401; the waiting requests find that session over and end no other.
    EXPECT_EQ(staff->forceLogoutCount(), 1);
    // No replay follows a failed renewal, as there is no new token to send it with.
    EXPECT_EQ(backend.count("GET", "/orders/1"), 1);
}

// An operator's request still out when another operator takes the terminal over meets the end of
// its own session: the one now in place is neither ended nor renewed for it, and the request is
// not sent again in the other operator's name, whether the hand-over came before the 401 or
// while the renewal was out.
TEST_F(RenewalTest, A401OfASessionThatHasEndedSinceLeavesTheSessionNowInPlace) {
    enum class HandOver { beforeThe401, duringTheRenewal };
    for (const HandOver when : {HandOver::beforeThe401, HandOver::duringTheRenewal}) {
        SCOPED_TRACE(when == HandOver::beforeThe401 ? "before the 401" : "during the renewal");
        // The provider lives through both rounds, so its counters are compared with their values
        // at the start of the round.
        const int logoutsBefore = staff->forceLogoutCount();
        const int refreshesBefore = staff->refreshCount();
        // The round before left "new" in place.
        staff->setAccessToken(QStringLiteral("old"));
        const auto handOver = [this] {
            staff->startAnotherSession();
            staff->setAccessToken(QStringLiteral("new"));
        };
        backend.clearRequests();
        // Runs when the request has reached the back-end, so the session changes after the old
        // token was sent and before the client sees the 401. The captures are copies because the
        // handler stays scripted after this round's variables are gone.
        backend.on("GET", "/tickets/1", [when, handOver](const RecordedRequest&) {
            if (when == HandOver::beforeThe401) {
                handOver();
            }
            return StandInResponse::json(QJsonObject{{"detail", "Session terminée"}}, 401);
        });
        staff->onRefresh([when, handOver]() -> QCoro::Task<bool> {
            if (when == HandOver::duringTheRenewal) {
                handOver();
            }
            // The answer is no in both rounds. In the second it comes when another session is
            // already in place, and that session must not be logged out for it.
            co_return false;
        });

        const auto failure = failureOf(client.get(QStringLiteral("/tickets/1")));

        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->kind(), AppErrorKind::unauthorized);
        EXPECT_EQ(staff->forceLogoutCount(), logoutsBefore);
        // If the hand-over came first, the 401 is already known to belong to an ended session and
        // no renewal starts. If it came during the renewal, that one renewal has been counted.
        EXPECT_EQ(staff->refreshCount() - refreshesBefore, when == HandOver::beforeThe401 ? 0 : 1);
        EXPECT_EQ(backend.count("GET", "/tickets/1"), 1);
        EXPECT_EQ(staff->accessToken(), QStringLiteral("new"));
    }
}

// SetUp left the token "old" in place, so there is a session that could be renewed or ended. A 401
// on these paths concerns the call itself: the caller gets the server's message and the session
// stays as it was.
TEST_F(RenewalTest, SignInPathsEndNothingAndAreNotRenewed) {
    for (const char* path : {"/auth/login", "/auth/device/login", "/auth/device/pin-login", "/auth/logout"}) {
        SCOPED_TRACE(path);
        backend.on("POST", QString::fromLatin1(path),
                   StandInResponse::json(QJsonObject{{"detail", "Refusé"}}, 401));
        const auto failure = failureOf(client.post(QString::fromLatin1(path), Json::object({{"x", 1}})));
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->message(), QStringLiteral("Refusé"));
    }
    EXPECT_EQ(staff->refreshCount(), 0);
    EXPECT_EQ(staff->forceLogoutCount(), 0);
}

TEST_F(ApiClientTest, ACancelledRequestIsNeitherRenewedNorRetried) {
    backend.on("GET", "/slow", StandInResponse::json(QJsonObject{}).heldUntilReleased());
    CancelToken token;
    RequestOptions options;
    options.cancelToken = token;
    Started<ApiResponse> call(client.get(QStringLiteral("/slow"), {}, options));
    // Waits until the back-end holds the request; cancelling earlier could stop it before it was
    // sent, and the count of 1 below would not hold.
    ASSERT_TRUE(backend.waitForHeld(1));

    // The options hold a copy of the token, and cancelling this one still reaches the request:
    // copies share their state.
    token.cancel();
    const auto failure = call.failure();

    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->kind(), AppErrorKind::unknown);
    EXPECT_EQ(failure->message(), QStringLiteral("Requête annulée."));
    EXPECT_EQ(staff->refreshCount(), 0);
    backend.releaseHeld();
    EXPECT_EQ(backend.count("GET", "/slow"), 1);
    // Neither a retry wait nor one of the request's own time-outs is left running on the fake
    // clock.
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(ApiClientTest, APasswordChangeDemandIsSignalledOnceExceptOnTheProfile) {
    const QByteArray demand = R"({"detail":{"code":"PASSWORD_CHANGE_REQUIRED","message":"Changez"}})";
    backend.on("GET", "/tables", StandInResponse::jsonText(demand, 403));
    backend.on("GET", "/users/me", StandInResponse::jsonText(demand, 403));
    backend.on("GET", "/caisse", StandInResponse::jsonText(R"({"code":"PASSWORD_CHANGE_REQUIRED"})", 403));
    backend.on("GET", "/stocks", StandInResponse::jsonText(R"({"detail":"Interdit","code":"OTHER"})", 403));

    Started<ApiResponse> first(client.get(QStringLiteral("/tables")));
    Started<ApiResponse> second(client.get(QStringLiteral("/tables")));
    const auto failure = first.failure();
    second.failure();

    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->kind(), AppErrorKind::forbidden);
    EXPECT_EQ(failure->message(), QStringLiteral("Changez"));
    // Two requests may give one signal or two: the second 403 shares the first signal only if that
    // one is still under way. The next test holds the signal open to settle the case.
    EXPECT_LE(staff->passwordChangeCount(), 2);
    EXPECT_GE(staff->passwordChangeCount(), 1);
    const int afterTables = staff->passwordChangeCount();
    // The profile gets the same 403 body as /tables but gives no signal. Then /caisse, with the
    // code at the top level, adds one, and /stocks, with another code, adds none.
    failureOf(client.get(QStringLiteral("/users/me")));
    EXPECT_EQ(staff->passwordChangeCount(), afterTables);
    failureOf(client.get(QStringLiteral("/caisse")));
    EXPECT_EQ(staff->passwordChangeCount(), afterTables + 1);
    failureOf(client.get(QStringLiteral("/stocks")));
    EXPECT_EQ(staff->passwordChangeCount(), afterTables + 1);
}

TEST_F(ApiClientTest, ConcurrentPasswordChangeDemandsShareOneSignal) {
    backend.on("GET", "/tables", StandInResponse::jsonText(R"({"code":"PASSWORD_CHANGE_REQUIRED"})", 403));
    OneShot<bool> gate;
    // Keeps the first signal open until the gate is resolved, so the second 403 is sure to arrive
    // while it is under way.
    staff->onPasswordChange([gate]() -> QCoro::Task<> { co_await gate; });

    Started<ApiResponse> first(client.get(QStringLiteral("/tables")));
    Started<ApiResponse> second(client.get(QStringLiteral("/tables")));
    ASSERT_TRUE(
        waitUntil([&] { return backend.count("GET", "/tables") == 2 && staff->passwordChangeCount() == 1; }));
    // The back-end counts a request on its arrival, before the client has handled the answer.
    // These 20 ms let the second 403 reach the client, so that a second signal would have time to
    // show.
    runEventsFor(20ms);
    gate.resolve(true);

    EXPECT_EQ(first.failure()->kind(), AppErrorKind::forbidden);
    EXPECT_EQ(second.failure()->kind(), AppErrorKind::forbidden);
    EXPECT_EQ(staff->passwordChangeCount(), 1);
}

TEST_F(ApiClientTest, CustomerSessionRenewsOnItsOwnPathsOnly) {
    // A staff token is set as well: were it sent on the customer path, the back-end would refuse
    // it and the staff counters would move.
    staff->setAccessToken(QStringLiteral("staff"));
    customer->setCustomerAccessToken(QStringLiteral("old"));
    customer->onRefresh([this]() -> QCoro::Task<bool> {
        customer->setCustomerAccessToken(QStringLiteral("new"));
        co_return true;
    });
    backend.on("GET", "/loyalty/customer/points", [](const RecordedRequest& r) {
        return r.header("Authorization") == "Bearer new" ? StandInResponse::json(QJsonObject{{"points", 3}})
                                                         : StandInResponse::json(QJsonObject{}, 401);
    });

    EXPECT_EQ(runTask(client.get(QStringLiteral("/loyalty/customer/points"))).data["points"].toInt64(), 3);

    EXPECT_EQ(customer->refreshCount(), 1);
    EXPECT_EQ(staff->refreshCount(), 0);
    EXPECT_EQ(staff->forceLogoutCount(), 0);
}

// Three 401s on customer paths, three outcomes. Login leaves the session alone, the refresh call
// clears it at once without a renewal, and an ordinary path first asks for a renewal and clears
// when that fails. So clearCount goes 0, 1, 2, while refreshCount reaches 1 on the last call
// alone.
TEST_F(ApiClientTest, CustomerSignInIsNotRenewedAndAFailedRenewalClearsTheSession) {
    customer->setCustomerAccessToken(QStringLiteral("c"));
    backend.on("POST", "/auth/customer/login", StandInResponse::json(QJsonObject{}, 401));
    backend.on("POST", "/auth/customer/refresh-token", StandInResponse::json(QJsonObject{}, 401));
    backend.on("GET", "/loyalty/customer/points", StandInResponse::json(QJsonObject{}, 401));

    failureOf(client.post(QStringLiteral("/auth/customer/login"), Json::object({{"email", "a"}})));
    EXPECT_EQ(customer->clearCount(), 0);
    failureOf(
        client.post(QStringLiteral("/auth/customer/refresh-token"), Json::object({{"refresh_token", "r"}})));
    EXPECT_EQ(customer->clearCount(), 1);
    const auto failure = failureOf(client.get(QStringLiteral("/loyalty/customer/points")));
    EXPECT_EQ(failure->kind(), AppErrorKind::unauthorized);
    EXPECT_EQ(customer->refreshCount(), 1);  // no handler: answers no
    EXPECT_EQ(customer->clearCount(), 2);
    EXPECT_EQ(staff->forceLogoutCount(), 0);
}

// If "detail" is an object, its own code decides. If it is text or absent, the code at the top
// level does. A root that is not an object, or a body that is not JSON, gives false and does not
// throw.
TEST(PasswordChangeBody, ReadsTheCodeInsideDetailOrAtTheTop) {
    EXPECT_TRUE(isPasswordChangeRequired(R"({"detail":{"code":"PASSWORD_CHANGE_REQUIRED"}})"));
    EXPECT_TRUE(isPasswordChangeRequired(R"({"code":"PASSWORD_CHANGE_REQUIRED"})"));
    EXPECT_TRUE(isPasswordChangeRequired(R"({"detail":"text","code":"PASSWORD_CHANGE_REQUIRED"})"));
    // The top-level code matches but is not looked at, because "detail" is an object without a
    // code.
    EXPECT_FALSE(isPasswordChangeRequired(R"({"detail":{"message":"x"},"code":"PASSWORD_CHANGE_REQUIRED"})"));
    EXPECT_FALSE(isPasswordChangeRequired(R"(["PASSWORD_CHANGE_REQUIRED"])"));
    EXPECT_FALSE(isPasswordChangeRequired("not json"));
}

}  // namespace
