#pragma once

// The low-stock alerts and the server's generation of one draft purchase order per supplier.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/stocks/dashboard_stock/models/stock_alert.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik {
class ApiClient;
}  // namespace tavik

namespace tavik::stocks {

class StockDashboardApi {
  public:
    explicit StockDashboardApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<StockAlertSummary> getStockAlerts(QString restoId);
    // The server picks the articles ("item_ids" is always null) and groups them by supplier.
    QCoro::Task<QList<achats::BonCommande>> generateBcFromAlerts(QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<StockDashboardApi>> stockDashboardApiProvider;

}  // namespace tavik::stocks
