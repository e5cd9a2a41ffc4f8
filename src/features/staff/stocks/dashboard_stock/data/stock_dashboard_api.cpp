/*
 * Sends the stock alert requests of one restaurant and turns the answers into typed records. Both
 * calls are coroutines that suspend until the answer arrives.
 */
#include "features/staff/stocks/dashboard_stock/data/stock_dashboard_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

// The id is taken by value so that the coroutine owns its copy: a reference could outlive the
// caller's string while the request is pending.
QCoro::Task<StockAlertSummary> StockDashboardApi::getStockAlerts(QString restoId) {
    auto request = client_->get(Endpoints::stockAlertsByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return StockAlertSummary::fromJson(answer.data);
}

QCoro::Task<QList<achats::BonCommande>> StockDashboardApi::generateBcFromAlerts(QString restoId) {
    const RequestBody body(Json::object({{"id_resto", restoId}, {"item_ids", nullptr}}));
    auto sending = client_->post(u"/stock-alerts/generate-bc"_s, body);
    const ApiResponse answer = co_await sending;
    co_return answers::list<achats::BonCommande>(answer);
}

const Provider<std::shared_ptr<StockDashboardApi>> stockDashboardApiProvider{
    "stockDashboardApiProvider",
    [](Ref& ref) { return std::make_shared<StockDashboardApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::stocks
