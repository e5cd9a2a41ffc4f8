#include "core/ws/ws_connection_manager.h"
#include "core/api/api_providers.h"
#include "core/auth/app_lifecycle.h"
#include "core/auth/auth_providers.h"
#include "core/printing/log_capture.h"
#include "core/toast/toast_notifier.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "platform/async/one_shot.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"
#include "support/stand_in_web_socket.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace std::chrono_literals;

namespace tavik {
namespace {

using test::StandInBackend;
using test::StandInWebSocket;
using test::waitUntil;

// Starts in the bootstrapping state and exposes setState(), so a test decides when the session
// changes and to what.
class WsManagerAuthNotifier : public AuthNotifier {
  public:
    AuthState build(Ref&) override { return AuthStateBootstrapping{}; }
    void set(AuthState next) { setState(std::move(next)); }
};

// The session's token proxy: a forced logout does what the notifier would, through `onLogout`.
class TestTokens : public AuthTokenProvider {
  public:
    // The three getters answer nothing, so the token seen on a socket's query has to come from the
    // auth state pushed by the test.
    std::optional<QString> accessToken() const override { return std::nullopt; }
    std::optional<QString> deviceAccessToken() const override { return std::nullopt; }
    std::optional<QString> deviceId() const override { return std::nullopt; }
    QCoro::Task<bool> refreshToken() override {
        // The answer is false unless a test changes it, so by default a renewal is attempted,
        // counted and refused.
        ++refreshes;
        co_return refreshAnswer;
    }
    QCoro::Task<> forceLogout() override {
        // Counted before the gate is awaited: a test that sees logouts == 1 knows the logout has
        // begun, even while the gate still holds it.
        ++logouts;
        // With no gate the logout runs straight through; with one, it stays suspended until the
        // test resolves it.
        if (logoutGate) {
            co_await *logoutGate;
        }
        // Comes after the gate, so the session stays signed in for as long as the logout is held.
        if (onLogout) {
            onLogout();
        }
    }
    QCoro::Task<> onPasswordChangeRequired() override { co_return; }
    std::uint64_t sessionGeneration() const override { return 0; }

