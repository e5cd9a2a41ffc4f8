#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

// The guest's customer record: its display name.
class ClientsApi {
  public:
    explicit ClientsApi(std::shared_ptr<ApiClient> client);

    QCoro::Task<> changeName(QString clientId, QString newName);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::client_web
