#pragma once

// A guest calls a waiter to the table. A refusal (403 when the table changed) raises the client's
// AppException unchanged.

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

class ServiceRequestApi {
  public:
    explicit ServiceRequestApi(std::shared_ptr<ApiClient> client);

    // `requestType`: "PAYMENT_TPE", "PAYMENT_CASH", "NEED_WATER" or "OTHER".
    QCoro::Task<> createServiceRequest(QString customReason, QString clientId, QString commandeId,
                                       QString restoId, QString tableId, QString requestType);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::client_web
