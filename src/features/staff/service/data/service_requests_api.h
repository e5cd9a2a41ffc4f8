#pragma once

// The service page's requests about the inbox: its replay and the six answers to a request. Each
// answer returns nothing and fails with its AppException kind; ids and the device id are sent as
// given, also empty. None carries an idempotency key, so none is sent twice by the client.

#include "core/api/api_client.h"
#include "core/utils/json.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tavik::service {

class ServiceRequestsApi {
  public:
    explicit ServiceRequestsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The inbox as a JSON array (read with readServiceInboxReplay); an empty array for an answer
    // without body, JsonReadError for anything but an array.
    QCoro::Task<Json> replayServiceInbox();

    QCoro::Task<> approveCommandeOpenRequest(QString requestId);
    QCoro::Task<> declineCommandeOpenRequest(QString requestId, QString reason);
    QCoro::Task<> forwardCancelRequest(QString requestId, QString deviceId);
    QCoro::Task<> refuseCancelRequest(QString requestId, QString reason, QString deviceId);
    QCoro::Task<> handleServiceRequest(QString requestId);
    QCoro::Task<> cancelServiceRequest(QString requestId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<ServiceRequestsApi>> serviceRequestsApiProvider;

}  // namespace tavik::service
