#include "core/api/interceptors/auth_interceptor.h"

#include "core/api/interceptors/auth_paths.h"
#include "platform/async/logging.h"

namespace tavik {

namespace {

bool hasStatus(const HttpError& error, int status) {
    return error.statusCode() == status;
}

}  // namespace

bool isPasswordChangeRequired(const QByteArray& body) {
    Json json;
    try {
        json = Json::parse(body);
    } catch (const JsonParseError&) {
        return false;
    }
    if (!json.isObject()) {
        return false;
    }
    const JsonView detail = json["detail"];
    const JsonView code = detail.isObject() ? detail["code"] : json["code"];
    return code.isString() && code.toString() == QLatin1String("PASSWORD_CHANGE_REQUIRED");
}

AuthInterceptor::AuthInterceptor(std::shared_ptr<AuthTokenProvider> provider, HttpClient& client)
    : SessionInterceptor(client, request_extra::kAuthReplay), provider_(std::move(provider)) {}

void AuthInterceptor::onRequest(ApiRequest& request) {
    if (auth_paths::isCustomerPath(request.path)) {
        return;
    }
    if (!auth_paths::isSentWithoutToken(request.path)) {
        const std::optional<QString> token = auth_paths::isSentWithDeviceToken(request.path)
                                                 ? provider_->deviceAccessToken()
                                                 : provider_->accessToken();
        if (const auto value = bearer(token)) {
            request.setHeader("Authorization", *value);
        }
    }
    request.setExtra(request_extra::kSessionGeneration,
                     QVariant::fromValue<qulonglong>(provider_->sessionGeneration()));
    // Sent on the token-less paths too: the server ties sign-ins to the terminal.
    const std::optional<QString> deviceId = provider_->deviceId();
    if (deviceId && !deviceId->isEmpty()) {
        request.setHeader("X-Device-Id", deviceId->toUtf8());
    }
}

QCoro::Task<bool> AuthInterceptor::signalPasswordChange() {
    return passwordChange_.run([this] { return notifyPasswordChange(); }, true);
}

QCoro::Task<bool> AuthInterceptor::notifyPasswordChange() {
    try {
        co_await provider_->onPasswordChangeRequired();
    } catch (const std::exception& e) {
        qCWarning(lcTavik) << "AuthInterceptor: onPasswordChangeRequired echoue:" << e.what();
    }
    co_return true;
}

QCoro::Task<> AuthInterceptor::endSession() {
    try {
        co_await provider_->forceLogout();
    } catch (const std::exception& e) {
        qCWarning(lcTavik) << "AuthInterceptor: forceLogout echoue:" << e.what();
    }
}

QCoro::Task<ErrorOutcome> AuthInterceptor::onError(const HttpError& failed) {
    const HttpError error = failed;
    const QString& path = error.request().path;
    if (auth_paths::isCustomerPath(path)) {
        co_return ErrorOutcome::pass(error);
    }

    if (hasStatus(error, 403) && !path.endsWith(QLatin1String("/users/me")) &&
        isPasswordChangeRequired(error.failure().body)) {
        // The caller still receives its ForbiddenException.
        co_await signalPasswordChange();
        co_return ErrorOutcome::pass(error);
    }

    if (!hasStatus(error, 401)) {
        co_return ErrorOutcome::pass(error);
    }
    if (auth_paths::isStaffNeverRenewed(path)) {
        if (auth_paths::isStaffRefresh(path)) {
            co_await endSession();
        }
        co_return ErrorOutcome::pass(error);
    }
    co_return co_await renewAndReplay(error);
}

}  // namespace tavik
