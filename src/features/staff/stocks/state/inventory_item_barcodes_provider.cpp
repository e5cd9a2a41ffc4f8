/*
 * Loads one article's barcodes with a single listBarcodes request per load of its entry.
 */
#include "features/staff/stocks/state/inventory_item_barcodes_provider.h"

namespace tavik::stocks {

const FutureProviderFamily<QList<InventoryItemBarcode>, QString> inventoryItemBarcodesProvider{
    "inventoryItemBarcodesProvider", AutoDispose,
    [](Ref& ref, const QString& itemId) -> QCoro::Task<QList<InventoryItemBarcode>> {
        // Copied into the coroutine's frame because the referenced id might be gone after a
        // suspension.
        const QString id = itemId;
        const std::shared_ptr<InventoryItemsApi> api = ref.read(inventoryItemsApiProvider);
        QCoro::Task<QList<InventoryItemBarcode>> loading = api->listBarcodes(id);
        co_return co_await loading;
    }};

}  // namespace tavik::stocks
