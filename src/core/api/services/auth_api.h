#pragma once

#include "core/api/api_client.h"
#include "core/models/auth_records.h"
#include "core/models/device_operator_session.h"
#include "core/models/user_model.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {

// An operator's renewed token on a shared terminal.
struct RenewedOperatorToken {
    QString accessToken;
    DeviceOperatorSession session;

    bool operator==(const RenewedOperatorToken&) const = default;
};

// Sign-in of users, shared terminals and operators, token renewal, operator session upkeep,
// sign-out, the signed-in user and the forgotten-password request. Which token each call
// carries is the interceptors' business (none on sign-in and refresh, the terminal's on the
// terminal calls). Failures are the AppException kinds, unchanged.
class AuthApi {
  public:
    explicit AuthApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<TokenPair> loginUser(const QString& email, const QString& password);
    QCoro::Task<DeviceTokenResponse> loginDevice(const QString& code, const QString& deviceSecret);
    QCoro::Task<PinLoginResponse> loginPin(const QString& pinCode);
    QCoro::Task<TokenPair> refreshToken(const QString& refreshToken);
    QCoro::Task<DeviceTokenResponse> renewDeviceToken();
    // None for an answer without a body.
    QCoro::Task<std::optional<RenewedOperatorToken>> renewOperatorToken(const QString& accessToken);
    QCoro::Task<CurrentDeviceOperator> getCurrentOperator();
    // None for an answer without a body.
    QCoro::Task<std::optional<DeviceOperatorSession>> touchSession();
    QCoro::Task<> logoutPin();
    QCoro::Task<> logoutUser(const QString& refreshToken);
    QCoro::Task<UserModel> me();
    QCoro::Task<> forgotPassword(const QString& email);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik
