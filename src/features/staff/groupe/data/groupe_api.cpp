#include "features/staff/groupe/data/groupe_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/date_format.h"
#include "features/staff/groupe/models/groupe_dashboard.h"
#include "features/staff/groupe/models/groupe_membres.h"

namespace tavik::groupe {

QCoro::Task<GroupeDashboard> GroupeApi::getDashboard(QDate jour) {
    const QueryParams query{{QStringLiteral("jour_commercial"), formatDateKey(jour)}};
    auto request = client_->get(QStringLiteral("/groupe/dashboard"), query);
    const ApiResponse answer = co_await request;
    co_return answers::record<GroupeDashboard>(answer);
}

QCoro::Task<GroupeMembres> GroupeApi::getMembres() {
    auto request = client_->get(QStringLiteral("/groupe/membres"));
    const ApiResponse answer = co_await request;
    co_return answers::record<GroupeMembres>(answer);
}

QCoro::Task<> GroupeApi::createLink(QString userId, QString restoId, UserRole role) {
    const RequestBody data(Json::object({{"resto_id", restoId}, {"role", wireCode(role)}}));
    auto request = client_->post(Endpoints::groupeMembreLinks(userId), data);
    co_await request;
}

QCoro::Task<> GroupeApi::updateLinkRole(QString userId, QString restoId, UserRole role) {
    auto request = client_->patch(Endpoints::groupeMembreLink(userId, restoId),
                                  Json::object({{"role", wireCode(role)}}));
    co_await request;
}

QCoro::Task<> GroupeApi::deleteLink(QString userId, QString restoId) {
    auto request = client_->del(Endpoints::groupeMembreLink(userId, restoId));
    co_await request;
}

const Provider<std::shared_ptr<GroupeApi>> groupeApiProvider{
    "groupeApiProvider", [](Ref& ref) { return std::make_shared<GroupeApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::groupe