    bool refreshAnswer = false;
    int refreshes = 0;
    int logouts = 0;
    std::function<void()> onLogout;
    std::shared_ptr<OneShot<bool>> logoutGate;
};

// A token whose claims say it expires at `exp`.
QString jwt(const QDateTime& exp) {
    // JWT segments use the URL-safe base64 alphabet without '=' padding.
    const auto part = [](const QByteArray& json) {
        return QString::fromLatin1(
            json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    // Only the claims matter here: the last segment is fixed text, not a computed signature. `exp`
    // is in whole seconds, so a date 3600 seconds after the epoch gives the payload {"exp":3600}.
    return part(R"({"alg":"HS256"})") + QLatin1Char('.') +
           part(QByteArray(R"({"exp":)") + QByteArray::number(exp.toSecsSinceEpoch()) + "}") +
           QStringLiteral(".sig");
}

// The default single channel decides which pages count as belonging to the session: a page
// registered for SERVICE is refreshed, one for BAR and CUISINE is not.
UserModel channelUser(QStringList channels = {QStringLiteral("SERVICE")}) {
    UserModel u;
    u.id = QStringLiteral("u1");
    u.idResto = QStringLiteral("r1");
    u.allowedChannels = std::move(channels);
    return u;
}

DeviceModel terminal() {
    DeviceModel d;
    d.id = QStringLiteral("dev-1");
    d.idResto = QStringLiteral("r1");
    d.allowedChannels = {QStringLiteral("SERVICE"), QStringLiteral("BAR")};
    return d;
}

// The token can be plain text such as "tok-1"; tests that depend on an expiry date use jwt()
// instead.
AuthStateAuthenticatedUser personal(const QString& token, UserModel u = channelUser()) {
    return AuthStateAuthenticatedUser{std::move(u), token, QStringLiteral("refresh"), {}};
}

class WsConnectionManagerTest : public ::testing::Test {
  protected:
    // Copies `hooks` into the container, so a test must fill them in before calling this; later
    // changes to the member are not seen. The clock and the tokens are shared instead, and can
    // still be changed or read afterwards.
    void build() {
        ApiConfig config;
        config.baseUrl = backend.baseUrl();
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            apiConfigProvider.overrideWithValue(config),
            clockProvider.overrideWithValue(clock),
            authNotifierProvider.overrideWith([] { return std::make_shared<WsManagerAuthNotifier>(); }),
            authTokenProviderProvider.overrideWithValue(std::shared_ptr<AuthTokenProvider>(tokens)),
            wsAppHooksProvider.overrideWithValue(std::make_shared<const WsAppHooks>(hooks)),
        });
        manager = container->read(wsConnectionManagerProvider);
        client = container->read(wsClientProvider);
        // Closes the loop of a forced logout: the token provider calls this, the auth state
        // becomes unauthenticated, and the manager reacts as it would to any sign-out.
        tokens->onLogout = [this] { setAuth(AuthStateUnauthenticated{}); };
    }
    // Releases the fixture's manager and client before the container they were read from.
    // Resetting an empty pointer does nothing, so it can also be called by hand before the first
    // build() or between two builds.
    void TearDown() override {
        manager.reset();
        client.reset();
        container.reset();
    }

    void setAuth(AuthState state) {
        // The cast holds because build() overrides this provider with WsManagerAuthNotifier;
        // build() must have run first.
        static_cast<WsManagerAuthNotifier&>(container->notifier(authNotifierProvider)).set(std::move(state));
    }
    // Waits for the next socket and acknowledges it.
    StandInWebSocket* acknowledgeNext(int total) {
        // `total` is the number of sockets opened since the test began, not the number open now:
        // after one socket was closed and replaced, the value to pass is 2.
        EXPECT_TRUE(backend.waitForWebSockets(total));
        StandInWebSocket* socket = backend.lastWebSocket();
        // The test plays the server's part here. Opening the socket is a separate step, and some
        // tests leave out this frame on purpose to observe the state before it.
        socket->send(QJsonObject{{"event", "ws_connected"}});
        EXPECT_TRUE(waitUntil([&] { return client->isConnected(); }));
        return socket;
    }
    QStringList toasts() {
        QStringList shown;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            shown << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
        }
        return shown;
    }
    WsConnectionStatus status() { return container->read(wsConnectionStateProvider); }

    // Lives as long as the fixture, so its list of sockets carries on growing when a test builds a
    // new container.
    StandInBackend backend;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<TestTokens> tokens = std::make_shared<TestTokens>();
    WsAppHooks hooks;
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<WsConnectionManager> manager;
    std::shared_ptr<WsClient> client;
};

TEST_F(WsConnectionManagerTest, SocketFollowsTheSessionFromTerminalToOperatorToSignOut) {
    build();
    test::runEventsFor(50ms);
    EXPECT_TRUE(backend.webSockets().isEmpty());  // the state at creation is left to the first change

    // Dated from the fake clock, not the system one, so the token is valid for as long as the test
    // leaves the clock alone.
    const QString deviceToken = jwt(clock->now().addDays(1));
    setAuth(AuthStateAuthenticatedDevicePending{terminal(), deviceToken, std::nullopt});
    StandInWebSocket* pending = acknowledgeNext(1);
    EXPECT_EQ(pending->queryItem(QStringLiteral("token")), deviceToken);
    EXPECT_EQ(pending->queryItem(QStringLiteral("device_id")), QStringLiteral("dev-1"));
    EXPECT_EQ(status(), WsConnectionStatus::connected);

    AuthStateAuthenticatedDeviceOperator op;
    op.user = channelUser();
    op.device = terminal();
    op.accessToken = QStringLiteral("op-token");
    op.deviceAccessToken = deviceToken;
    setAuth(op);
    StandInWebSocket* operatorSocket = acknowledgeNext(2);
    // Moving from the waiting terminal to an operator replaces the socket: the new one is up and
    // the old one must be closed, not left beside it.
    EXPECT_TRUE(pending->waitForClosed());
    // The token is now the operator's own and no longer the terminal's, while the device id stays
    // the same.
    EXPECT_EQ(operatorSocket->queryItem(QStringLiteral("token")), QStringLiteral("op-token"));
    EXPECT_EQ(operatorSocket->queryItem(QStringLiteral("device_id")), QStringLiteral("dev-1"));

    // A change of profile that keeps the token and the terminal opens nothing.
    op.user.allowedChannels = {QStringLiteral("BAR")};
    setAuth(op);
    // Nothing can be awaited when the expected result is that nothing happens, so the loop runs
    // for a fixed time before the count is checked.
    test::runEventsFor(100ms);
    EXPECT_EQ(backend.webSockets().size(), 2);
    EXPECT_TRUE(client->isConnected());

    setAuth(AuthStateUnauthenticated{});
    EXPECT_TRUE(operatorSocket->waitForClosed());
    EXPECT_EQ(status(), WsConnectionStatus::disconnected);
    // Makes any reconnect timer left within the next minute fire; it would show up as a third
    // socket.
    clock->advance(60s);
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.webSockets().size(), 2);
}

