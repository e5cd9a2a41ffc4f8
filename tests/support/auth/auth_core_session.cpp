/*
 * Wires the authentication providers to a scripted back-end, a fake clock and in-memory stores,
 * and scripts the server's login answers. The constructor installs shared objects that the session
 * also keeps, so a test can move the clock or inspect a store while the notifier uses the same
 * one. Tokens and operator sessions take their times from that clock. A test scripts the routes
 * first, then calls the notifier and reads the resulting state or the hook counters.
 */
#include "support/auth/auth_core_session.h"

#include "core/api/api_providers.h"
#include "core/auth/auth_providers.h"
#include "core/auth/session_hook_providers.h"
#include "core/offline/offline_providers.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/storage/secure_store_provider.h"
#include "platform/time/clock_provider.h"
#include "support/auth/token_test_support.h"

#include <QJsonArray>

namespace tavik::test {

// The base class wants a source for a URL; build() below is overridden and does not ask for one.
ScriptedOffline::ScriptedOffline() : OfflineStatusController([](Ref&) { return QUrl(); }) {}

// Starts as online; only set() changes the flag from here.
bool ScriptedOffline::build(Ref&) {
    return false;
}

void ScriptedOffline::set(bool offline) {
    // Goes through setState, so a change made by a test takes the notifier's normal route to
    // whatever watches it.
    setState(offline);
}

QJsonObject staffUserJson(const QString& id, const QString& role, const QString& resto) {
    return QJsonObject{{"id", id},
                       {"first_name", "Léa"},
                       {"last_name", "Roux"},
                       {"role", role},
                       {"is_active", true},
                       {"id_resto", resto},
                       {"email", QString(id + "@example.org")}};
}

QJsonObject terminalJson(const QString& id, bool hasCaisse) {
    return QJsonObject{{"id", id},
                       {"id_resto", "resto-1"},
                       {"code", "CAISSE1"},
                       {"name", "Caisse"},
                       {"is_active", true},
                       {"requires_user_pin", true},
                       {"allowed_channels", QJsonArray{"SERVICE"}},
                       {"has_caisse", hasCaisse}};
}

QJsonObject operatorSessionJson(const QString& userId, const QDateTime& lastActivity,
                                const QDateTime& expires, const QString& deviceId) {
    // The session id follows the user, "u2" giving "sess-u2", and the start is taken to be the
    // last activity, so the record describes a session with no earlier history.
    return QJsonObject{{"id", QString("sess-" + userId)},
                       {"device_id", deviceId},
                       {"user_id", userId},
                       {"id_resto", "resto-1"},
                       {"started_at", lastActivity.toString(Qt::ISODateWithMs)},
                       {"last_activity_at", lastActivity.toString(Qt::ISODateWithMs)},
                       {"expires_at", expires.toString(Qt::ISODateWithMs)}};
}

AuthCoreSession::AuthCoreSession() {
    ApiConfig config;
    config.baseUrl = backend.baseUrl();
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        apiConfigProvider.overrideWithValue(config),
        clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)),
        secureStoreProvider.overrideWithValue(std::static_pointer_cast<SecureStore>(store)),
        preferenceStoreProvider.overrideWithValue(std::static_pointer_cast<PreferenceStore>(preferences)),
        offlineStatusProvider.overrideWith([] { return std::make_shared<ScriptedOffline>(); }),
        wsDisconnectHookProvider.overrideWith([this](Ref&) -> WsDisconnectHook {
            // Closing the socket is only counted, and the coroutine finishes at once. The hooks
            // capture this, so the session must stay at its address for as long as the container
            // can call them.
            return [this]() -> QCoro::Task<> {
                ++socketClosures;
                co_return;
            };
        }),
        deviceSessionExpiredHookProvider.overrideWith(
            [this](Ref&) -> DeviceSessionExpiredHook { return [this] { ++expiredNotices; }; }),
    });
}

// Members are destroyed in reverse order of declaration: the container, declared last, goes before
// the counters, stores and back-end that its overrides refer to.
AuthCoreSession::~AuthCoreSession() = default;

AuthNotifier& AuthCoreSession::auth() {
    return container->notifier(authNotifierProvider);
}

// Returns a copy, so a state kept by a test does not follow later changes.
AuthState AuthCoreSession::state() {
    return container->read(authNotifierProvider);
}

ScriptedOffline& AuthCoreSession::offline() {
    // Valid because the constructor overrides this provider with a ScriptedOffline.
    return static_cast<ScriptedOffline&>(container->notifier(offlineStatusProvider));
}

QString AuthCoreSession::token(std::chrono::seconds lifetime, const QString& subject) const {
    // The clock is read once, so issue and expiry are exactly lifetime apart: issued at 10:00:00
    // with 900 s, the token expires at 10:15:00. A negative lifetime gives one that has already
    // expired.
    const QDateTime now = clock->now();
    return jwt(now, now.addSecs(lifetime.count()), subject);
}

// Scripts both steps of a staff login, the token pair and then the profile. The profile is always
// "u1", whatever subject the access token was made with.
void AuthCoreSession::scriptUserLogin(const QString& access, const QString& refresh, const QString& role) {
    backend.on("POST", "/auth/login",
               StandInResponse::json(QJsonObject{{"access_token", access}, {"refresh_token", refresh}}));
    backend.on("GET", "/users/me", StandInResponse::json(staffUserJson("u1", role)));
}

// The terminal is "dev-1", the default device of operatorSessionJson(), so a PIN login scripted
// afterwards belongs to the same terminal.
void AuthCoreSession::scriptDeviceLogin(const QString& deviceToken, bool hasCaisse) {
    backend.on("POST", "/auth/device/login",
               StandInResponse::json(QJsonObject{{"access_token", deviceToken},
                                                 {"token_type", "bearer"},
                                                 {"device", terminalJson("dev-1", hasCaisse)}}));
}

void AuthCoreSession::scriptPinLogin(const QString& operatorToken, const QString& userId,
                                     std::chrono::seconds idle) {
    // The times are fixed when the answer is scripted, not when the request arrives. With an idle
    // time of 600 s the session expires ten minutes after this instant, even if the clock is
    // advanced before the PIN is entered.
    const QDateTime now = clock->now();
    backend.on("POST", "/auth/device/pin-login",
               StandInResponse::json(
                   QJsonObject{{"access_token", operatorToken},
                               {"token_type", "bearer"},
                               {"user", staffUserJson(userId, "SERVEUR")},
                               {"session", operatorSessionJson(userId, now, now.addSecs(idle.count()))}}));
}

}  // namespace tavik::test
