#include "features/staff/stocks/dashboard_stock/state/dashboard_stock_providers.h"

#include "core/api/services/inventory_items_api.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/bc/data/bons_commande_api.h"
#include "features/staff/achats/factures/data/factures_api.h"
#include "features/staff/stocks/dashboard_stock/data/stock_dashboard_api.h"
#include "features/staff/stocks/data/stock_movements_api.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

#include <QHash>

#include <stdexcept>

namespace tavik::stocks {

namespace {

// The current restaurant, the period watched too so that a new period fetches again.
std::optional<QString> dashboardResto(Ref& ref) {
    ref.watch(dashboardStockDateRangeProvider);
    std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (restoId && restoId->isEmpty()) {
        return std::nullopt;
    }
    return restoId;
}

QString localIsoText(const QDateTime& moment) {
    return moment.toLocalTime().toString(Qt::ISODateWithMs).left(23);
}

}  // namespace

QString DashboardStockDateRange::toString() const {
    const auto text = [](const std::optional<QDateTime>& m) {
        return m ? m->toString(Qt::ISODateWithMs) : QStringLiteral("null");
    };
    return QStringLiteral("DashboardStockDateRange(start: %1, end: %2)").arg(text(start), text(end));
}

size_t qHash(const DashboardStockDateRange& value, size_t seed) {
    return qHashMulti(seed, value.start.value_or(QDateTime()), value.end.value_or(QDateTime()));
}

DashboardStockDateRange DashboardStockDateRangeNotifier::build(Ref&) {
    return {};
}

void DashboardStockDateRangeNotifier::setRange(const QDateTime& start, const QDateTime& end) {
    setState({.start = start, .end = end});
}

QList<achats::Facture> facturesImpayees(const QList<achats::Facture>& factures) {
    QList<achats::Facture> kept;
    for (const achats::Facture& f : factures) {
        if (f.statut == QStringLiteral("VALIDEE") && f.statutPaiement != QStringLiteral("PAYEE")) {
            kept.append(f);
        }
    }
    return kept;
}

const NotifierProvider<DashboardStockDateRangeNotifier> dashboardStockDateRangeProvider{
    "dashboardStockDateRangeProvider"};

const FutureProvider<QList<InventoryItem>> dashboardStockCatalogueProvider{
    "dashboardStockCatalogueProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<InventoryItem>> {
        const std::optional<QString> restoId = dashboardResto(ref);
        if (!restoId) {
            co_return QList<InventoryItem>();
        }
        const std::shared_ptr<InventoryItemsApi> api = ref.read(inventoryItemsApiProvider);
        auto loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<QList<achats::BonCommande>> dashboardStockBcEnCoursProvider{
    "dashboardStockBcEnCoursProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<achats::BonCommande>> {
        const std::optional<QString> restoId = dashboardResto(ref);
        if (!restoId) {
            co_return QList<achats::BonCommande>();
        }
        const std::shared_ptr<achats::BonsCommandeApi> api = ref.read(achats::bonsCommandeApiProvider);
        auto loading = api->listByRestoNStatut(
            *restoId, {QStringLiteral("RECUE_PARTIELLEMENT"), QStringLiteral("ENVOYEE")});
        co_return co_await loading;
    }};

const FutureProvider<QList<achats::Facture>> dashboardStockFacturesImpayeesProvider{
    "dashboardStockFacturesImpayeesProvider", AutoDispose,
    [](Ref& ref) -> QCoro::Task<QList<achats::Facture>> {
        const std::optional<QString> restoId = dashboardResto(ref);
        if (!restoId) {
            co_return QList<achats::Facture>();
        }
        const std::shared_ptr<achats::FacturesApi> api = ref.read(achats::facturesApiProvider);
        auto loading = api->listByRestoNStatut(*restoId);
        const QList<achats::Facture> factures = co_await loading;
        co_return facturesImpayees(factures);
    }};

const FutureProvider<QList<StockMovement>> dashboardStockDerniersMovementsProvider{
    "dashboardStockDerniersMovementsProvider", AutoDispose,
    [](Ref& ref) -> QCoro::Task<QList<StockMovement>> {
        const std::optional<QString> restoId = dashboardResto(ref);
        if (!restoId) {
            co_return QList<StockMovement>();
        }
        const QDateTime now = ref.read(clockProvider)->now();
        const QDateTime from = now.addSecs(-31'536'000);
        const std::shared_ptr<StockMovementsApi> api = ref.read(stockMovementsApiProvider);
        auto loading = api->listByResto(*restoId, localIsoText(from), localIsoText(now));
        co_return co_await loading;
    }};

const FutureProvider<StockWeeklyConsumption> dashboardStockFluxChartProvider{
    "dashboardStockFluxChartProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<StockWeeklyConsumption> {
        const std::optional<QString> restoId = dashboardResto(ref);
        if (!restoId) {
            throw std::logic_error("Resto courant indisponible — flux non chargeable.");
        }
        const std::shared_ptr<StockMovementsApi> api = ref.read(stockMovementsApiProvider);
        auto loading = api->chartByResto(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<StockAlertSummary> dashboardStockAlertesProvider{
    "dashboardStockAlertesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<StockAlertSummary> {
        const std::optional<QString> restoId = dashboardResto(ref);
        if (!restoId) {
            throw std::logic_error("Resto courant indisponible — alertes non chargeables.");
        }
        const std::shared_ptr<StockDashboardApi> api = ref.read(stockDashboardApiProvider);
        auto loading = api->getStockAlerts(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::stocks
