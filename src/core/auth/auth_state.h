#pragma once

// Who is signed in on this installation: a closed family of five states, told apart by kind.

#include "core/models/device_model.h"
#include "core/models/device_operator_session.h"
#include "core/models/user_model.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace tavik {

// The stored session is being restored (the state at start-up).
struct AuthStateBootstrapping {
    bool operator==(const AuthStateBootstrapping&) const = default;
};

// Nobody is signed in.
struct AuthStateUnauthenticated {
    bool operator==(const AuthStateUnauthenticated&) const = default;
};

// A personal account (an employee or a member of the publisher's team).
struct AuthStateAuthenticatedUser {
    UserModel user{};
    QString accessToken{};
    QString refreshToken{};
    QDateTime accessTokenExpiresAt{};

    bool operator==(const AuthStateAuthenticatedUser&) const = default;
};

// How an operator left a shared terminal: by signing out, or because their session ended (its
// expiry passed or the server no longer knows it).
enum class OperatorLeaving { sessionEnded, signedOut };

// A shared terminal signed in, waiting for an operator's PIN.
struct AuthStateAuthenticatedDevicePending {
    DeviceModel device{};
    QString deviceAccessToken{};
    // The operator signed in before the terminal was locked, if any.
    std::optional<UserModel> previousOperator{};
    OperatorLeaving previousOperatorLeaving = OperatorLeaving::sessionEnded;

    bool operator==(const AuthStateAuthenticatedDevicePending&) const = default;
};

// An operator unlocked the shared terminal with a PIN.
struct AuthStateAuthenticatedDeviceOperator {
    UserModel user{};
    DeviceModel device{};
    DeviceOperatorSession session{};
    QString accessToken{};
    QString deviceAccessToken{};
    QDateTime accessTokenExpiresAt{};

    bool operator==(const AuthStateAuthenticatedDeviceOperator&) const = default;
};

using AuthState = std::variant<AuthStateBootstrapping, AuthStateUnauthenticated, AuthStateAuthenticatedUser,
                               AuthStateAuthenticatedDevicePending, AuthStateAuthenticatedDeviceOperator>;

// The user of a personal account or the operator of a terminal; null in the three other states.
inline const UserModel* authenticatedUserOf(const AuthState& state) {
    if (const auto* user = std::get_if<AuthStateAuthenticatedUser>(&state)) {
        return &user->user;
    }
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        return &op->user;
    }
    return nullptr;
}

}  // namespace tavik