TEST_F(WsConnectionManagerTest, ResumeReconnectsWhenNeededAndRefreshesThePagesOfTheSession) {
    build();
    QStringList refreshed;
    auto pages = container->read(pageRefreshRegistryProvider);
    // The callback keeps its own copy of `key` because it runs long after this helper has
    // returned, and writes to the shared list by reference.
    const auto page = [&](const QString& key, ChannelSet channels) {
        return PageRefreshRegistration(pages, key, std::move(channels), [&refreshed, key]() -> QCoro::Task<> {
            refreshed << key;
            co_return;
        });
    };
    const PageRefreshRegistration service = page(QStringLiteral("mainService"), {QStringLiteral("SERVICE")});
    const PageRefreshRegistration kitchen =
        page(QStringLiteral("mainPreparation"), {QStringLiteral("BAR"), QStringLiteral("CUISINE")});
    const PageRefreshRegistration booking =
        page(QStringLiteral("reservationsDashboard"), {QStringLiteral("RESERVATION")});

    setAuth(personal(QStringLiteral("tok-1")));
    acknowledgeNext(1);
    // Becoming connected refreshes them once.
    EXPECT_TRUE(waitUntil([&] { return !refreshed.isEmpty(); }));
    // The session has only SERVICE. The kitchen page (BAR, CUISINE) and the booking page
    // (RESERVATION) share no channel with it, so they stay out of the list.
    EXPECT_EQ(refreshed, QStringList{QStringLiteral("mainService")});
    // Emptied before each step, so that the next comparison shows the refreshes of that step
    // alone.
    refreshed.clear();

    // Connected: no new socket, the pages are refreshed.
    test::runTask(manager->resume());
    // runTask() has waited for resume() to finish, so the refresh is checked at once: it is part
    // of the task, not something started behind it.
    EXPECT_EQ(refreshed, QStringList{QStringLiteral("mainService")});
    EXPECT_EQ(backend.webSockets().size(), 1);

    // Pause closes the socket and nothing reopens it; resume does.
    manager->pause();
    EXPECT_TRUE(backend.webSockets().first()->waitForClosed());
    // A pause must not look like a dropped connection: a minute passes on the clock and no
    // reconnect may come from it.
    clock->advance(60s);
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.webSockets().size(), 1);
    refreshed.clear();
    test::runTask(manager->resume());
    ASSERT_TRUE(backend.waitForWebSockets(2));
    EXPECT_EQ(backend.lastWebSocket()->queryItem(QStringLiteral("token")), QStringLiteral("tok-1"));
    // The second socket has not been acknowledged yet, so this refresh comes from resume() itself
    // and not from becoming connected.
    EXPECT_EQ(refreshed, QStringList{QStringLiteral("mainService")});

    // Signed out: no socket, no page channel, nothing refreshed.
    setAuth(AuthStateUnauthenticated{});
    refreshed.clear();
    test::runTask(manager->resume());
    test::runEventsFor(50ms);
    EXPECT_TRUE(refreshed.isEmpty());
    EXPECT_EQ(backend.webSockets().size(), 2);
}

