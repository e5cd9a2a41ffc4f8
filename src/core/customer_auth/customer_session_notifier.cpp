#include "core/customer_auth/customer_session_notifier.h"

#include "core/api/api_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/held_secrets.h"
#include "core/observability/log_names.h"
#include "core/utils/json_reader.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/storage/secure_store_provider.h"

// Log lines never carry the stored text nor a token.

namespace tavik {

namespace {

// The customer's tokens are held so that no log line or report shows them.
void holdTokensOf(const std::optional<CustomerSession>& session) {
    if (session) {
        HeldSecrets::hold(session->accessToken);
        HeldSecrets::hold(session->refreshToken);
    }
}

void logCustomerSessionLine(const QString& message, const std::exception_ptr& error = nullptr) {
    ErrorReporter::log(message, log_names::kTavik, error);
}

// Missing keys read as empty; another JSON type too (the answer's shape is the server's).
QString dataTextOrEmpty(const Json& data, std::string_view key) {
    if (!data.isObject()) {
        return {};
    }
    const JsonView value = JsonView(data)[key];
    return value.isString() ? value.toString() : QString();
}

std::optional<QString> dataTextOrNone(const Json& data, std::string_view key) {
    if (!data.isObject()) {
        return std::nullopt;
    }
    const JsonView value = JsonView(data)[key];
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<bool> optFlag(const Json& data, std::string_view key) {
    if (!data.isObject()) {
        return std::nullopt;
    }
    const JsonView value = JsonView(data)[key];
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

}  // namespace

const Provider<bool> isCustomerLoggedInProvider{
    "isCustomerLoggedInProvider", [](Ref& ref) {
        const AsyncValue<std::optional<CustomerSession>> value = ref.watch(customerSessionProvider);
        return value.isData() && value.value() && value.value()->isValid();
    }};

QCoro::Task<std::optional<CustomerSession>> CustomerSessionNotifier::build(Ref& ref) {
    client_ = ref.read(apiClientProvider);
    secure_ = ref.read(secureStoreProvider);
    preferences_ = ref.read(preferenceStoreProvider);
    const std::shared_ptr<SecureStore> secure = secure_;
    const std::shared_ptr<PreferenceStore> preferences = preferences_;
    std::optional<CustomerSession> restored;
    try {
        QCoro::Task<std::optional<QString>> reading = secure->read(kStoreKey);
        std::optional<QString> text = co_await reading;
        if ((!text || text->isEmpty()) && preferences) {
            // A copy kept in clear by an earlier version: move it to the secure store.
            const std::optional<QString> legacy = preferences->getString(kStoreKey);
            if (legacy && !legacy->isEmpty()) {
                QCoro::Task<> moving = secure->write(kStoreKey, *legacy);
                co_await moving;
                preferences->remove(kStoreKey);
                text = legacy;
            } else if (legacy) {
                preferences->remove(kStoreKey);
            }
        }
        if (text && !text->isEmpty()) {
            const CustomerSession session = CustomerSession::fromStoredJson(Json::parse(*text));
            if (session.isValid()) {
                restored = session;
            }
        }
    } catch (...) {
        logCustomerSessionLine(QStringLiteral("CustomerSessionNotifier: hydratation echouee"),
                               std::current_exception());
        restored.reset();
    }
    if (ref.mounted()) {
        current_ = restored;
        holdTokensOf(restored);
    }
    co_return restored;
}

void CustomerSessionNotifier::apply(std::optional<CustomerSession> session) {
    holdTokensOf(session);
    current_ = session;
    setData(std::move(session));
}

QCoro::Task<> CustomerSessionNotifier::persist(CustomerSession session) {
    const std::shared_ptr<SecureStore> secure = secure_;
    const QString text = session.toStoredJson().toText();
    try {
        if (!secure) {
            throw std::logic_error("customer session store missing");
        }
        QCoro::Task<> writing = secure->write(kStoreKey, text);
        co_await writing;
    } catch (...) {
        logCustomerSessionLine(QStringLiteral("CustomerSessionNotifier: persistance echouee"),
                               std::current_exception());
    }
}

QCoro::Task<CustomerSession> CustomerSessionNotifier::login(const QString& email, const QString& password) {
    auto keep = retain();
    const QString mail = email;
    const QString secret = password;
    const std::shared_ptr<ApiClient> client = client_;
    const Json body = Json::object({{"email", mail}, {"password", secret}});
    QCoro::Task<ApiResponse> signingIn = client->post(QStringLiteral("/auth/customer/login"), body);
    const ApiResponse answer = co_await signingIn;
    CustomerSession first{
        .accessToken = dataTextOrEmpty(answer.data, "access_token"),
        .refreshToken = dataTextOrEmpty(answer.data, "refresh_token"),
        .accountId = QString(),
        .email = mail,
        .emailVerified = false,
    };
    apply(first);
    CustomerSession session = first;
    try {
        QCoro::Task<ApiResponse> fetching = client->get(QStringLiteral("/auth/customer/me"));
        const ApiResponse profile = co_await fetching;
        session =
            copyWith(first, CustomerSessionChanges{
                                .accountId = dataTextOrEmpty(profile.data, "id"),
                                .email = dataTextOrNone(profile.data, "email").value_or(mail),
                                .emailVerified = optFlag(profile.data, "email_verified").value_or(false),
                                .firstName = dataTextOrNone(profile.data, "first_name"),
                                .lastName = dataTextOrNone(profile.data, "last_name"),
                            });
    } catch (...) {
        logCustomerSessionLine(
            QStringLiteral("CustomerSessionNotifier: GET /me post-login echoue (non bloquant)"),
            std::current_exception());
    }
    apply(session);
    QCoro::Task<> storing = persist(session);
    co_await storing;
    co_return session;
}

QCoro::Task<> CustomerSessionNotifier::refreshProfile() {
    auto keep = retain();
    if (!current_ || !current_->isValid()) {
        co_return;
    }
    try {
        const std::shared_ptr<ApiClient> client = client_;
        QCoro::Task<ApiResponse> fetching = client->get(QStringLiteral("/auth/customer/me"));
        const ApiResponse profile = co_await fetching;
        if (!current_) {
            co_return;
        }
        const CustomerSession next =
            copyWith(*current_, CustomerSessionChanges{
                                    .accountId = dataTextOrNone(profile.data, "id"),
                                    .email = dataTextOrNone(profile.data, "email"),
                                    .emailVerified = optFlag(profile.data, "email_verified"),
                                    .firstName = dataTextOrNone(profile.data, "first_name"),
                                    .lastName = dataTextOrNone(profile.data, "last_name"),
                                });
        apply(next);
        QCoro::Task<> storing = persist(next);
        co_await storing;
    } catch (...) {
        logCustomerSessionLine(QStringLiteral("CustomerSessionNotifier: refreshProfile echoue"),
                               std::current_exception());
    }
}

QCoro::Task<bool> CustomerSessionNotifier::refreshTokens() {
    auto keep = retain();
    if (!current_ || current_->refreshToken.isEmpty()) {
        co_return false;
    }
    const QString sent = current_->refreshToken;
    try {
        const std::shared_ptr<ApiClient> client = client_;
        const Json body = Json::object({{"refresh_token", sent}});
        QCoro::Task<ApiResponse> renewing =
            client->post(QStringLiteral("/auth/customer/refresh-token"), body);
        const ApiResponse answer = co_await renewing;
        const QString access = dataTextOrEmpty(answer.data, "access_token");
        const QString refresh = dataTextOrEmpty(answer.data, "refresh_token");
        if (access.isEmpty() || refresh.isEmpty() || !current_ || current_->refreshToken != sent) {
            // Incomplete, or the session changed meanwhile (signed out or another sign-in).
            co_return false;
        }
        const CustomerSession next =
            copyWith(*current_, CustomerSessionChanges{.accessToken = access, .refreshToken = refresh});
        apply(next);
        QCoro::Task<> storing = persist(next);
        co_await storing;
        co_return true;
    } catch (...) {
        logCustomerSessionLine(QStringLiteral("CustomerSessionNotifier: refreshTokens echoue"),
                               std::current_exception());
        co_return false;
    }
}

QCoro::Task<> CustomerSessionNotifier::logout() {
    auto keep = retain();
    if (current_ && !current_->refreshToken.isEmpty()) {
        const QString refresh = current_->refreshToken;
        try {
            const std::shared_ptr<ApiClient> client = client_;
            const Json body = Json::object({{"refresh_token", refresh}});
            QCoro::Task<ApiResponse> telling = client->post(QStringLiteral("/auth/customer/logout"), body);
            co_await telling;
        } catch (...) {
            logCustomerSessionLine(
                QStringLiteral("CustomerSessionNotifier: logout backend echoue (purge locale ok)"),
                std::current_exception());
        }
    }
    QCoro::Task<> clearing = clear();
    co_await clearing;
}

QCoro::Task<> CustomerSessionNotifier::clear() {
    auto keep = retain();
    apply(std::nullopt);
    try {
        if (preferences_) {
            preferences_->remove(kStoreKey);
        }
        const std::shared_ptr<SecureStore> secure = secure_;
        if (secure) {
            QCoro::Task<> removing = secure->remove(kStoreKey);
            co_await removing;
        }
    } catch (...) {
        logCustomerSessionLine(QStringLiteral("CustomerSessionNotifier: clear prefs echoue"),
                               std::current_exception());
    }
}

const AsyncNotifierProvider<CustomerSessionNotifier> customerSessionProvider{"customerSessionProvider"};

}  // namespace tavik
