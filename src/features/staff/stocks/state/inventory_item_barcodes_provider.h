#pragma once

// The barcodes of one article, keyed by its id; every add, move and delete invalidates it.

#include "core/api/services/inventory_items_api.h"
#include "platform/state/state.h"

namespace tavik::stocks {

extern const FutureProviderFamily<QList<InventoryItemBarcode>, QString> inventoryItemBarcodesProvider;

}  // namespace tavik::stocks
