/*
 * Loads one article's containers with a single listByItem request per load of its entry.
 */
#include "features/staff/stocks/state/inventory_container_types_provider.h"

namespace tavik::stocks {

const FutureProviderFamily<QList<InventoryContainerType>, QString> inventoryContainerTypesByItemProvider{
    "inventoryContainerTypesByItemProvider", AutoDispose,
    [](Ref& ref, const QString& itemId) -> QCoro::Task<QList<InventoryContainerType>> {
        // The copy lives in the coroutine's frame, so it stays valid after a suspension, which the
        // reference might not.
        const QString id = itemId;
        const std::shared_ptr<InventoryContainerTypesApi> api = ref.read(inventoryContainerTypesApiProvider);
        QCoro::Task<QList<InventoryContainerType>> loading = api->listByItem(id);
        co_return co_await loading;
    }};

}  // namespace tavik::stocks
