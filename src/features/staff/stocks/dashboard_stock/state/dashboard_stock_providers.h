#pragma once

// The stock dashboard's data: the period of its header, kept for the application's life, and one
// provider per section, each fetched again when the restaurant or the period changes and released
// with the page. No request takes the period yet: the figures cover what the server returns.

#include "core/models/inventory_item.h"
#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/stocks/dashboard_stock/models/stock_alert.h"
#include "features/staff/stocks/models/stock_movement.h"
#include "platform/state/state.h"

#include <QDateTime>

#include <optional>

namespace tavik::stocks {

struct DashboardStockDateRange {
    std::optional<QDateTime> start{};
    std::optional<QDateTime> end{};
    QString toString() const;
    bool operator==(const DashboardStockDateRange&) const = default;
};
size_t qHash(const DashboardStockDateRange& value, size_t seed = 0);

class DashboardStockDateRangeNotifier : public Notifier<DashboardStockDateRange> {
  public:
    DashboardStockDateRange build(Ref& ref) override;
    void setRange(const QDateTime& start, const QDateTime& end);
};

// The validated invoices not yet fully paid, in the order received.
QList<achats::Facture> facturesImpayees(const QList<achats::Facture>& factures);

extern const NotifierProvider<DashboardStockDateRangeNotifier> dashboardStockDateRangeProvider;
extern const FutureProvider<QList<InventoryItem>> dashboardStockCatalogueProvider;
extern const FutureProvider<QList<achats::BonCommande>> dashboardStockBcEnCoursProvider;
extern const FutureProvider<QList<achats::Facture>> dashboardStockFacturesImpayeesProvider;
extern const FutureProvider<QList<StockMovement>> dashboardStockDerniersMovementsProvider;
// Fails without a current restaurant.
extern const FutureProvider<StockWeeklyConsumption> dashboardStockFluxChartProvider;
// Fails without a current restaurant.
extern const FutureProvider<StockAlertSummary> dashboardStockAlertesProvider;

}  // namespace tavik::stocks
