#pragma once

// The answers of the sign-in endpoints and the requests that change the signed-in user's own
// profile, password and PIN. They carry secrets: never log them.

#include "core/models/device_model.h"
#include "core/models/device_operator_session.h"
#include "core/models/user_model.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik {

// The answer to an operator's PIN login on a shared terminal.
struct PinLoginResponse {
    QString accessToken{};
    QString tokenType{};
    UserModel user{};
    DeviceOperatorSession session{};

    static PinLoginResponse fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const PinLoginResponse&) const = default;
};

// The tokens of a personal sign-in.
struct TokenPair {
    QString accessToken{};
    QString refreshToken{};

    static TokenPair fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const TokenPair&) const = default;
};

// The answer to a terminal's sign-in and to the renewal of its token.
struct DeviceTokenResponse {
    QString accessToken{};
    QString tokenType{};
    DeviceModel device{};

    static DeviceTokenResponse fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const DeviceTokenResponse&) const = default;
};

// Written only.
struct UpdateMeRequest {
    QString firstName{};
    QString lastName{};
    // Nothing is sent as a JSON null.
    std::optional<QString> email{};
    // Sent with a new e-mail only ("current_password"): the sign-in address changes on the
    // account's current password, never on the session's token alone.
    std::optional<QString> currentPassword{};

    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const UpdateMeRequest&) const = default;
};

struct ChangeMyPasswordRequest {
    QString currentPassword{};
    QString newPassword{};

    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const ChangeMyPasswordRequest&) const = default;
};

struct ChangeMyPinRequest {
    QString currentPin{};
    QString newPin{};

    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const ChangeMyPinRequest&) const = default;
};

}  // namespace tavik
