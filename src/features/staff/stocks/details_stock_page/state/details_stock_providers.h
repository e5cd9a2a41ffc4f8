#pragma once

// What the article detail page follows, one entry per article: the article, its last ten
// movements and its weekly consumption. Each card follows its own entry, so one can fail while
// the others show; a change invalidates the entries it touched.

#include "core/api/services/inventory_items_api.h"
#include "features/staff/stocks/data/stock_movements_api.h"
#include "platform/state/state.h"

namespace tavik::stocks {

extern const FutureProviderFamily<InventoryItem, QString> inventoryItemDetailProvider;
extern const FutureProviderFamily<QList<StockMovement>, QString> stockMovementsByItemProvider;
extern const FutureProviderFamily<StockWeeklyConsumption, QString> stockWeeklyConsumptionProvider;

}  // namespace tavik::stocks
