// The whole application with its real session over the stand-in back-end: the PIN sheet signs an
// operator in through the authentication notifier, the socket's refusal of an expired terminal
// token signs the terminal out, the socket's hooks are filled and read the router, and pointer
// activity keeps the operator's session alive.

#include "app/application_overrides.h"
#include "app/tavik_app.h"
#include "core/api/api_providers.h"
#include "core/auth/auth_providers.h"
#include "core/auth/session_liveness_controller.h"
#include "core/permissions/current_permissions.h"
#include "core/ws/ws_providers.h"
#include "features/update/state/update_controller.h"
#include "platform/routing/router.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/in_memory_secure_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/storage/secure_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "router/app_router.h"
#include "router/session_fixtures.h"
#include "support/async_test.h"
#include "support/auth/auth_core_session.h"
#include "support/auth/token_test_support.h"
#include "support/stand_in_backend.h"
#include "support/stand_in_web_socket.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::StandInResponse;

// Stands in for the notifier that works out the permissions: its coroutine finishes without
// awaiting anything, so every permission is granted with no request to the back-end.
class AllPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override { co_return router_test::allPermissions(); }
};

// The terminal as the device login answers it. Its id and id_resto reappear in the session of the
// PIN login (dev-1, resto-1), so the two answers describe the same terminal.
QJsonObject deviceJson() {
    return QJsonObject{{"id", "dev-1"},       {"id_resto", "resto-1"},
                       {"code", "TERMINAL1"}, {"name", "Caisse 1"},
                       {"is_active", true},   {"requires_user_pin", true},
                       {"has_caisse", false}, {"allowed_channels", QJsonArray{"SERVICE"}}};
}

// Runs the real application and its providers against a local back-end, with empty in-memory
// stores and a clock that the test moves by hand. Each test begins signed out on /auth.
class AppWiring : public ::testing::Test {
  protected:
    void SetUp() override {
        ApiConfig config;
        config.baseUrl = backend.baseUrl();
        // An hour for each phase keeps timeouts out of the tests, including the one whose answer
        // is held back on purpose.
        config.connectTimeout = config.sendTimeout = config.receiveTimeout = 1h;
        std::vector<Override> overrides = applicationOverrides(u"/_bootstrap"_s);
        overrides.push_back(apiConfigProvider.overrideWithValue(config));
        // The cast gives the provider its interface type, while the fixture keeps the same object:
        // clock->advance() therefore moves the application's time.
        overrides.push_back(clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)));
        // New stores for each test, so no session or preference is carried over from the test
        // before.
        overrides.push_back(secureStoreProvider.overrideWithValue(
            std::shared_ptr<SecureStore>(std::make_shared<InMemorySecureStore>())));
        overrides.push_back(preferenceStoreProvider.overrideWithValue(
            std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())));
        // The fetch function returns without using the network, so an update check depends on no
        // outside server.
        overrides.push_back(update::updateServiceProvider.overrideWith([](Ref&) {
            return std::make_shared<UpdateService>([](QUrl) -> QCoro::Task<QString> { co_return QString(); },
                                                   QUrl(u"https://downloads.example/version.json"_s),
                                                   u"1.0.0"_s);
        }));
        overrides.push_back(
            currentPermissionsProvider.overrideWith([] { return std::make_shared<AllPermissions>(); }));
        // The container must exist before the application, which is built on its scope.
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        app = std::make_unique<TavikApp>(container->scope());
        app->show();
        // Key input and focus need an active window, which show() alone does not guarantee.
        QApplication::setActiveWindow(app.get());
        // If this fails, the test's body is skipped but TearDown() still runs.
        ASSERT_TRUE(reach(u"/auth"_s));
        backend.on("GET", "/livez", StandInResponse::json(QJsonObject{{"status", "ok"}}));
    }
    // The application goes before the container whose scope it uses. Resetting an empty pointer
    // does nothing, so a test may already have released both itself.
    void TearDown() override {
        app.reset();
        container.reset();
    }

    QString location() const { return app->appRouter().router().location(); }
    // Navigation follows state changes through the event loop, so a path is waited for and not
    // read once.
    [[nodiscard]] bool reach(const QString& path) {
        return test::waitUntil([&] { return location() == path; });
    }
    AuthNotifier& auth() { return container->notifier(authNotifierProvider); }
    AuthState state() { return container->read(authNotifierProvider); }
    // Looked up anew at each call, and null until the sheet is shown.
    QWidget* sheet() { return test::findByName<QWidget>(app.get(), u"pinUserLoginSheet"_s); }

    // Signs the terminal in with a token that lives `lifetime`; the PIN page then shows its sheet.
    QString signInTerminal(std::chrono::seconds lifetime) {
        // Issue and expiry times come from the fake clock: with a lifetime of 10s, advancing 11s
        // leaves the token expired by one second.
        const QString token = test::jwt(clock->now(), clock->now().addSecs(lifetime.count()), u"dev"_s);
        backend.on("POST", "/auth/device/login",
                   StandInResponse::json(QJsonObject{
                       {"access_token", token}, {"token_type", "bearer"}, {"device", deviceJson()}}));
        test::runTask(auth().loginDevice(u"TERMINAL1"_s, u"secret"_s));
        return token;
    }

    // Declared first and so destroyed last: the server outlives the container and the application
    // that talk to it.
    test::StandInBackend backend;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<TavikApp> app;
};

