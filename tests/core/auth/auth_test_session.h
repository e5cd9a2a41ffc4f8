/*
 * Builds an authentication container whose network, clock, storage, connectivity and hooks are
 * replaced by objects a test can script or inspect. The JSON helpers make the bodies that the
 * script methods install as back-end replies. A test first scripts the replies, then logs in
 * through the notifier, moves the shared fake clock and reads the state, the store or the hook
 * counters. Token and session expiries are taken from that same clock, so they age only as the
 * test advances it.
 */
#pragma once

// The authentication core as the application builds it, over the stand-in back-end, a fake clock
// and a recording secure store, with the socket and toast hooks counted.

#include "core/api/api_providers.h"
#include "core/auth/auth_providers.h"
#include "core/auth/recording_secure_store.h"
#include "core/auth/token_test_support.h"
#include "core/offline/offline_providers.h"
#include "platform/state/provider_container.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace tavik::test {

// The connectivity flag, set by hand.
class ScriptedOffline : public OfflineStatusController {
  public:
    ScriptedOffline() : OfflineStatusController([](Ref&) { return QUrl(); }) {}
    // A new container starts online, and stays so until a test calls set(true).
    bool build(Ref&) override { return false; }
    void set(bool offline) { setState(offline); }
};

inline QJsonObject userJson(const QString& id, const QString& role, const QString& resto = "resto-1") {
    return QJsonObject{{"id", id},
                       {"first_name", "Léa"},
                       {"last_name", "Roux"},
                       {"role", role},
                       {"is_active", true},
                       {"id_resto", resto},
                       {"email", QString(id + "@example.org")}};
}

inline QJsonObject deviceJson(const QString& id = "dev-1", bool hasCaisse = false) {
    return QJsonObject{{"id", id},
                       {"id_resto", "resto-1"},
                       {"code", "CAISSE1"},
                       {"name", "Caisse"},
                       {"is_active", true},
                       {"requires_user_pin", true},
                       {"allowed_channels", QJsonArray{"SERVICE"}},
                       {"has_caisse", hasCaisse}};
}

// lastActivity also serves as the start time, so the session looks as if it began at its last
// activity. The times keep their milliseconds, which plain Qt::ISODate would drop.
inline QJsonObject sessionJson(const QString& userId, const QDateTime& lastActivity, const QDateTime& expires,
                               const QString& deviceId = "dev-1") {
    return QJsonObject{{"id", QString("sess-" + userId)},
                       {"device_id", deviceId},
                       {"user_id", userId},
                       {"id_resto", "resto-1"},
                       {"started_at", lastActivity.toString(Qt::ISODateWithMs)},
                       {"last_activity_at", lastActivity.toString(Qt::ISODateWithMs)},
                       {"expires_at", expires.toString(Qt::ISODateWithMs)}};
}

class AuthTestSession {
  public:
    // The hooks capture this, so the object must stay where it was built for as long as the
    // container lives.
    AuthTestSession() {
        ApiConfig config;
        config.baseUrl = backend.baseUrl();
        // The casts change only the pointer type: container and test share one clock and one
        // store, so advancing the clock member moves time for the providers too.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            apiConfigProvider.overrideWithValue(config),
            clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)),
            secureStoreProvider.overrideWithValue(std::static_pointer_cast<SecureStore>(store)),
            preferenceStoreProvider.overrideWithValue(std::static_pointer_cast<PreferenceStore>(preferences)),
            offlineStatusProvider.overrideWith([] { return std::make_shared<ScriptedOffline>(); }),
            wsDisconnectHookProvider.overrideWith([this](Ref&) -> WsDisconnectHook {
                return [this]() -> QCoro::Task<> {
                    ++socketClosures;
                    // This makes the lambda a coroutine; without it, the body would have to return
                    // a Task itself.
                    co_return;
                };
            }),
            deviceSessionExpiredHookProvider.overrideWith(
                [this](Ref&) -> DeviceSessionExpiredHook { return [this] { ++expiredNotices; }; }),
        });
    }

    AuthNotifier& auth() { return container->notifier(authNotifierProvider); }
    // Returns a snapshot by value. Keep it in a variable before taking a std::get_if pointer into
    // it, or the pointer dangles.
    AuthState state() { return container->read(authNotifierProvider); }
    template <class S>
    bool is() {
        // Reads the state afresh at each call, so it can be polled in a wait loop.
        return std::holds_alternative<S>(state());
    }
    ScriptedOffline& offline() {
        // The unchecked cast holds because the constructor's override creates a ScriptedOffline.
        return static_cast<ScriptedOffline&>(container->notifier(offlineStatusProvider));
    }

    // A token issued now that lives `lifetime`.
    QString token(std::chrono::seconds lifetime, const QString& subject = "u") const {
        // The lifetime runs from this call, not from the login: token(15min) expires 900 s after
        // the clock's present time.
        const QDateTime now = clock->now();
        return jwt(now, now.addSecs(lifetime.count()), subject);
    }

    void scriptUserLogin(const QString& access, const QString& refresh, const QString& role = "SERVEUR") {
        backend.on("POST", "/auth/login",
                   StandInResponse::json(QJsonObject{{"access_token", access}, {"refresh_token", refresh}}));
        backend.on("GET", "/users/me", StandInResponse::json(userJson("u1", role)));
    }
    // The terminal is always dev-1, the device that sessionJson names by default.
    void scriptDeviceLogin(const QString& deviceToken, bool hasCaisse = false) {
        backend.on("POST", "/auth/device/login",
                   StandInResponse::json(QJsonObject{{"access_token", deviceToken},
                                                     {"token_type", "bearer"},
                                                     {"device", deviceJson("dev-1", hasCaisse)}}));
    }
    void scriptPinLogin(const QString& operatorToken, const QString& userId, std::chrono::seconds idle) {
        // The session's expiry is fixed when the reply is scripted. With 15 minutes idle and a
        // login 5 minutes later, 10 minutes remain.
        const QDateTime now = clock->now();
        backend.on("POST", "/auth/device/pin-login",
                   StandInResponse::json(
                       QJsonObject{{"access_token", operatorToken},
                                   {"token_type", "bearer"},
                                   {"user", userJson(userId, "SERVEUR")},
                                   {"session", sessionJson(userId, now, now.addSecs(idle.count()))}}));
    }

    StandInBackend backend;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<RecordingSecureStore> store = std::make_shared<RecordingSecureStore>();
    std::shared_ptr<InMemoryPreferenceStore> preferences = std::make_shared<InMemoryPreferenceStore>();
    int socketClosures = 0;
    int expiredNotices = 0;
    // Declared last, so destroyed first: the counters, clock and back-end still exist if a hook
    // runs during teardown. Once a test resets it, the accessors above must not be called, as they
    // dereference it.
    std::unique_ptr<ProviderContainer> container;
};

}  // namespace tavik::test
