#pragma once

// The containers of one article, keyed by its id; every add, edit and delete invalidates the
// article's entry.

#include "features/staff/stocks/data/inventory_container_types_api.h"
#include "platform/state/state.h"

namespace tavik::stocks {

extern const FutureProviderFamily<QList<InventoryContainerType>, QString>
    inventoryContainerTypesByItemProvider;

}  // namespace tavik::stocks
