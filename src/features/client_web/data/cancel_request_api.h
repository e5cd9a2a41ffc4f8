#pragma once

// A guest asks the preparation staff to cancel one ordered line, with a reason.

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

class CancelRequestApi {
  public:
    explicit CancelRequestApi(std::shared_ptr<ApiClient> client);

    QCoro::Task<> createCancelRequest(QString requestedByClientId, QString commandeId, QString contenirId,
                                      QString reason);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::client_web
