/*
 * Runs the sign-in state machine through start-up, logins, locks, logouts and token renewals, with
 * one AuthCoreSession per scenario. Each session brings its own scripted backend, recording store
 * and movable clock. A test scripts the answers before the call that needs them, runs the call to
 * its end with runTask, and then compares three views that must agree: the current state, the keys
 * left in the store and the requests the backend recorded. Renewal tests start a task without
 * finishing it, so that other calls overlap with it.
 */
#include "support/auth/auth_core_session.h"

#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/auth/token_storage.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using namespace token_keys;
using namespace test;

// presentKeys() reports in this order and the results are compared as lists, so the two shorter
// lists below must keep the same relative order.
const QStringList kAllKeys{kAccessToken, kAccessTokenExpiresAt, kRefreshToken, kDeviceAccessToken, kDeviceId,
                           kDeviceJson};
const QStringList kDeviceKeys{kDeviceAccessToken, kDeviceId, kDeviceJson};
const QStringList kUserKeys{kAccessToken, kAccessTokenExpiresAt, kRefreshToken};

// Tests whether a key is there, not what it holds, so a key stored with an empty text still counts
// as present. A key missing from kAllKeys would go unnoticed.
QStringList presentKeys(const RecordingSecureStore& store) {
    QStringList present;
    for (const QString& key : kAllKeys) {
        if (store.value(key)) {
            present << key;
        }
    }
    return present;
}

// A request that was never made gives an empty text, so the comparison fails with a readable
// message instead of dereferencing null.
QString headerOf(const RecordedRequest* request, const char* name) {
    return request ? QString::fromLatin1(request->header(name)) : QString();
}

// The names follow the order of the alternatives in AuthState, because index() selects them: index
// 2 gives "user". A state added or moved there needs the same change here.
QString stateName(const AuthState& state) {
    static const char* names[] = {"bootstrapping", "unauthenticated", "user", "devicePending",
                                  "deviceOperator"};
    return QString::fromLatin1(names[state.index()]);
}

// ---------------------------------------------------------------------------------------------
// Start-up

enum class Stored {
    nothing,
    refreshToken,
    deviceValid,
    deviceExpired,
    // The device id is stored as well; only the JSON record of the terminal is left out.
    deviceTokenOnly,
    deviceCorruptJson,
    // Nothing is stored in this case; the reads themselves fail.
    unreadable
};
// How the backend answers the refresh request. Cases without a stored refresh token use ok, so a
// refresh sent by mistake would succeed and show up as a wrong state.
enum class RefreshAnswer { ok, unauthorized, network, serverError };

struct BootstrapCase {
    const char* name;
    Stored stored;
    RefreshAnswer answer;
    // One of the texts returned by stateName().
    const char* expectedState;
    QStringList expectedKeys;
    int expiredNotices;
};

