/*
 * Provides an authentication notifier that performs logins through the real API service but keeps
 * no session of its own beyond a token provider and its state. Each login awaits the server,
 * stores the token it received, then publishes a new state; a terminal goes from pending to
 * operator by PIN and back through lock(). AuthTestSession builds the overrides that give the
 * notifier and the API layer the same token provider. The remaining functions return fixed records
 * whose ids agree with one another, for scripting the server's answers.
 */
#include "support/auth/sign_in_session.h"

#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/api/services/auth_api.h"
#include "core/api/services/service_providers.h"
#include "core/auth/auth_providers.h"
#include "platform/state/state.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"

#include <chrono>

namespace tavik::test {

BackendAuthNotifier::BackendAuthNotifier(std::shared_ptr<InMemoryAuthTokenProvider> tokens, AuthState initial)
    : tokens_(std::move(tokens)), initial_(std::move(initial)) {}

BackendAuthNotifier::~BackendAuthNotifier() = default;

AuthState BackendAuthNotifier::build(Ref& ref) {
    // The login methods use this service, so the notifier must have been built by its container
    // before any of them is called.
    api_ = ref.read(authApiProvider);
    return initial_;
}

// Nothing to restore: build() has already returned the state chosen by the test.
QCoro::Task<> BackendAuthNotifier::bootstrap() {
    co_return;
}

QCoro::Task<> BackendAuthNotifier::loginUser(const QString& email, const QString& password) {
    // The reference parameters are read here, before the first suspension; after it the caller's
    // strings may no longer exist.
    auto login = api_->loginUser(email, password);
    const TokenPair pair = co_await login;
    // Must come before the profile request, which needs the new token to be available from the
    // shared provider.
    tokens_->setAccessToken(pair.accessToken);
    auto me = api_->me();
    const UserModel user = co_await me;
    // Published only when both answers have arrived. A failure in either request leaves by
    // exception with the state unchanged.
    setState(AuthStateAuthenticatedUser{user, pair.accessToken, pair.refreshToken, {}});
}

QCoro::Task<> BackendAuthNotifier::loginDevice(const QString& code, const QString& secret) {
    auto login = api_->loginDevice(code, secret);
    const DeviceTokenResponse answer = co_await login;
    tokens_->setDeviceAccessToken(answer.accessToken);
    tokens_->setDeviceId(answer.device.id);
    // The empty third field is where lock() puts the operator who has just left; after a fresh
    // terminal login there is none.
    setState(AuthStateAuthenticatedDevicePending{answer.device, answer.accessToken, std::nullopt});
}

QCoro::Task<> BackendAuthNotifier::loginPin(const QString& pin) {
    // The pointer refers into the current state, which may be replaced while the request is in
    // flight, so the device and its token are copied before the await. Outside the pending state
    // the defaults are used and the request is still sent.
    const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state());
    const DeviceModel device = pending ? pending->device : DeviceModel{};
    const QString deviceToken = pending ? pending->deviceAccessToken : QString();
    auto login = api_->loginPin(pin);
    const PinLoginResponse answer = co_await login;
    tokens_->setAccessToken(answer.accessToken);
    // Keeps the terminal's own token beside the operator's, so that lock() can return to the
    // pending state without another terminal login.
    setState(AuthStateAuthenticatedDeviceOperator{
        answer.user, device, answer.session, answer.accessToken, deviceToken, {}});
}

QCoro::Task<> BackendAuthNotifier::logout() {
    tokens_->setAccessToken(std::nullopt);
    setState(AuthStateUnauthenticated{});
    co_return;
}

// Common path of both ways an operator leaves; only the recorded reason differs. Without an
// operator it throws, and since its callers are coroutines the exception reaches whoever awaits
// them.
void BackendAuthNotifier::lock(OperatorLeaving leaving) {
    const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state());
    if (!op) {
        throw ConflictException(kNoOperatorMessage);
    }
    tokens_->setAccessToken(std::nullopt);
    // The new state is built from copies before setState replaces the one op points into. The
    // terminal stays signed in and the departing user is kept with it.
    setState(AuthStateAuthenticatedDevicePending{op->device, op->deviceAccessToken, op->user, leaving});
}

QCoro::Task<> BackendAuthNotifier::logoutOperator() {
    lock(OperatorLeaving::signedOut);
    co_return;
}

QCoro::Task<> BackendAuthNotifier::endOperatorSession() {
    lock(OperatorLeaving::sessionEnded);
    co_return;
}

QCoro::Task<> BackendAuthNotifier::quitDevice() {
    tokens_->setDeviceAccessToken(std::nullopt);
    setState(AuthStateUnauthenticated{});
    co_return;
}