TEST_F(AppWiring, ThePinSheetSignsTheOperatorInThroughTheSessionAndPointerActivityCounts) {
    const QString deviceToken = signInTerminal(24h);
    ASSERT_TRUE(reach(u"/_pin"_s));
    ASSERT_TRUE(test::waitUntil([&] { return sheet() != nullptr; }));
    // Finding the sheet proves only that it exists; events run a little longer before keys are
    // sent to it.
    test::runEventsFor(350ms);
    const QDateTime now = clock->now();
    // Registered before the digits are typed, because the last one may send the request. The
    // operator's token lasts 3600s, the session 900s, both counted from the fake clock.
    backend.on("POST", "/auth/device/pin-login",
               StandInResponse::json(QJsonObject{
                   {"access_token", test::jwt(now, now.addSecs(3600), u"u2"_s)},
                   {"token_type", "bearer"},
                   {"user", QJsonObject{{"id", "u2"},
                                        {"first_name", "Léa"},
                                        {"last_name", "Roux"},
                                        {"role", "SERVEUR"},
                                        {"is_active", true},
                                        {"id_resto", "resto-1"},
                                        {"email", "lea@example.org"}}},
                   {"session", QJsonObject{{"id", "s1"},
                                           {"device_id", "dev-1"},
                                           {"user_id", "u2"},
                                           {"id_resto", "resto-1"},
                                           {"started_at", now.toString(Qt::ISODateWithMs)},
                                           {"last_activity_at", now.toString(Qt::ISODateWithMs)},
                                           {"expires_at", now.addSecs(900).toString(Qt::ISODateWithMs)}}}}));
    // No confirming key or click follows: the sheet has to submit the six digits by itself.
    QTest::keyClicks(sheet(), u"123456"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(state()); }));
    const auto pin = backend.lastRequest("POST", "/auth/device/pin-login");
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->jsonObject(), (QJsonObject{{"pin_code", "123456"}}));
    // The operator has no token yet, so the PIN request must carry the terminal's.
    EXPECT_EQ(pin->header("Authorization"), ("Bearer " + deviceToken).toUtf8());
    ASSERT_TRUE(test::waitUntil([&] { return location() != u"/_pin"; }));

    // A press anywhere in the window is the operator's activity.
    const auto liveness = container->read(sessionLivenessControllerProvider);
    ASSERT_TRUE(liveness->isWatching());
    // Separates the sign-in from the click: activity recorded at T differs from the present T+10s,
    // and only the click may bring it up to T+10s.
    clock->advance(10s);
    EXPECT_NE(liveness->lastLocalActivityAt(), std::optional<QDateTime>(clock->now()));
    QWidget* page = app->currentPage();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(liveness->lastLocalActivityAt(), std::optional<QDateTime>(clock->now()));
}

TEST_F(AppWiring, TheSocketRefusingAnExpiredTerminalTokenSignsTheTerminalOut) {
    signInTerminal(10s);
    ASSERT_TRUE(reach(u"/_pin"_s));
    ASSERT_TRUE(backend.waitForWebSockets(1));
    test::StandInWebSocket* socket = backend.lastWebSocket();
    socket->send(QJsonObject{{"event", "ws_connected"}});
    test::runEventsFor(50ms);
    // The token must have expired before the socket closes, since the client judges the refusal by
    // the time it sees then.
    clock->advance(11s);
    socket->close(1008);
    ASSERT_TRUE(test::waitUntil([&] { return std::holds_alternative<AuthStateUnauthenticated>(state()); }));
    EXPECT_TRUE(reach(u"/auth"_s));
}

TEST_F(AppWiring, QuittingWhileTheSocketsRenewalIsOnTheWireTouchesNothingGone) {
    const QDateTime now = clock->now();
    backend.on("POST", "/auth/login",
               StandInResponse::json(QJsonObject{{"access_token", test::jwt(now, now.addSecs(3600), u"u1"_s)},
                                                 {"refresh_token", "r1"}}));
    // Needed before the login, which also loads the user's profile. This is a user with a refresh
    // token, not a terminal.
    backend.on("GET", "/users/me", StandInResponse::json(test::staffUserJson(u"u1"_s, u"MANAGER"_s)));
    test::runTask(auth().loginUser(u"camille@example.org"_s, u"secret"_s));
    ASSERT_TRUE(std::holds_alternative<AuthStateAuthenticatedUser>(state()));
    ASSERT_TRUE(backend.waitForWebSockets(1));
    // The server refuses the socket's token, the client asks for a new one, and the application
    // quits before the refusal of the refresh comes back: the renewal then signs nobody out of a
    // container that is gone.
    StandInResponse refused = StandInResponse::json(QJsonObject{}, 401);
    // Opens a window in which the request has arrived but its answer has not; the application is
    // destroyed inside it.
    refused.delay = 200ms;
    backend.on("POST", "/auth/refresh-token", refused);
    backend.lastWebSocket()->close(1008);
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.lastRequest("POST", "/auth/refresh-token") != nullptr; }));
    app.reset();
    container.reset();
    // Outlasts the 200ms delay, so the late answer has time to arrive with nothing left to receive
    // it. The test passes by reaching its end without a crash.
    test::runEventsFor(500ms);
}

TEST_F(AppWiring, TheSocketsHooksAreFilledAndReadTheRouter) {
    const std::shared_ptr<const WsAppHooks> hooks = container->read(wsAppHooksProvider);
    // Stops the test before an unset hook could be called below.
    ASSERT_TRUE(hooks->currentPath && hooks->go && hooks->quitDevice && hooks->renewDeviceToken &&
                hooks->reconcileRemoteEstablishment);
    // SetUp() started from /_bootstrap and waited for /auth, so this answer shows that the hook
    // reads the router's present location.
    EXPECT_EQ(hooks->currentPath(), u"/auth"_s);
}

}  // namespace
}  // namespace tavik
