#pragma once

// The stock-takes' REST client: list, create, read with lines, send counted quantities,
// validate and delete. Maps and catches nothing.

#include "features/staff/stocks/models/stock_inventory_count.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}  // namespace tavik

namespace tavik::stocks {

// One counted quantity to send; none sends the line's id alone.
struct InventoryLineUpdate {
    QString id{};
    std::optional<double> quantiteReelle{};
};

// {"lignes": [{"id", "quantite_reelle" only when given}, ...]} in the given order.
Json inventoryLinesBody(const QList<InventoryLineUpdate>& lines);

class StockInventoryApi {
  public:
    explicit StockInventoryApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The first 20 counts, in the server's order.
    QCoro::Task<QList<StockInventoryCount>> listByResto(QString restoId);
    QCoro::Task<StockInventoryCount> getById(QString countId);
    // `dateInventaire` is sent as the local date-time it holds (no zone when it is local time).
    QCoro::Task<StockInventoryCount> create(QDateTime dateInventaire, QString restoId);
    QCoro::Task<StockInventoryCount> updateLines(QString countId, QList<InventoryLineUpdate> lines);
    QCoro::Task<StockInventoryCount> validate(QString countId);
    QCoro::Task<> remove(QString countId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<StockInventoryApi>> stockInventoryApiProvider;

}  // namespace tavik::stocks
