#pragma once

// The containers of the stock articles.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/stocks/models/inventory_container_type.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::stocks {

// What a container is created or updated with.
struct InventoryContainerValues {
    QString nom{};
    double contenance = 0;
    bool isDefault = false;
    QString inventoryItemId{};
    QString idResto{};

    Json toBody() const;
};

class InventoryContainerTypesApi {
  public:
    explicit InventoryContainerTypesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The article's containers, in the server's order.
    QCoro::Task<QList<InventoryContainerType>> listByItem(QString itemId);
    // The answers are not read.
    QCoro::Task<> create(InventoryContainerValues values);
    QCoro::Task<> update(QString containerId, InventoryContainerValues values);
    QCoro::Task<> del(QString containerId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<InventoryContainerTypesApi>> inventoryContainerTypesApiProvider;

}  // namespace tavik::stocks
