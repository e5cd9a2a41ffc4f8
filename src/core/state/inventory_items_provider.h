#pragma once

// The current restaurant's stock articles. Screens that change articles invalidate it.

#include "core/api/services/inventory_items_api.h"
#include "core/state/current_context_providers.h"
#include "platform/state/state.h"

namespace tavik {

// Empty without a current restaurant (no request); released when nothing watches it.
extern const FutureProvider<QList<InventoryItem>> inventoryItemsProvider;

}  // namespace tavik
