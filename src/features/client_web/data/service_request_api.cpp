/*
 * Posts one request for a waiter and returns once the server has accepted it. The answer's body is
 * ignored, so success is the absence of an exception.
 */
#include "features/client_web/data/service_request_api.h"

#include "core/api/api_client.h"

namespace tavik::client_web {

ServiceRequestApi::ServiceRequestApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<> ServiceRequestApi::createServiceRequest(QString customReason, QString clientId,
                                                      QString commandeId, QString restoId, QString tableId,
                                                      QString requestType) {
    auto client = client_;
    // No value is checked or left out here: an empty customReason is sent as an empty string, and
    // requestType goes out unchanged.
    const Json body = Json::object({
        {"id_resto", restoId},
        {"id_commande", commandeId},
        {"id_table", tableId},
        {"id_client", clientId},
        {"request_type", requestType},
        {"custom_reason", customReason},
    });
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/service-requests/"), body);
    co_await posting;
}

}  // namespace tavik::client_web
