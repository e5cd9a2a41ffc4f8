#include "features/staff/stocks/details_stock_page/state/details_stock_providers.h"

namespace tavik::stocks {

const FutureProviderFamily<InventoryItem, QString> inventoryItemDetailProvider{
    "inventoryItemDetailProvider", AutoDispose,
    [](Ref& ref, const QString& itemId) -> QCoro::Task<InventoryItem> {
        const QString id = itemId;
        const std::shared_ptr<InventoryItemsApi> api = ref.read(inventoryItemsApiProvider);
        QCoro::Task<InventoryItem> loading = api->getById(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<StockMovement>, QString> stockMovementsByItemProvider{
    "stockMovementsByItemProvider", AutoDispose,
    [](Ref& ref, const QString& itemId) -> QCoro::Task<QList<StockMovement>> {
        const QString id = itemId;
        const std::shared_ptr<StockMovementsApi> api = ref.read(stockMovementsApiProvider);
        QCoro::Task<QList<StockMovement>> loading = api->listByItem(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<StockWeeklyConsumption, QString> stockWeeklyConsumptionProvider{
    "stockWeeklyConsumptionProvider", AutoDispose,
    [](Ref& ref, const QString& itemId) -> QCoro::Task<StockWeeklyConsumption> {
        const QString id = itemId;
        const std::shared_ptr<StockMovementsApi> api = ref.read(stockMovementsApiProvider);
        QCoro::Task<StockWeeklyConsumption> loading = api->weeklyConsumptionByItem(id);
        co_return co_await loading;
    }};

}  // namespace tavik::stocks
