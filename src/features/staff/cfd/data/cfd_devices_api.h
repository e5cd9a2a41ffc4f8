#pragma once

#include "core/api/api_client.h"
#include "core/models/device_model.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace tavik::cfd {

// The restaurant's shared terminals, from which the customer display names the tills it may
// mirror. Failures reach the caller as their AppException.
class CfdDevicesApi {
  public:
    static constexpr int kLimit = 100;

    explicit CfdDevicesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The first 100 devices of the restaurant, in the server's order.
    QCoro::Task<QList<DeviceModel>> listByResto(QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<CfdDevicesApi>> cfdDevicesApiProvider;

}  // namespace tavik::cfd
