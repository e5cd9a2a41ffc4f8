#include "core/api/services/auth_api.h"

#include "core/api/services/answer_reading.h"
#include "core/utils/json_reader.h"

namespace tavik {

// Arguments are read before the first co_await (the caller's may be temporaries); bodies are
// built in locals (GCC 12 mishandles braced lists inside co_await).

QCoro::Task<TokenPair> AuthApi::loginUser(const QString& email, const QString& password) {
    const Json body = Json::object({{"email", email}, {"password", password}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/auth/login"), body);
    co_return TokenPair::fromJson(answer.data);
}

QCoro::Task<DeviceTokenResponse> AuthApi::loginDevice(const QString& code, const QString& deviceSecret) {
    const Json body = Json::object({{"code", code}, {"device_secret", deviceSecret}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/auth/device/login"), body);
    co_return DeviceTokenResponse::fromJson(answer.data);
}

QCoro::Task<PinLoginResponse> AuthApi::loginPin(const QString& pinCode) {
    const Json body = Json::object({{"pin_code", pinCode}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/auth/device/pin-login"), body);
    co_return PinLoginResponse::fromJson(answer.data);
}

QCoro::Task<TokenPair> AuthApi::refreshToken(const QString& refreshToken) {
    const Json body = Json::object({{"refresh_token", refreshToken}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/auth/refresh-token"), body);
    co_return TokenPair::fromJson(answer.data);
}

QCoro::Task<DeviceTokenResponse> AuthApi::renewDeviceToken() {
    const ApiResponse answer = co_await client_->post(QStringLiteral("/auth/device/renew-token"));
    co_return DeviceTokenResponse::fromJson(answer.data);
}

QCoro::Task<std::optional<RenewedOperatorToken>> AuthApi::renewOperatorToken(const QString& accessToken) {
    const Json body = Json::object({{"access_token", accessToken}});
    const ApiResponse answer =
        co_await client_->post(QStringLiteral("/auth/device/renew-operator-token"), body);
    if (answer.data.isNull()) {
        co_return std::nullopt;
    }
    const JsonReader reader(answer.data);
    co_return RenewedOperatorToken{reader.string("access_token"),
                                   reader.record("session", &DeviceOperatorSession::fromJson)};
}

QCoro::Task<CurrentDeviceOperator> AuthApi::getCurrentOperator() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/auth/device/current-operator"));
    co_return CurrentDeviceOperator::fromJson(answer.data);
}

QCoro::Task<std::optional<DeviceOperatorSession>> AuthApi::touchSession() {
    const ApiResponse answer = co_await client_->post(QStringLiteral("/auth/device/touch-session"));
    co_return answers::optionalRecord<DeviceOperatorSession>(answer);
}

QCoro::Task<> AuthApi::logoutPin() {
    co_await client_->del(QStringLiteral("/auth/device/pin-logout"));
}

QCoro::Task<> AuthApi::logoutUser(const QString& refreshToken) {
    const Json body = Json::object({{"refresh_token", refreshToken}});
    co_await client_->del(QStringLiteral("/auth/logout"), body);
}

QCoro::Task<UserModel> AuthApi::me() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/users/me"));
    co_return UserModel::fromJson(answer.data);
}

QCoro::Task<> AuthApi::forgotPassword(const QString& email) {
    const Json body = Json::object({{"email", email}});
    co_await client_->post(QStringLiteral("/auth/forgot-password"), body);
}

}  // namespace tavik
