#pragma once

// The barcodes of one article, keyed by its id; every add, move and delete invalidates it.

#include "features/staff/stocks/data/inventory_items_api.h"
#include "platform/state/state.h"

namespace tavik::stocks {

inline const FutureProviderFamily<QList<InventoryItemBarcode>, QString> inventoryItemBarcodesProvider{
    "inventoryItemBarcodesProvider", AutoDispose,
    [](Ref& ref, const QString& itemId) -> QCoro::Task<QList<InventoryItemBarcode>> {
        const QString id = itemId;
        const std::shared_ptr<InventoryItemsApi> api = ref.read(inventoryItemsApiProvider);
        QCoro::Task<QList<InventoryItemBarcode>> loading = api->listBarcodes(id);
        co_return co_await loading;
    }};

}  // namespace tavik::stocks
