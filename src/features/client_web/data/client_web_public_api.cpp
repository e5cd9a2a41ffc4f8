/*
 * Reads what the customer pages need before and around an order, with one GET per call. Paths come
 * from Endpoints, and answers go through requiredBody before they are parsed, so no method here
 * has a "nothing found" result. The class keeps no results, so a repeated call makes a new
 * request.
 */
#include "features/client_web/data/client_web_public_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "features/client_web/data/client_web_response.h"

namespace tavik::client_web {

ClientWebPublicApi::ClientWebPublicApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<RestoPublicResp> ClientWebPublicApi::getPublicRestos(QString restoId) {
    // Held in the coroutine frame, so the client outlives this object if needed; the methods below
    // do the same.
    auto client = client_;
    const QString path = Endpoints::restosPublic(restoId);
    QCoro::Task<ApiResponse> asking = client->get(path);
    const ApiResponse answer = co_await asking;
    co_return RestoPublicResp::fromJson(requiredBody(answer));
}

QCoro::Task<QrCodePublicResp> ClientWebPublicApi::resolveQrCodesPublic(QString token) {
    auto client = client_;
    const QString path = Endpoints::qrCodesScan(token);
    QCoro::Task<ApiResponse> asking = client->get(path);
    const ApiResponse answer = co_await asking;
    co_return QrCodePublicResp::fromJson(requiredBody(answer));
}

QCoro::Task<CheckClientSessionResp> ClientWebPublicApi::checkSession(QString clientId, QString tableId) {
    auto client = client_;
    // Both ids go into the path, guest first and then table; as both are plain strings, the
    // compiler would not notice a swap.
    const QString path = Endpoints::clientsCanSwitchTable(clientId, tableId);
    QCoro::Task<ApiResponse> asking = client->get(path);
    const ApiResponse answer = co_await asking;
    co_return CheckClientSessionResp::fromJson(requiredBody(answer));
}

QCoro::Task<ClickAndCollectPublicConfig> ClientWebPublicApi::getClickAndCollectPublicConfig(QString restoId) {
    auto client = client_;
    const QString path = Endpoints::clickAndCollectPublicConfig(restoId);
    QCoro::Task<ApiResponse> asking = client->get(path);
    const ApiResponse answer = co_await asking;
    co_return ClickAndCollectPublicConfig::fromJson(requiredBody(answer));
}

}  // namespace tavik::client_web