TEST_F(WsConnectionManagerTest, ADroppedSocketReconnectedRefreshesThePagesOfTheSession) {
    build();
    int kitchenRefreshes = 0;
    int serviceRefreshes = 0;
    auto pages = container->read(pageRefreshRegistryProvider);
    const PageRefreshRegistration kitchen(pages, QStringLiteral("mainPreparation"),
                                          {QStringLiteral("BAR"), QStringLiteral("CUISINE")},
                                          [&]() -> QCoro::Task<> {
                                              ++kitchenRefreshes;
                                              co_return;
                                          });
    const PageRefreshRegistration service(pages, QStringLiteral("mainService"), {QStringLiteral("SERVICE")},
                                          [&]() -> QCoro::Task<> {
                                              ++serviceRefreshes;
                                              co_return;
                                          });
    setAuth(personal(QStringLiteral("tok-1")));
    StandInWebSocket* first = acknowledgeNext(1);
    // Waits for the refresh of the first connection, so that the count of 2 further down can only
    // come from the reconnection.
    EXPECT_TRUE(waitUntil([&] { return serviceRefreshes == 1; }));

    // The connection drops: nothing is refreshed until the socket is back.
    first->abort();
    EXPECT_TRUE(waitUntil([&] { return status() != WsConnectionStatus::connected; }));
    test::runEventsFor(50ms);
    EXPECT_EQ(serviceRefreshes, 1);
    // The reconnect waits on the fake clock. Advancing by a minute covers its delay, so the test
    // needs that delay to stay within 60 seconds.
    clock->advance(60s);
    acknowledgeNext(2);
    EXPECT_TRUE(waitUntil([&] { return serviceRefreshes == 2; }));
    EXPECT_EQ(kitchenRefreshes, 0);  // not a channel of this session
}

TEST_F(WsConnectionManagerTest, TheApplicationLifecyclePausesAndResumesTheSocket) {
    build();
    setAuth(personal(QStringLiteral("tok-1")));
    StandInWebSocket* first = acknowledgeNext(1);
    AppLifecycleNotifier& lifecycle = container->notifier(appLifecycleProvider);

    // Losing the focus for a moment is not leaving the foreground.
    lifecycle.applyQtState(QtAppState::inactive);
    // Even with five seconds spent inactive, the same socket must survive.
    clock->advance(5s);
    lifecycle.applyQtState(QtAppState::active);
    test::runEventsFor(50ms);
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(backend.webSockets().size(), 1);

    // Suspended: closed, and nothing reopens it until the return to the foreground.
    lifecycle.applyQtState(QtAppState::suspended);
    EXPECT_TRUE(first->waitForClosed());
    // Suspension has to cancel reconnecting as well as close the socket, otherwise this minute
    // would open a second one.
    clock->advance(60s);
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.webSockets().size(), 1);
    lifecycle.applyQtState(QtAppState::active);
    ASSERT_TRUE(backend.waitForWebSockets(2));
    EXPECT_EQ(backend.lastWebSocket()->queryItem(QStringLiteral("token")), QStringLiteral("tok-1"));

    // Quitting closes it.
    acknowledgeNext(2);
    // The second socket was acknowledged first, so quitting is tested on an established
    // connection.
    lifecycle.applyQuit();
    EXPECT_TRUE(backend.lastWebSocket()->waitForClosed());
}

TEST_F(WsConnectionManagerTest, RevokedSessionEndsBeforeTheNextFrameIsHandled) {
    build();
    setAuth(personal(QStringLiteral("tok-1")));
    StandInWebSocket* socket = acknowledgeNext(1);
    // Installed after the connection is up; forceLogout() reads the gate when it is called, so
    // only the revocation below is held.
    tokens->logoutGate = std::make_shared<OneShot<bool>>();
    QStringList seen;
    container->read(wsDispatcherProvider)
        ->registerHandler(QStringLiteral("after"), makeWsHandler([&](const Json&) -> QCoro::Task<> {
                              // Records the logout count at the moment the frame is handled, which
                              // makes the order visible in the text itself.
                              seen << QStringLiteral("after, logouts=%1").arg(tokens->logouts);
                              co_return;
                          }));
    socket->send(QJsonObject{{"event", "session_revoked"}});
    // Sent right behind the revocation, without waiting, so both frames are queued while the
    // logout is still in progress.
    socket->send(QJsonObject{{"event", "after"}});
    ASSERT_TRUE(waitUntil([&] { return tokens->logouts == 1; }));
    test::runEventsFor(50ms);
    EXPECT_TRUE(seen.isEmpty());  // held behind the logout
    tokens->logoutGate->resolve(true);
    ASSERT_TRUE(waitUntil([&] { return !seen.isEmpty(); }));
    // The frame is delayed, not dropped: it is handled once, after the logout has finished.
    EXPECT_EQ(seen, QStringList{QStringLiteral("after, logouts=1")});
    EXPECT_TRUE(socket->waitForClosed());
    EXPECT_EQ(status(), WsConnectionStatus::disconnected);
}

