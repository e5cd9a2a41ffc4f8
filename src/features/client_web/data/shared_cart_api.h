#pragma once

// What the guest's table has waiting at the counter and in preparation. Failed requests raise the
// client's AppException unchanged.

#include "core/models/shared_cart.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

class SharedCartApi {
  public:
    explicit SharedCartApi(std::shared_ptr<ApiClient> client);

    // "client_ids" when ids are given; "commande_id" only when no id is sent and the order is known.
    QCoro::Task<SharedCartResp> getSharedCounterPickup(std::optional<QStringList> clientIds,
                                                       std::optional<QString> commandeId, QString restoId,
                                                       QString tableId);
    // "client_ids" always sent, an empty list included.
    QCoro::Task<SharedCartResp> getPreparationDetails(QStringList clientIds, QString tableId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::client_web
