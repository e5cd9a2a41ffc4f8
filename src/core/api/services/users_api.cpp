/*
 * Patches the signed-in user's own account and reads the updated user from the answer; a password
 * change goes further and looks in the same answer for new session tokens.
 */
#include "core/api/services/users_api.h"

namespace tavik {

ChangedPassword readChangedPassword(JsonView answer) {
    ChangedPassword result{std::nullopt, UserModel::fromJson(answer)};
    const JsonView access = answer["access_token"];
    const JsonView refresh = answer["refresh_token"];
    // The tokens are taken as a pair or not at all: access "abc" with refresh "" leaves jetons
    // empty, and the user is returned all the same. The isString tests come first so that toString
    // is called on texts alone.
    if (access.isString() && refresh.isString() && !access.toString().isEmpty() &&
        !refresh.toString().isEmpty()) {
        result.jetons = TokenPair{access.toString(), refresh.toString()};
    }
    return result;
}

QCoro::Task<UserModel> UsersApi::updateMe(const UpdateMeRequest& request) {
    const Json body = request.toJson();
    const ApiResponse answer = co_await client_->patch(QStringLiteral("/users/me"), body);
    co_return UserModel::fromJson(answer.data);
}

QCoro::Task<ChangedPassword> UsersApi::changeMyPassword(const ChangeMyPasswordRequest& request) {
    const Json body = request.toJson();
    const ApiResponse answer = co_await client_->patch(QStringLiteral("/users/me/change-password"), body);
    co_return readChangedPassword(answer.data);
}

QCoro::Task<UserModel> UsersApi::changeMyPin(const ChangeMyPinRequest& request) {
    const Json body = request.toJson();
    const ApiResponse answer = co_await client_->patch(QStringLiteral("/users/me/change-pin"), body);
    co_return UserModel::fromJson(answer.data);
}

}  // namespace tavik