// The reconciliation of an establishment change, by what it answers and where the channelUser is.
TEST_F(WsConnectionManagerTest, TenantChangedTable) {
    // One row gives the hook's answer and the current page, then the toasts (as "title |
    // description") and navigations expected from them.
    struct Case {
        const char* name;
        std::optional<QString> answer;  // none: nothing to do
        bool fails;
        QString path;
        QStringList toasts;
        QStringList navigations;
    };
    // The name at the end is the hook's answer, so the rows answering "Bistro 2" share this text.
    const QString info = QStringLiteral(
        "Établissement | Établissement changé depuis un autre appareil : vous êtes maintenant sur Bistro 2.");
    const QString warning = QStringLiteral(
        "Établissement modifié | L'établissement actif a changé depuis un autre appareil. Rechargez "
        "l'application avant de continuer.");
    // Navigation needs both an answer and a staff page other than the dashboard: "/staff/pos" and
    // "/staff" lead to "/staff/dashboard", whereas "/staff/dashboard" and "/admin" only get the
    // toast. A failure warns and leaves the user in place.
    const QList<Case> cases = {
        {"nothing to do", std::nullopt, false, QStringLiteral("/staff/pos"), {}, {}},
        {"from a staff page",
         QStringLiteral("Bistro 2"),
         false,
         QStringLiteral("/staff/pos"),
         {info},
         {QStringLiteral("/staff/dashboard")}},
        {"from the staff root",
         QStringLiteral("Bistro 2"),
         false,
         QStringLiteral("/staff"),
         {info},
         {QStringLiteral("/staff/dashboard")}},
        {"on the dashboard",
         QStringLiteral("Bistro 2"),
         false,
         QStringLiteral("/staff/dashboard"),
         {info},
         {}},
        {"outside the staff pages", QStringLiteral("Bistro 2"), false, QStringLiteral("/admin"), {info}, {}},
        {"failure", std::nullopt, true, QStringLiteral("/staff/pos"), {warning}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList navigations;
        hooks = WsAppHooks{};
        hooks.reconcileRemoteEstablishment = [c]() -> QCoro::Task<std::optional<QString>> {
            // The co_return below makes this lambda a coroutine, so the exception is kept in the
            // task and reaches whoever awaits it, not the code that merely calls the hook.
            if (c.fails) {
                throw std::runtime_error("switch failed");
            }
            co_return c.answer;
        };
        hooks.currentPath = [c] { return c.path; };
        hooks.go = [&navigations](const QString& location) { navigations << location; };
        // Drops the previous row's container, and its toasts with it, so each row starts with an
        // empty list. The hooks are set before build() because it copies them.
        TearDown();
        build();
        printing_test::LogCapture log("tavik.ws");
        setAuth(personal(QStringLiteral("tok-1")));
        // The backend outlives the rows, so the expected total grows: the first row waits for
        // socket 1, the third for socket 3.
        StandInWebSocket* socket = acknowledgeNext(backend.webSockets().size() + 1);
        socket->send(QJsonObject{{"event", "tenant_changed"}});
        // A fixed wait, since the first row expects no toast and no navigation that could be
        // awaited.
        test::runEventsFor(100ms);
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(navigations, c.navigations);
        EXPECT_EQ(log.contains(QStringLiteral("wsConnectionManager: reconciliation tenant_changed echouee")),
                  c.fails);
    }
}

TEST_F(WsConnectionManagerTest, TenantChangedDoesNotHoldBackTheNextFrames) {
    // Left unresolved at first, which keeps the reconciliation pending while the next frame
    // arrives.
    OneShot<std::optional<QString>> answer;
    hooks.reconcileRemoteEstablishment = [&answer]() -> QCoro::Task<std::optional<QString>> {
        co_return co_await answer;
    };
    // On the dashboard no navigation follows the answer, so the `go` hook can stay unset.
    hooks.currentPath = [] { return QStringLiteral("/staff/dashboard"); };
    build();
    int after = 0;
    container->read(wsDispatcherProvider)
        ->registerHandler(QStringLiteral("after"), makeWsHandler([&](const Json&) -> QCoro::Task<> {
                              ++after;
                              co_return;
                          }));
    setAuth(personal(QStringLiteral("tok-1")));
    StandInWebSocket* socket = acknowledgeNext(1);
    socket->send(QJsonObject{{"event", "tenant_changed"}});
    socket->send(QJsonObject{{"event", "after"}});
    // Unlike a revocation, which holds the queue until the logout ends, this event is reconciled
    // alongside the frames that follow. The missing toast below confirms that the answer is still
    // pending.
    ASSERT_TRUE(waitUntil([&] { return after == 1; }));
    EXPECT_TRUE(toasts().isEmpty());
    answer.resolve(QStringLiteral("Bistro 2"));
    EXPECT_TRUE(waitUntil([&] { return toasts().size() == 1; }));
}

// A waiting terminal has no access token to renew: a policy close renews its own token and the
// socket comes back (the customer display stays online), or the terminal signs out when its
// token has expired.
TEST_F(WsConnectionManagerTest, PolicyCloseOnAWaitingTerminalRenewsItsTokenOrSignsItOut) {
    const QString oldToken = jwt(clock->now().addSecs(3600));
    const QString newToken = jwt(clock->now().addDays(1));
    int renewals = 0;
    int quits = 0;
    hooks.renewDeviceToken = [&]() -> QCoro::Task<bool> {
        ++renewals;
        // The new token enters the auth state before the hook returns true, so the session change
        // and the successful renewal both reach the manager; together they must yield one socket.
        setAuth(AuthStateAuthenticatedDevicePending{terminal(), newToken, std::nullopt});
        co_return true;
    };
    hooks.quitDevice = [&]() -> QCoro::Task<> {
        ++quits;
        setAuth(AuthStateUnauthenticated{});
        co_return;
    };
    build();
    setAuth(AuthStateAuthenticatedDevicePending{terminal(), oldToken, std::nullopt});
    // 1008 is the WebSocket close code for a policy violation. The terminal's token still has an
    // hour to run at this point, so it is renewed.
    acknowledgeNext(1)->close(1008);
    StandInWebSocket* renewed = acknowledgeNext(2);
    EXPECT_EQ(renewals, 1);
    EXPECT_EQ(tokens->logouts, 0);
    EXPECT_EQ(renewed->queryItem(QStringLiteral("token")), newToken);
    EXPECT_EQ(status(), WsConnectionStatus::connected);
    EXPECT_FALSE(client->isReconnectScheduled());  // no stale reconnect behind the new socket
    EXPECT_EQ(clock->nextTimeout(), std::optional<std::chrono::milliseconds>(20s));  // the ping only

    // The terminal's token expires: the next policy close signs the terminal out.
    clock->setNow(clock->now().addDays(2));
    renewed->close(1008);
    ASSERT_TRUE(waitUntil([&] { return quits == 1; }));
    // Still 1: with an expired token the terminal is signed out without another renewal attempt.
    EXPECT_EQ(renewals, 1);
    EXPECT_TRUE(waitUntil([&] { return status() == WsConnectionStatus::disconnected; }));
    clock->advance(60s);
    test::runEventsFor(50ms);
    EXPECT_EQ(backend.webSockets().size(), 2);
}

TEST_F(WsConnectionManagerTest, PolicyCloseOnAPersonalSessionWhoseRenewalFailsSignsOut) {
    build();
    setAuth(personal(QStringLiteral("tok-1")));
    acknowledgeNext(1)->close(1008);
    ASSERT_TRUE(waitUntil([&] { return tokens->logouts == 1; }));
    // `refreshAnswer` is false, so a single refused renewal is enough to end in the forced logout;
    // it is not retried.
    EXPECT_EQ(tokens->refreshes, 1);
    EXPECT_TRUE(waitUntil([&] { return status() == WsConnectionStatus::disconnected; }));
    EXPECT_FALSE(client->isReconnectScheduled());
    // Neither a ping nor a reconnect may stay armed after the sign-out.
    EXPECT_EQ(clock->activeTimerCount(), 0);
}

}  // namespace
}  // namespace tavik
