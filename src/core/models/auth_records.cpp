/*
 * Maps the sign-in answers and the profile, password and PIN requests to the snake_case keys of
 * the server's JSON. The answers are decoded by fromJson and written again by toJson with the same
 * keys, so a key renamed in one must be renamed in the other. The requests only have toJson, as
 * they are never read back. toString hands the result of toJson to recordText, where masking takes
 * place: toJson itself carries tokens, passwords and PINs in clear.
 */
#include "core/models/auth_records.h"

#include "core/models/record_text.h"

namespace tavik {

// The nested user and session go through their own fromJson. They are read with record, not with
// optRecord as in CurrentDeviceOperator, because a PIN login is expected to bring both.
PinLoginResponse PinLoginResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .accessToken = r.string("access_token"),
        .tokenType = r.string("token_type"),
        .user = r.record("user", &UserModel::fromJson),
        .session = r.record("session", &DeviceOperatorSession::fromJson),
    };
}

Json PinLoginResponse::toJson() const {
    return Json::object({
        {"access_token", accessToken},
        {"token_type", tokenType},
        {"user", user},
        {"session", session},
    });
}

TokenPair TokenPair::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.accessToken = r.string("access_token"), .refreshToken = r.string("refresh_token")};
}

Json TokenPair::toJson() const {
    return Json::object({{"access_token", accessToken}, {"refresh_token", refreshToken}});
}

DeviceTokenResponse DeviceTokenResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .accessToken = r.string("access_token"),
        .tokenType = r.string("token_type"),
        .device = r.record("device", &DeviceModel::fromJson),
    };
}

Json DeviceTokenResponse::toJson() const {
    return Json::object({{"access_token", accessToken}, {"token_type", tokenType}, {"device", device}});
}

Json UpdateMeRequest::toJson() const {
    Json body = Json::object({{"first_name", firstName}, {"last_name", lastName}, {"email", email}});
    // The key is left out when there is no password. Listed in the object above like email, an
    // empty optional would be sent as a null instead of being absent.
    if (currentPassword) {
        body.set("current_password", *currentPassword);
    }
    return body;
}

Json ChangeMyPasswordRequest::toJson() const {
    return Json::object({{"current_password", currentPassword}, {"new_password", newPassword}});
}

Json ChangeMyPinRequest::toJson() const {
    return Json::object({{"current_pin", currentPin}, {"new_pin", newPin}});
}

QString PinLoginResponse::toString() const {
    return recordText(u"PinLoginResponse", toJson());
}

QString TokenPair::toString() const {
    return recordText(u"TokenPair", toJson());
}

QString DeviceTokenResponse::toString() const {
    return recordText(u"DeviceTokenResponse", toJson());
}

QString UpdateMeRequest::toString() const {
    return recordText(u"UpdateMeRequest", toJson());
}

QString ChangeMyPasswordRequest::toString() const {
    return recordText(u"ChangeMyPasswordRequest", toJson());
}

QString ChangeMyPinRequest::toString() const {
    return recordText(u"ChangeMyPinRequest", toJson());
}

}  // namespace tavik
