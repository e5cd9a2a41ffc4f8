#pragma once

// The publisher team's accounts: the list, the account requests (created, confirmed with the
// e-mailed code, cancelled) and the activation of a member. Failures pass as AppException.

#include <QCoro/QCoroTask>

#include "features/admin/team/models/admin_team_records.h"
#include "platform/state/state.h"

#include <memory>
#include <optional>
#include <utility>

namespace tavik {
class ApiClient;
}

namespace tavik::admin {

class AdminTeamApi {
  public:
    explicit AdminTeamApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<AdminTeamList> getTeam();
    // "phone" and "notes" only when given and not empty.
    QCoro::Task<AdminAccountRequest> createRequest(QString email, QString firstName, QString lastName,
                                                   std::optional<QString> notes,
                                                   std::optional<QString> phone);
    QCoro::Task<std::pair<AdminAccountRequest, UserModel>> confirmRequest(QString code, QString requestId);
    QCoro::Task<AdminAccountRequest> cancelRequest(QString requestId);
    QCoro::Task<UserModel> setUserActive(bool active, QString userId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<AdminTeamApi>> adminTeamApiProvider;

}  // namespace tavik::admin
