#pragma once

// The current restaurant's stock articles. Screens that change articles invalidate it.

#include "core/state/current_context_providers.h"
#include "features/staff/stocks/data/inventory_items_api.h"
#include "platform/state/state.h"

namespace tavik::stocks {

// Empty without a current restaurant (no request); released when nothing watches it.
inline const FutureProvider<QList<InventoryItem>> inventoryItemsProvider{
    "inventoryItemsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<InventoryItem>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<InventoryItem>();
        }
        const std::shared_ptr<InventoryItemsApi> api = ref.read(inventoryItemsApiProvider);
        QCoro::Task<QList<InventoryItem>> loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::stocks
