/*
 * Sends a customer's new name as a PATCH and ignores the answer's body.
 */
#include "features/client_web/data/clients_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"

namespace tavik::client_web {

ClientsApi::ClientsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<> ClientsApi::changeName(QString clientId, QString newName) {
    // The local shared pointer keeps the HTTP client alive while the request is pending, even if
    // this object is destroyed.
    auto client = client_;
    const QString path = Endpoints::clientsChangeName(clientId);
    const Json body = Json::object({{"new_name", newName}});
    QCoro::Task<ApiResponse> renaming = client->patch(path, body);
    co_await renaming;
}

}  // namespace tavik::client_web
