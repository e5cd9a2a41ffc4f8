#pragma once

// The containers of one article, keyed by its id; every add, edit and delete invalidates the
// article's entry.

#include "features/staff/stocks/data/inventory_container_types_api.h"
#include "platform/state/state.h"

namespace tavik::stocks {

inline const FutureProviderFamily<QList<InventoryContainerType>, QString>
    inventoryContainerTypesByItemProvider{
        "inventoryContainerTypesByItemProvider", AutoDispose,
        [](Ref& ref, const QString& itemId) -> QCoro::Task<QList<InventoryContainerType>> {
            const QString id = itemId;
            const std::shared_ptr<InventoryContainerTypesApi> api =
                ref.read(inventoryContainerTypesApiProvider);
            QCoro::Task<QList<InventoryContainerType>> loading = api->listByItem(id);
            co_return co_await loading;
        }};

}  // namespace tavik::stocks
