/*
 * Sends a guest's request to cancel one order line as a single POST and returns nothing from the
 * answer.
 */
#include "features/client_web/data/cancel_request_api.h"

#include "core/api/api_client.h"

namespace tavik::client_web {

CancelRequestApi::CancelRequestApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<> CancelRequestApi::createCancelRequest(QString requestedByClientId, QString commandeId,
                                                    QString contenirId, QString reason) {
    // This copy lives in the coroutine frame, so the client survives even if this object is
    // destroyed during the wait.
    auto client = client_;
    const Json body = Json::object({
        {"id_commande", commandeId},
        {"id_contenir", contenirId},
        {"requested_by_client_id", requestedByClientId},
        {"reason", reason},
    });
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/cancel-requests/"), body);
    co_await posting;
}

}  // namespace tavik::client_web
