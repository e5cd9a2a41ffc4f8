#pragma once

// How the inventory screens reach the stock-takes. The screens invalidate the list after a
// creation, a deletion or a validation, and a count's detail after a conflict.

#include "features/staff/stocks/models/stock_inventory_count.h"
#include "platform/state/state.h"

namespace tavik::stocks {

// Empty without a current restaurant (no request).
extern const FutureProvider<QList<StockInventoryCount>> stockInventoryCountsListProvider;
// One count with its lines, by id.
extern const FutureProviderFamily<StockInventoryCount, QString> stockInventoryCountDetailProvider;

}  // namespace tavik::stocks
