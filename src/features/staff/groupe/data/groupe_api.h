#pragma once

// The group resource: the day's dashboard of the group's establishments, its members and their
// links. The server answers for the signed-in user's group. A failed request reaches the caller
// as its AppException; an answer of another shape fails with JsonReadError.

#include "core/models/enums/user_role.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::groupe {

struct GroupeDashboard;
struct GroupeMembres;

class GroupeApi {
  public:
    explicit GroupeApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/groupe/dashboard" for the business day `jour` ("jour_commercial": 2025-03-07).
    QCoro::Task<GroupeDashboard> getDashboard(QDate jour);
    QCoro::Task<GroupeMembres> getMembres();
    QCoro::Task<> createLink(QString userId, QString restoId, UserRole role);
    QCoro::Task<> updateLinkRole(QString userId, QString restoId, UserRole role);
    QCoro::Task<> deleteLink(QString userId, QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<GroupeApi>> groupeApiProvider;

}  // namespace tavik::groupe
