#pragma once

#include "core/api/api_client.h"
#include "core/models/auth_records.h"
#include "core/models/user_model.h"
#include "core/state/form_state.h"

#include <QCoro/QCoroTask>

#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {

// The answer to a password change: the user, and new tokens when the server issued them (the
// caller replaces its stored tokens only then).
struct ChangedPassword {
    std::optional<TokenPair> jetons;
    UserModel user;

    bool operator==(const ChangedPassword&) const = default;
};

// The state of the account profile form (which calls updateMe): messages by "firstName",
// "lastName" and "email".
using AccountProfileState = FormState<>;

// The signed-in user's own profile, password and PIN.
class UsersApi {
  public:
    explicit UsersApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<UserModel> updateMe(const UpdateMeRequest& request);
    QCoro::Task<ChangedPassword> changeMyPassword(const ChangeMyPasswordRequest& request);
    QCoro::Task<UserModel> changeMyPin(const ChangeMyPinRequest& request);

  private:
    std::shared_ptr<ApiClient> client_;
};

// Reads the answer to a password change: the whole object as the user, and a token pair when it
// also holds "access_token" and "refresh_token", both non-empty texts.
ChangedPassword readChangedPassword(JsonView answer);

}  // namespace tavik