// Puts the notifier in any state directly, with no request and no change to the stored tokens.
void BackendAuthNotifier::set(AuthState next) {
    setState(std::move(next));
}

AuthTestSession::AuthTestSession()
    : clock(std::make_shared<FakeClock>()),
      prefs(std::make_shared<InMemoryPreferenceStore>()),
      tokens(std::make_shared<InMemoryAuthTokenProvider>()) {}

AuthTestSession::~AuthTestSession() = default;

std::vector<Override> AuthTestSession::overrides(const StandInBackend& backend, AuthState initial,
                                                 std::vector<Override> extra) {
    using namespace std::chrono_literals;
    ApiConfig config;
    config.baseUrl = backend.baseUrl();
    // An hour is far longer than a test waits, so a reply held back on purpose does not end as a
    // network time-out.
    config.connectTimeout = config.sendTimeout = config.receiveTimeout = 1h;
    std::vector<Override> all{
        apiConfigProvider.overrideWithValue(config),
        authTokenProviderProvider.overrideWithValue(tokens),
        clockProvider.overrideWithValue(clock),
        preferenceStoreProvider.overrideWithValue(prefs),
        authNotifierProvider.overrideWith(
            [tokens = tokens, initial] { return std::make_shared<BackendAuthNotifier>(tokens, initial); }),
    };
    // The vector was taken by value, so its elements can be moved out without touching the
    // caller's.
    for (Override& o : extra) {
        all.push_back(std::move(o));
    }
    return all;
}

QJsonObject userJson(const QString& role, bool mustChangePassword, const QString& email) {
    return QJsonObject{
        {"id", "u1"},     {"first_name", "Marie"}, {"last_name", "Durand"},
        {"role", role},   {"is_active", true},     {"must_change_password", mustChangePassword},
        {"email", email}, {"id_resto", "r1"}};
}

// The same person as userJson(), "u1" of restaurant "r1", as a ready model for tests that start
// signed in. No email is set here.
UserModel patronUser() {
    UserModel user;
    user.id = QStringLiteral("u1");
    user.firstName = QStringLiteral("Marie");
    user.lastName = QStringLiteral("Durand");
    user.role = UserRole::patron;
    user.isActive = true;
    user.idResto = QStringLiteral("r1");
    return user;
}

QJsonObject restoJson(const QString& email) {
    QJsonObject resto{{"id", "r1"},
                      {"nom", "Le Bistro"},
                      {"adresse", "1 rue du Port"},
                      {"is_open", true},
                      {"is_active", true},
                      {"created_at", "2025-01-06T09:00:00Z"},
                      {"updated_at", "2025-01-06T09:00:00Z"},
                      {"client_cancel_requires_validation", false},
                      {"is_estimation_for_client_enabled", false},
                      {"is_notify_client_by_sms_enabled", false},
                      {"auto_desactivate_stock_if_epuise", false},
                      {"stripe_details_submitted", false},
                      {"stripe_charges_enabled", false},
                      {"stripe_payouts_enabled", false}};
    // An empty argument leaves the key out, giving a restaurant with no email rather than a blank
    // one.
    if (!email.isEmpty()) {
        resto.insert("email", email);
    }
    return resto;
}

QJsonObject tokensJson() {
    return QJsonObject{{"access_token", "access-1"}, {"refresh_token", "refresh-1"}};
}

QJsonObject deviceJson() {
    // The id "d1" is the one sessionJson() refers to, so the two records can be used in one PIN
    // login answer.
    return QJsonObject{{"id", "d1"},         {"id_resto", "r1"},  {"code", "TERMINAL1"},
                       {"name", "Caisse 1"}, {"is_active", true}, {"requires_user_pin", true}};
}

QJsonObject sessionJson(const QString& id) {
    // The operator is "u2", not the "u1" of userJson(). The times are constants, 09:00 to 17:00
    // UTC, and do not follow the fake clock.
    return QJsonObject{{"id", id},
                       {"device_id", "d1"},
                       {"user_id", "u2"},
                       {"id_resto", "r1"},
                       {"started_at", "2026-01-05T09:00:00Z"},
                       {"last_activity_at", "2026-01-05T09:00:00Z"},
                       {"expires_at", "2026-01-05T17:00:00Z"}};
}

QJsonObject errorJson(const QString& code, const QString& message) {
    QJsonObject detail{{"code", code}};
    // With a code alone the answer is {"detail": {"code": ...}}, which lets a test cover an error
    // that brings no text of its own.
    if (!message.isEmpty()) {
        detail.insert("message", message);
    }
    return QJsonObject{{"detail", detail}};
}

}  // namespace tavik::test