TEST(AuthNotifierBootstrapTest, RestoresWhatIsStoredOrEndsSignedOut) {
    // The refused and the failed refresh both end signed out, but differ in what stays stored: a
    // 401 removes the refresh token, while a dropped connection or a 500 keeps it, so a later
    // start can try again. Among the terminal cases only the expired one gives a notice; a missing
    // or corrupt record is cleared silently.
    const QList<BootstrapCase> cases = {
        {"refresh accepted", Stored::refreshToken, RefreshAnswer::ok, "user", kUserKeys, 0},
        {"refresh refused", Stored::refreshToken, RefreshAnswer::unauthorized, "unauthenticated", {}, 0},
        {"no network", Stored::refreshToken, RefreshAnswer::network, "unauthenticated", {kRefreshToken}, 0},
        {"server error",
         Stored::refreshToken,
         RefreshAnswer::serverError,
         "unauthenticated",
         {kRefreshToken},
         0},
        {"terminal valid", Stored::deviceValid, RefreshAnswer::ok, "devicePending", kDeviceKeys, 0},
        {"terminal expired", Stored::deviceExpired, RefreshAnswer::ok, "unauthenticated", {}, 1},
        {"terminal record missing", Stored::deviceTokenOnly, RefreshAnswer::ok, "unauthenticated", {}, 0},
        {"terminal record corrupt", Stored::deviceCorruptJson, RefreshAnswer::ok, "unauthenticated", {}, 0},
        {"store unreadable", Stored::unreadable, RefreshAnswer::ok, "unauthenticated", {}, 0},
        {"nothing stored", Stored::nothing, RefreshAnswer::ok, "unauthenticated", {}, 0},
    };
    for (const BootstrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case keeps stored keys, scripted answers and notice counts from
        // leaking into the next one.
        AuthCoreSession s;
        const QString fresh = s.token(15min, "fresh");
        switch (c.stored) {
            case Stored::refreshToken:
                s.store->memory.setValue(kRefreshToken, "stored-refresh");
                break;
            case Stored::deviceValid:
            case Stored::deviceExpired:
                // The negative lifetime yields a token that ended an hour ago. Id and record are
                // the same in both cases, so the expiry alone decides the outcome.
                s.store->memory.setValue(kDeviceAccessToken, c.stored == Stored::deviceValid
                                                                 ? s.token(24h, "dev")
                                                                 : s.token(-1h, "dev"));
                s.store->memory.setValue(kDeviceId, "dev-1");
                s.store->memory.setValue(kDeviceJson,
                                         QString::fromUtf8(QJsonDocument(terminalJson()).toJson()));
                break;
            case Stored::deviceTokenOnly:
                s.store->memory.setValue(kDeviceAccessToken, s.token(24h, "dev"));
                s.store->memory.setValue(kDeviceId, "dev-1");
                break;
            case Stored::deviceCorruptJson:
                s.store->memory.setValue(kDeviceAccessToken, s.token(24h, "dev"));
                s.store->memory.setValue(kDeviceJson, "{not json");
                break;
            case Stored::unreadable:
                // bootstrap() has to absorb the read error and end signed out; an exception would
                // leave runTask and fail the test.
                s.store->failReads = true;
                break;
            case Stored::nothing:
                break;
        }
        switch (c.answer) {
            case RefreshAnswer::ok:
                s.backend.on(
                    "POST", "/auth/refresh-token",
                    StandInResponse::json(QJsonObject{{"access_token", fresh}, {"refresh_token", "r2"}}));
                break;
            case RefreshAnswer::unauthorized:
                s.backend.on("POST", "/auth/refresh-token", StandInResponse::json(QJsonObject{}, 401));
                break;
            case RefreshAnswer::network:
                // The connection ends without any HTTP answer, which the client sees as a network
                // failure rather than a refusal.
                s.backend.on("POST", "/auth/refresh-token", StandInResponse::drop());
                break;
            case RefreshAnswer::serverError:
                s.backend.on("POST", "/auth/refresh-token", StandInResponse::json(QJsonObject{}, 500));
                break;
        }
        // Scripted for all cases, but needed when the refresh succeeds: bootstrap() then loads the
        // profile before the state becomes "user".
        s.backend.on("GET", "/users/me", StandInResponse::json(staffUserJson("u1", "MANAGER")));

        runTask(s.auth().bootstrap());

        EXPECT_EQ(stateName(s.state()), c.expectedState);
        EXPECT_EQ(presentKeys(*s.store), c.expectedKeys);
        EXPECT_EQ(s.expiredNotices, c.expiredNotices);
        if (c.stored == Stored::refreshToken && c.answer == RefreshAnswer::ok) {
            // std::get returns a reference into the variant, so the state is kept in a local
            // variable for as long as `user` is read.
            const AuthState state = s.state();
            const auto& user = std::get<AuthStateAuthenticatedUser>(state);
            EXPECT_EQ(user.accessToken, fresh);
            EXPECT_EQ(user.refreshToken, "r2");
            // The refresh token changes with each use, "stored-refresh" becoming "r2" here. The
            // store must follow the state, or the next start would present the old token.
            EXPECT_EQ(s.store->value(kRefreshToken), "r2");
            EXPECT_TRUE(s.auth().isKeepAliveRunning());
            // The profile request already carried the new token.
            EXPECT_EQ(headerOf(s.backend.lastRequest("GET", "/users/me"), "Authorization"),
                      "Bearer " + fresh);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Logins and the stored identity

TEST(AuthNotifierLoginTest, ARoleTheApplicationDoesNotServeLeavesNothingStored) {
    AuthCoreSession s;
    // Scripted like the logins that succeed elsewhere, except for the role, so it is the role that
    // causes the refusal.
    s.scriptUserLogin(s.token(15min), "r1", "AUTRE");
    try {
        runTask(s.auth().loginUser("  lea@example.org", "secret"));
        // FAIL() returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "the login should be refused";
    } catch (const UnauthorizedException& e) {
        EXPECT_EQ(e.message(), "Compte non autorisé pour cette application");
        EXPECT_EQ(e.code(), "ROLE_NOT_ALLOWED");
        EXPECT_EQ(e.statusCode(), 401);
    }
    EXPECT_TRUE(s.is<AuthStateUnauthenticated>());
    // The tokens from the login answer must not stay behind, or a later start could restore the
    // refused account.
    EXPECT_TRUE(presentKeys(*s.store).isEmpty());
}

// A shared device must never restore the identity signed in before the last one.
TEST(AuthNotifierLoginTest, TerminalAndPersonalSignInsClearEachOthersKeys) {
    AuthCoreSession s;
    s.scriptUserLogin(s.token(15min), "r1");
    s.scriptDeviceLogin(s.token(24h, "dev"));

    // Personal, terminal, personal: the sequence crosses the change of identity in both
    // directions, and after each step exactly one set of keys may remain.
    runTask(s.auth().loginUser("lea@example.org", "secret"));
    EXPECT_EQ(presentKeys(*s.store), kUserKeys);

    runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
    EXPECT_EQ(presentKeys(*s.store), kDeviceKeys);
    // The personal login had started the keep-alive; a terminal without an operator has no staff
    // token to keep fresh.
    EXPECT_FALSE(s.auth().isKeepAliveRunning());

    runTask(s.auth().loginUser("lea@example.org", "secret"));
    EXPECT_EQ(presentKeys(*s.store), kUserKeys);

    // A restart restores the personal session, and only it.
    AuthCoreSession restart;
    // Only the stored keys cross over, as in a real restart; nothing held in memory by the first
    // session does. Absent keys stay absent instead of becoming empty.
    for (const QString& key : kAllKeys) {
        if (const auto v = s.store->value(key)) {
            restart.store->memory.setValue(key, *v);
        }
    }
    restart.backend.on(
        "POST", "/auth/refresh-token",
        StandInResponse::json(QJsonObject{{"access_token", restart.token(15min)}, {"refresh_token", "r9"}}));
    restart.backend.on("GET", "/users/me", StandInResponse::json(staffUserJson("u1", "SERVEUR")));
    runTask(restart.auth().bootstrap());
    EXPECT_TRUE(restart.is<AuthStateAuthenticatedUser>());
}

// What each state hands to the request steps: the staff bearer, the terminal's bearer and id, the
// refresh token; none of them once signed out.
TEST(AuthNotifierLoginTest, EachStateGivesItsOwnTokensAndNoOther) {
    // The comparison covers all four values and tells an absent token from an empty one, so a
    // token that leaks from another state fails the test just like a missing one.
    struct Tokens {
        std::optional<QString> access, deviceAccess, deviceId, refresh;
        bool operator==(const Tokens&) const = default;
    };
    AuthCoreSession s;
    // Reads the getters anew at each call, so the same lambda describes whichever state is
    // current.
    const auto tokens = [&s] {
        return Tokens{s.auth().accessToken(), s.auth().deviceAccessToken(), s.auth().deviceId(),
                      s.auth().refreshTokenValue()};
    };
    // The labels keep the three tokens distinct; the personal and operator tokens have the same
    // lifetime, and equal texts would hide a mix-up.
    const QString userToken = s.token(15min);
    const QString deviceToken = s.token(24h, "dev");
    const QString operatorToken = s.token(15min, "op");
    s.scriptUserLogin(userToken, "r1");
    s.scriptDeviceLogin(deviceToken);
    s.scriptPinLogin(operatorToken, "u7", 15min);
    s.backend.on("DELETE", "/auth/logout", StandInResponse::json(QJsonObject{}));

    runTask(s.auth().loginUser("lea@example.org", "secret"));
    // The extra parentheses are required: the preprocessor would otherwise split the macro
    // argument at the commas inside the braces.
    EXPECT_EQ(tokens(), (Tokens{userToken, std::nullopt, std::nullopt, QStringLiteral("r1")}));
    runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
    EXPECT_EQ(tokens(), (Tokens{std::nullopt, deviceToken, QStringLiteral("dev-1"), std::nullopt}));
    runTask(s.auth().loginPin("123456"));
    // An operator adds a staff bearer on top of the terminal's own token and id, but has no
    // refresh token; the operator's renewal uses a separate route.
    EXPECT_EQ(tokens(), (Tokens{operatorToken, deviceToken, QStringLiteral("dev-1"), std::nullopt}));
    runTask(s.auth().logout());
    EXPECT_EQ(tokens(), Tokens{});
}

TEST(AuthNotifierLoginTest, PinLoginOutsideATerminalIsAConflictWithoutRequest) {
    AuthCoreSession s;
    s.scriptUserLogin(s.token(15min), "r1");
    // A valid personal session is not enough: loginPin() needs a terminal to be signed in, and
    // must check that before it sends anything.
    runTask(s.auth().loginUser("lea@example.org", "secret"));
    try {
        runTask(s.auth().loginPin("123456"));
        FAIL() << "a conflict was expected";
    } catch (const ConflictException& e) {
        EXPECT_EQ(e.message(), "Le device doit être authentifié avant la saisie du PIN.");
    }
    EXPECT_TRUE(s.backend.requests("POST", "/auth/device/pin-login").isEmpty());
}

TEST(AuthNotifierLoginTest, PinLoginCarriesTheTerminalTokenAndLockKeepsTheOperatorRemembered) {
    AuthCoreSession s;
    const QString deviceToken = s.token(24h, "dev");
    const QString operatorToken = s.token(15min, "op");
    s.scriptDeviceLogin(deviceToken);
    s.scriptPinLogin(operatorToken, "u7", 15min);
    // The dropped connection serves the lock further down, which must work without an answer from
    // the server.
    s.backend.on("DELETE", "/auth/device/pin-logout", StandInResponse::drop());
    s.backend.on("GET", "/orders", StandInResponse::json(QJsonArray{}));

    runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
    runTask(s.auth().loginPin("123456"));
    // No operator token exists yet at this point, so the PIN request has to be signed with the
    // terminal's token.
    EXPECT_EQ(headerOf(s.backend.lastRequest("POST", "/auth/device/pin-login"), "Authorization"),
              "Bearer " + deviceToken);
    ASSERT_TRUE(s.is<AuthStateAuthenticatedDeviceOperator>());
    EXPECT_TRUE(s.auth().isKeepAliveRunning());

    // Another staff request carries the operator's token and the terminal's id.
    runTask(s.container->read(apiClientProvider)->get("/orders"));
    const RecordedRequest* orders = s.backend.lastRequest("GET", "/orders");
    EXPECT_EQ(headerOf(orders, "Authorization"), "Bearer " + operatorToken);
    EXPECT_EQ(headerOf(orders, "X-Device-Id"), "dev-1");

    // The server cannot be reached: the terminal locks all the same.
    runTask(s.auth().logoutOperator());
    const AuthState locked = s.state();
    const auto& pending = std::get<AuthStateAuthenticatedDevicePending>(locked);
    // Fatal on purpose, since the next line dereferences the optional.
    ASSERT_TRUE(pending.previousOperator.has_value());
    EXPECT_EQ(pending.previousOperator->id, "u7");
    EXPECT_EQ(s.store->value(kAccessToken), "");
    EXPECT_FALSE(s.auth().isKeepAliveRunning());

    // A forced logout keeps a terminal without operator signed in.
    runTask(s.auth().forceLogout());
    EXPECT_TRUE(s.is<AuthStateAuthenticatedDevicePending>());
}

TEST(AuthNotifierLoginTest, LogoutForgetsEverythingEvenWhenTheServerFails) {
    AuthCoreSession s;
    s.scriptUserLogin(s.token(15min), "r1");
    s.backend.on("DELETE", "/auth/logout", StandInResponse::json(QJsonObject{}, 500));
    runTask(s.auth().loginUser("lea@example.org", "secret"));
    // The 500 must neither throw out of logout() nor keep the session alive.
    runTask(s.auth().logout());
    EXPECT_TRUE(s.is<AuthStateUnauthenticated>());
    EXPECT_TRUE(presentKeys(*s.store).isEmpty());
    // Exactly one closure: the socket belongs to the session and has to end with it, but not
    // twice.
    EXPECT_EQ(s.socketClosures, 1);
    // The refresh token travels in the body of the logout request, so logout() has to read it
    // before it clears the state.
    EXPECT_EQ(s.backend.lastRequest("DELETE", "/auth/logout")->jsonObject().value("refresh_token").toString(),
              "r1");
}

TEST(AuthNotifierLoginTest, OperatorCredentialErrorsLockOthersAreRaisedAgain) {
    AuthCoreSession s;
    s.scriptDeviceLogin(s.token(24h, "dev"));
    s.scriptPinLogin(s.token(15min, "op"), "u7", 15min);
    s.backend.on("DELETE", "/auth/device/pin-logout", StandInResponse::empty());
    runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
    runTask(s.auth().loginPin("123456"));

    // A 403 whose code is not about credentials says nothing against the operator's token, so it
    // goes back to the caller and the operator stays signed in. This runs first because the second
    // error ends the operator's session.
    const ForbiddenException other(std::nullopt, AppErrorDetails{.code = QString("PLAN_LIMIT")});
    EXPECT_THROW(runTask(s.auth().handleDeviceOperatorApiError(other)), ForbiddenException);
    EXPECT_TRUE(s.is<AuthStateAuthenticatedDeviceOperator>());

    const UnauthorizedException credentials(std::nullopt,
                                            AppErrorDetails{.code = QString("CREDENTIALS_INVALID")});
    // No exception this time: the handler consumes the error by locking the terminal, which itself
    // stays signed in.
    runTask(s.auth().handleDeviceOperatorApiError(credentials));
    EXPECT_TRUE(s.is<AuthStateAuthenticatedDevicePending>());
}

// ---------------------------------------------------------------------------------------------
// Renewals and epochs

TEST(AuthNotifierRenewalTest, PersonalRefreshIsSingleFlight) {
    AuthCoreSession s;
    s.scriptUserLogin(s.token(15min), "r1");
    runTask(s.auth().loginUser("lea@example.org", "secret"));
    const QString renewed = s.token(15min, "renewed");
    // The delay keeps the first request open while the other two calls start; with an instant
    // answer they might not overlap.
    s.backend.on("POST", "/auth/refresh-token",
                 StandInResponse::json(QJsonObject{{"access_token", renewed}, {"refresh_token", "r2"}})
                     .withDelay(50ms));

    // A QCoro task starts running when it is created, so all three refreshes are under way before
    // the first is awaited.
    QCoro::Task<bool> a = s.auth().refreshToken();
    QCoro::Task<bool> b = s.auth().refreshToken();
    QCoro::Task<bool> c = s.auth().refreshToken();
    // Tasks can only be moved, hence std::move. All callers get the result of the one shared
    // request, not just the first.
    EXPECT_TRUE(runTask(std::move(a)));
    EXPECT_TRUE(runTask(std::move(b)));
    EXPECT_TRUE(runTask(std::move(c)));
    EXPECT_EQ(s.backend.requests("POST", "/auth/refresh-token").size(), 1);
    EXPECT_EQ(s.auth().accessToken(), renewed);
    EXPECT_EQ(s.store->value(kRefreshToken), "r2");
}

// An answer that arrives after the session ended is dropped and never written back.
TEST(AuthNotifierRenewalTest, AnswerArrivingAfterTheSessionEndedIsDropped) {
    // Each case signs in with setUp, starts a renewal with renew and ends that session with end
    // while the answer is still held back. forbiddenKey names a key that must not receive the late
    // refresh token.
    struct Case {
        const char* name;
        std::function<void(AuthCoreSession&)> setUp;
        const char* renewalPath;
        std::function<QCoro::Task<bool>(AuthCoreSession&)> renew;
        std::function<QCoro::Task<>(AuthCoreSession&)> end;
        const char* expectedState;
        QString forbiddenKey;
    };
    const QList<Case> cases = {
        {"logout during a personal refresh",
         [](AuthCoreSession& s) {
             s.scriptUserLogin(s.token(15min), "r1");
             runTask(s.auth().loginUser("lea@example.org", "secret"));
         },
         "/auth/refresh-token", [](AuthCoreSession& s) { return s.auth().refreshToken(); },
         [](AuthCoreSession& s) { return s.auth().logout(); }, "unauthenticated", kRefreshToken},
        {"another login during a personal refresh",
         [](AuthCoreSession& s) {
             s.scriptUserLogin(s.token(15min), "r1");
             runTask(s.auth().loginUser("lea@example.org", "secret"));
         },
         "/auth/refresh-token", [](AuthCoreSession& s) { return s.auth().refreshToken(); },
         [](AuthCoreSession& s) { return s.auth().loginDevice("CAISSE1", "s3cret"); }, "devicePending",
         kRefreshToken},
        {"lock during an operator renewal",
         [](AuthCoreSession& s) {
             runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
             runTask(s.auth().loginPin("123456"));
         },
         "/auth/device/renew-operator-token", [](AuthCoreSession& s) { return s.auth().refreshToken(); },
         [](AuthCoreSession& s) { return s.auth().logoutOperator(); }, "devicePending", QString()},
        {"logout during a terminal renewal",
         [](AuthCoreSession& s) {
             runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
             // The 24 h token is due for renewal from 12 h on. Without this step the renewal would
             // send no request, and the wait below would fail.
             s.clock->advance(13h);
         },
         "/auth/device/renew-token", [](AuthCoreSession& s) { return s.auth().renewDeviceTokenIfDue(); },
         [](AuthCoreSession& s) { return s.auth().quitDevice(); }, "unauthenticated", kDeviceAccessToken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AuthCoreSession s;
        // Scripted before setUp because the cases use these logins and logouts both there and in
        // their end step.
        s.scriptDeviceLogin(s.token(24h, "dev"));
        s.scriptPinLogin(s.token(15min, "op"), "u7", 15min);
        s.backend.on("DELETE", "/auth/device/pin-logout", StandInResponse::empty());
        s.backend.on("DELETE", "/auth/logout", StandInResponse::empty());
        c.setUp(s);
        const QString late = s.token(15min, "late");
        // One body serves the three renewal routes: the personal one has its refresh token, the
        // terminal one its device record and the operator one its session. The session times are
        // taken after setUp, which may have moved the clock, and span 900 s, or 15 min.
        s.backend.on(
            "POST", c.renewalPath,
            StandInResponse::json(QJsonObject{{"access_token", late},
                                              {"refresh_token", "late-refresh"},
                                              {"token_type", "bearer"},
                                              {"device", terminalJson()},
                                              {"session", operatorSessionJson("u7", s.clock->now(),
                                                                              s.clock->now().addSecs(900))}})
                .heldUntilReleased());
        s.store->operations.clear();

        QCoro::Task<bool> renewal = c.renew(s);
        // The request must have reached the server before the session ends, otherwise the case
        // would test a renewal that never started.
        ASSERT_TRUE(s.backend.waitForRequests("POST", c.renewalPath, 1));
        // Runs to its end while the renewal is still held, so ending a session must not wait for a
        // pending renewal. Only then is the answer released, which makes it late.
        runTask(c.end(s));
        s.backend.releaseHeld();

        EXPECT_FALSE(runTask(std::move(renewal)));
        EXPECT_EQ(stateName(s.state()), c.expectedState);
        EXPECT_NE(s.auth().accessToken(), late);
        // Looks under all keys, since a late token could be written back under the personal or the
        // terminal name.
        for (const QString& key : kAllKeys) {
            EXPECT_NE(s.store->value(key), late) << key.toStdString();
        }
        if (!c.forbiddenKey.isEmpty()) {
            EXPECT_NE(s.store->value(c.forbiddenKey), "late-refresh");
        }
    }
}

TEST(AuthNotifierRenewalTest, OperatorRenewalIsSharedAndAnEmptyAnswerLocks) {
    AuthCoreSession s;
    s.scriptDeviceLogin(s.token(24h, "dev"));
    s.scriptPinLogin(s.token(15min, "op"), "u7", 15min);
    s.backend.on("DELETE", "/auth/device/pin-logout", StandInResponse::empty());
    runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
    runTask(s.auth().loginPin("123456"));

    // Replaces nothing in the login above: the answer is a success status without a body, delayed
    // so that the ten calls overlap.
    s.backend.on("POST", "/auth/device/renew-operator-token", StandInResponse::empty(200).withDelay(50ms));
    std::vector<QCoro::Task<bool>> calls;
    // All ten calls are started before any is awaited; awaiting inside this loop would run them
    // one after another, each with its own request.
    for (int i = 0; i < 10; ++i) {
        calls.push_back(s.auth().refreshToken());
    }
    for (QCoro::Task<bool>& call : calls) {
        EXPECT_FALSE(runTask(std::move(call)));
    }
    EXPECT_EQ(s.backend.requests("POST", "/auth/device/renew-operator-token").size(), 1);
    // An answer without a token ends the operator's session only; the terminal keeps its own.
    EXPECT_TRUE(s.is<AuthStateAuthenticatedDevicePending>());
}

TEST(AuthNotifierRenewalTest, TerminalTokenIsRenewedAtHalfLife) {
    AuthCoreSession s;
    s.scriptDeviceLogin(s.token(24h, "dev"));
    runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
    const QString renewed = s.token(48h, "dev2");
    s.backend.on("POST", "/auth/device/renew-token",
                 StandInResponse::json(QJsonObject{
                     {"access_token", renewed}, {"token_type", "bearer"}, {"device", terminalJson()}}));

    // Half of 24 h is 12 h. At 11 h 59 min nothing may be sent; one more minute reaches 12 h
    // exactly, and the renewal is then due, so the limit itself is included.
    s.clock->advance(11h + 59min);
    EXPECT_FALSE(runTask(s.auth().renewDeviceTokenIfDue()));
    EXPECT_TRUE(s.backend.requests("POST", "/auth/device/renew-token").isEmpty());

    s.clock->advance(1min);
    EXPECT_TRUE(runTask(s.auth().renewDeviceTokenIfDue()));
    EXPECT_EQ(s.auth().deviceAccessToken(), renewed);
    // State and store must change together, or a restart would bring back the older token.
    EXPECT_EQ(s.store->value(kDeviceAccessToken), renewed);
}

TEST(AuthNotifierRenewalTest, PermanentRefusalsAreNotRetriedTransientOnesAre) {
    struct Case {
        const char* name;
        StandInResponse answer;
        // Two checks are made in a row: 1 means the refusal was remembered and the second check
        // sent nothing, 2 means it tried again.
        int requestsAfterTwoChecks;
    };
    const QList<Case> cases = {
        {"403", StandInResponse::json(QJsonObject{}, 403), 1},
        {"401", StandInResponse::json(QJsonObject{}, 401), 1},
        {"503", StandInResponse::json(QJsonObject{}, 503), 2},
        {"429", StandInResponse::json(QJsonObject{}, 429), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A remembered refusal belongs to its session, so each status needs a new one.
        AuthCoreSession s;
        s.scriptDeviceLogin(s.token(24h, "dev"));
        runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
        // 13 h is past the 12 h mark, so both checks find the renewal due and only the earlier
        // answer can hold the second one back.
        s.clock->advance(13h);
        s.backend.on("POST", "/auth/device/renew-token", c.answer);
        EXPECT_FALSE(runTask(s.auth().renewDeviceTokenIfDue()));
        EXPECT_FALSE(runTask(s.auth().renewDeviceTokenIfDue()));
        EXPECT_EQ(s.backend.requests("POST", "/auth/device/renew-token").size(), c.requestsAfterTwoChecks);
        // Even a 401 on renewal does not sign the terminal out: its current token is still valid
        // for another 11 h.
        EXPECT_TRUE(s.is<AuthStateAuthenticatedDevicePending>());
    }
}

}  // namespace
}  // namespace tavik
