#pragma once

// A provider container for the sign-in screens over the stand-in back-end: the REST client at its
// address, the session tokens the interceptors send, preferences in memory, a fake clock, and an
// authentication notifier that signs in through the authentication API.

#include "core/api/in_memory_token_providers.h"
#include "core/api/services/service_providers.h"
#include "core/auth/auth_providers.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/fake_clock.h"
#include "support/stand_in_backend.h"

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <memory>
#include <vector>

namespace tavik::test {

// Signs in through AuthApi and keeps the tokens where the HTTP client reads them.
class BackendAuthNotifier : public AuthNotifier {
  public:
    BackendAuthNotifier(std::shared_ptr<InMemoryAuthTokenProvider> tokens, AuthState initial)
        : tokens_(std::move(tokens)), initial_(std::move(initial)) {}

    AuthState build(Ref& ref) override {
        api_ = ref.read(authApiProvider);
        return initial_;
    }
    QCoro::Task<> bootstrap() override { co_return; }
    QCoro::Task<> loginUser(const QString& email, const QString& password) override {
        auto login = api_->loginUser(email, password);
        const TokenPair pair = co_await login;
        tokens_->setAccessToken(pair.accessToken);
        auto me = api_->me();
        const UserModel user = co_await me;
        setState(AuthStateAuthenticatedUser{user, pair.accessToken, pair.refreshToken, {}});
    }
    QCoro::Task<> loginDevice(const QString& code, const QString& secret) override {
        auto login = api_->loginDevice(code, secret);
        const DeviceTokenResponse answer = co_await login;
        tokens_->setDeviceAccessToken(answer.accessToken);
        tokens_->setDeviceId(answer.device.id);
        setState(AuthStateAuthenticatedDevicePending{answer.device, answer.accessToken, std::nullopt});
    }
    QCoro::Task<> loginPin(const QString& pin) override {
        const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state());
        const DeviceModel device = pending ? pending->device : DeviceModel{};
        const QString deviceToken = pending ? pending->deviceAccessToken : QString();
        auto login = api_->loginPin(pin);
        const PinLoginResponse answer = co_await login;
        tokens_->setAccessToken(answer.accessToken);
        setState(AuthStateAuthenticatedDeviceOperator{
            answer.user, device, answer.session, answer.accessToken, deviceToken, {}});
    }
    QCoro::Task<> logout() override {
        tokens_->setAccessToken(std::nullopt);
        setState(AuthStateUnauthenticated{});
        co_return;
    }
    QCoro::Task<> quitDevice() override {
        tokens_->setDeviceAccessToken(std::nullopt);
        setState(AuthStateUnauthenticated{});
        co_return;
    }
    void set(AuthState next) { setState(std::move(next)); }

  private:
    std::shared_ptr<InMemoryAuthTokenProvider> tokens_;
    AuthState initial_;
    std::shared_ptr<AuthApi> api_;
};

struct AuthTestSession {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<InMemoryPreferenceStore> prefs = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<InMemoryAuthTokenProvider> tokens = std::make_shared<InMemoryAuthTokenProvider>();

    std::vector<Override> overrides(const StandInBackend& backend,
                                    AuthState initial = AuthStateUnauthenticated{},
                                    std::vector<Override> extra = {}) {
        using namespace std::chrono_literals;
        ApiConfig config;
        config.baseUrl = backend.baseUrl();
        config.connectTimeout = config.sendTimeout = config.receiveTimeout = 1h;
        std::vector<Override> all{
            apiConfigProvider.overrideWithValue(config),
            authTokenProviderProvider.overrideWithValue(tokens),
            clockProvider.overrideWithValue(clock),
            preferenceStoreProvider.overrideWithValue(prefs),
            authNotifierProvider.overrideWith([tokens = tokens, initial] {
                return std::make_shared<BackendAuthNotifier>(tokens, initial);
            }),
        };
        for (Override& o : extra) {
            all.push_back(std::move(o));
        }
        return all;
    }
};

// The server's records.
inline QJsonObject userJson(const QString& role = QStringLiteral("PATRON"), bool mustChangePassword = false,
                            const QString& email = QStringLiteral("marie@bistro.fr")) {
    return QJsonObject{
        {"id", "u1"},     {"first_name", "Marie"}, {"last_name", "Durand"},
        {"role", role},   {"is_active", true},     {"must_change_password", mustChangePassword},
        {"email", email}, {"id_resto", "r1"}};
}

// The establishment's record; without an e-mail when `email` is empty.
inline QJsonObject restoJson(const QString& email = {}) {
    QJsonObject resto{{"id", "r1"},
                      {"nom", "Le Bistro"},
                      {"adresse", "1 rue du Port"},
                      {"is_open", true},
                      {"is_active", true}};
    if (!email.isEmpty()) {
        resto.insert("email", email);
    }
    return resto;
}

inline QJsonObject tokensJson() {
    return QJsonObject{{"access_token", "access-1"}, {"refresh_token", "refresh-1"}};
}

inline QJsonObject deviceJson() {
    return QJsonObject{{"id", "d1"},         {"id_resto", "r1"},  {"code", "TERMINAL1"},
                       {"name", "Caisse 1"}, {"is_active", true}, {"requires_user_pin", true}};
}

inline QJsonObject sessionJson(const QString& id = QStringLiteral("s1")) {
    return QJsonObject{{"id", id},
                       {"device_id", "d1"},
                       {"user_id", "u2"},
                       {"id_resto", "r1"},
                       {"started_at", "2026-01-05T09:00:00Z"},
                       {"last_activity_at", "2026-01-05T09:00:00Z"},
                       {"expires_at", "2026-01-05T17:00:00Z"}};
}

// An error body as the server writes it: the code and message inside "detail".
inline QJsonObject errorJson(const QString& code, const QString& message = {}) {
    QJsonObject detail{{"code", code}};
    if (!message.isEmpty()) {
        detail.insert("message", message);
    }
    return QJsonObject{{"detail", detail}};
}

}  // namespace tavik::test
