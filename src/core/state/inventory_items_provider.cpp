/*
 * Loads the stock list through the items API for whichever restaurant is current, and loads it
 * again when that restaurant's id changes.
 */
#include "core/state/inventory_items_provider.h"

namespace tavik {

const FutureProvider<QList<InventoryItem>> inventoryItemsProvider{
    "inventoryItemsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<InventoryItem>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<InventoryItem>();
        }
        // Read rather than watched: a replaced API object does not reload the list.
        const std::shared_ptr<InventoryItemsApi> api = ref.read(inventoryItemsApiProvider);
        QCoro::Task<QList<InventoryItem>> loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik
