#include "features/staff/pos/data/tables_api.h"

#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::pos {

QCoro::Task<QList<TableEntity>> TablesApi::listComptoirsByResto(QString restoId) {
    auto request = client_->get(Endpoints::tablesComptoirsByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return answers::list<TableEntity>(answer);
}

QCoro::Task<QList<TableEntity>> TablesApi::listByResto(QString restoId) {
    auto request = client_->get(Endpoints::tablesByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return answers::list<TableEntity>(answer);
}

QCoro::Task<QList<PastOrder>> TablesApi::listPastOrdersByResto(QString restoId, int offset) {
    auto request = client_->get(Endpoints::commandeByResto(restoId),
                                {{QStringLiteral("statut"), QStringLiteral("TOUTES")},
                                 {QStringLiteral("offset"), offset},
                                 {QStringLiteral("limit"), kPastOrdersPageSize}});
    const ApiResponse answer = co_await request;
    co_return answers::list<PastOrder>(answer);
}

const Provider<std::shared_ptr<TablesApi>> tablesApiProvider{
    "posTablesApiProvider",
    [](Ref& ref) { return std::make_shared<TablesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::pos
