/*
 * Sends the inbox calls through one shared ApiClient: a GET that must yield a list, and PATCH
 * requests that each name the request in the endpoint. The PATCH answers are dropped, so a normal
 * return is the only sign of success and a failure passes through co_await as an exception.
 */
#include "features/staff/service/data/service_requests_api.h"

#include "core/api/api_providers.h"
#include "core/api/endpoints.h"

namespace tavik::service {

QCoro::Task<Json> ServiceRequestsApi::replayServiceInbox() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/replay-ws/service-inbox"));
    // No body counts as an empty inbox and not as an error, so this test must come before the
    // array test, which would throw on null.
    if (answer.data.isNull()) {
        co_return Json::array();
    }
    if (!answer.data.isArray()) {
        throw JsonReadError("",
                            std::string("expected a list, got ") + JsonView::typeName(answer.data.type()));
    }
    co_return answer.data;
}

QCoro::Task<> ServiceRequestsApi::approveCommandeOpenRequest(QString requestId) {
    co_await client_->patch(Endpoints::commandeOpenRequestAccept(requestId));
}

QCoro::Task<> ServiceRequestsApi::declineCommandeOpenRequest(QString requestId, QString reason) {
    // The reason goes out even when empty: the key "refusal_reason" is always present.
    const Json body = Json::object({{"refusal_reason", reason}});
    co_await client_->patch(Endpoints::commandeOpenRequestRefuse(requestId), body);
}

QCoro::Task<> ServiceRequestsApi::forwardCancelRequest(QString requestId, QString deviceId) {
    // Forwarding gives the device but no reason; refuseCancelRequest() sends both.
    const Json body = Json::object({{"reviewed_from_device_id", deviceId}});
    co_await client_->patch(Endpoints::cancelRequestForward(requestId), body);
}

QCoro::Task<> ServiceRequestsApi::refuseCancelRequest(QString requestId, QString reason, QString deviceId) {
    const Json body = Json::object({{"reviewed_from_device_id", deviceId}, {"refusal_reason", reason}});
    co_await client_->patch(Endpoints::cancelRequestRefuse(requestId), body);
}

QCoro::Task<> ServiceRequestsApi::handleServiceRequest(QString requestId) {
    // Handling and cancelling send no body: the endpoint alone tells the two apart.
    co_await client_->patch(Endpoints::serviceRequestHandle(requestId));
}

QCoro::Task<> ServiceRequestsApi::cancelServiceRequest(QString requestId) {
    co_await client_->patch(Endpoints::serviceRequestCancel(requestId));
}

const Provider<std::shared_ptr<ServiceRequestsApi>> serviceRequestsApiProvider{
    "serviceRequestsApiProvider",
    [](Ref& ref) { return std::make_shared<ServiceRequestsApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::service
