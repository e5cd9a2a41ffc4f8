/*
 * Loads stock-takes through the StockInventoryApi: the list for the current restaurant, and one
 * count by its id. The list watches the current restaurant, so a switch loads it again, while both
 * merely read the API object.
 */
#include "features/staff/stocks/state/stock_inventory_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/stocks/data/stock_inventory_api.h"

namespace tavik::stocks {

const FutureProvider<QList<StockInventoryCount>> stockInventoryCountsListProvider{
    "stockInventoryCountsListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<StockInventoryCount>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<StockInventoryCount>();
        }
        const std::shared_ptr<StockInventoryApi> api = ref.read(stockInventoryApiProvider);
        auto loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

const FutureProviderFamily<StockInventoryCount, QString> stockInventoryCountDetailProvider{
    "stockInventoryCountDetailProvider", AutoDispose,
    [](Ref& ref, const QString& countId) -> QCoro::Task<StockInventoryCount> {
        // Copied into the coroutine's frame, since `countId` is a reference and the id has to
        // outlive the suspension below.
        const QString id = countId;
        const std::shared_ptr<StockInventoryApi> api = ref.read(stockInventoryApiProvider);
        auto loading = api->getById(id);
        co_return co_await loading;
    }};

}  // namespace tavik::stocks
