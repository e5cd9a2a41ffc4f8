/*
 * Turns each team operation into one HTTP call and builds the result from the JSON of the answer.
 * Nothing is caught, so a failed call or an unreadable answer reaches whoever awaits the task. No
 * list is kept here either: after a change, a caller that shows the team has to call getTeam again
 * or use the returned record. Arguments are taken by value, so the coroutine owns them across its
 * await.
 */
#include "features/admin/team/data/admin_team_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"

namespace tavik::admin {

QCoro::Task<AdminTeamList> AdminTeamApi::getTeam() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/admin/team"));
    co_return AdminTeamList::fromJson(answer.data);
}

QCoro::Task<AdminAccountRequest> AdminTeamApi::createRequest(QString email, QString firstName,
                                                             QString lastName, std::optional<QString> notes,
                                                             std::optional<QString> phone) {
    Json body = Json::object({{"email", email}, {"first_name", firstName}, {"last_name", lastName}});
    // An absent phone and an empty one give the same body, without the key. Nothing is trimmed at
    // this level, so a text of spaces is sent as it is.
    if (phone && !phone->isEmpty()) {
        body.set("phone", Json(*phone));
    }
    if (notes && !notes->isEmpty()) {
        body.set("notes", Json(*notes));
    }
    auto sending = client_->post(QStringLiteral("/admin/team/requests"), RequestBody(std::move(body)));
    const ApiResponse answer = co_await sending;
    co_return AdminAccountRequest::fromJson(answer.data);
}

QCoro::Task<std::pair<AdminAccountRequest, UserModel>> AdminTeamApi::confirmRequest(QString code,
                                                                                    QString requestId) {
    // The request's id goes into the path and the code into the body.
    auto sending = client_->post(Endpoints::adminTeamRequestConfirm(requestId),
                                 RequestBody(Json::object({{"code", code}})));
    const ApiResponse answer = co_await sending;
    const JsonReader r(answer.data);
    // One answer carries both records, under "request" and "user", so no second call is needed to
    // get the account.
    co_return std::make_pair(r.record("request", AdminAccountRequest::fromJson),
                             r.record("user", UserModel::fromJson));
}

QCoro::Task<AdminAccountRequest> AdminTeamApi::cancelRequest(QString requestId) {
    auto sending = client_->post(Endpoints::adminTeamRequestCancel(requestId));
    const ApiResponse answer = co_await sending;
    co_return AdminAccountRequest::fromJson(answer.data);
}

// Sends the state wanted, not a flip of the current one, so repeating the call asks for the same
// thing. Note the order of the arguments: the flag comes before the id.
QCoro::Task<UserModel> AdminTeamApi::setUserActive(bool active, QString userId) {
    auto sending =
        client_->patch(Endpoints::adminTeamUserActive(userId), Json::object({{"is_active", active}}));
    const ApiResponse answer = co_await sending;
    co_return UserModel::fromJson(answer.data);
}

// The API object shares ownership of the client, which therefore lives at least as long as it
// does.
const Provider<std::shared_ptr<AdminTeamApi>> adminTeamApiProvider{
    "adminTeamApiProvider",
    [](Ref& ref) { return std::make_shared<AdminTeamApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::admin
