#include "features/staff/etablissement/models/create_user_request.h"

#include "core/utils/json_reader.h"

namespace tavik::etablissement {

Json CreateUserRequest::toJson() const {
    Json body = Json::object({{"first_name", firstName}, {"last_name", lastName}, {"role", role}});
    if (email) {
        body.set("email", *email);
    }
    body.set("is_active", isActive);
    if (idResto) {
        body.set("id_resto", *idResto);
    }
    body.set("generate_pin", generatePin);
    Json channels = Json::array();
    for (const WsChannel channel : allowedChannels) {
        channels.append(wireCode(channel));
    }
    body.set("allowed_channels", std::move(channels));
    if (phone) {
        body.set("phone", *phone);
    }
    if (hireDate) {
        body.set("hire_date", *hireDate);
    }
    if (notes) {
        body.set("notes", *notes);
    }
    return body;
}

CreatedUserCredentials CreatedUserCredentials::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .user = r.record("user", &UserModel::fromJson),
        .temporaryPassword = r.optString("temporary_password"),
        .temporaryPin = r.optString("temporary_pin"),
    };
}

Json CreatedUserCredentials::toJson() const {
    return Json::object({
        {"user", user.toJson()},
        {"temporary_password", temporaryPassword},
        {"temporary_pin", temporaryPin},
    });
}

QString CreatedUserCredentials::toString() const {
    return QStringLiteral("CreatedUserCredentials(user: %1 %2)").arg(user.firstName, user.lastName);
}

}  // namespace tavik::etablissement
