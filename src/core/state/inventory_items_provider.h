#pragma once

// The current restaurant's stock articles. Screens that change articles invalidate it.

#include "core/state/current_context_providers.h"
#include "features/staff/stocks/data/inventory_items_api.h"
#include "platform/state/state.h"

namespace tavik::stocks {

// Empty without a current restaurant (no request); released when nothing watches it.
extern const FutureProvider<QList<InventoryItem>> inventoryItemsProvider;

}  // namespace tavik::stocks
