/*
 * Wraps the HTTP calls of the dispatch in coroutines that share one ApiClient. The reads turn a
 * null answer into an empty value, so callers need no case for it, and a failure leaves as an
 * exception through co_await.
 */
#include "features/staff/service/data/service_dispatch_api.h"

#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"

namespace tavik::service {

QCoro::Task<Json> ServiceDispatchApi::replayServiceDispatch() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/replay-ws/service-dispatch"));
    if (answer.data.isNull()) {
        co_return Json::object();
    }
    // Anything else, such as an array, is refused here with its type named, so the caller can rely
    // on getting an object.
    if (!answer.data.isObject()) {
        throw JsonReadError("",
                            std::string("expected an object, got ") + JsonView::typeName(answer.data.type()));
    }
    co_return answer.data;
}

QCoro::Task<QList<Table>> ServiceDispatchApi::getTablesByResto(QString restoId) {
    const ApiResponse answer = co_await client_->get(Endpoints::tablesByResto(restoId));
    if (answer.data.isNull()) {
        co_return QList<Table>();
    }
    co_return json::readList(answer.data, &Table::fromJson);
}

QCoro::Task<> ServiceDispatchApi::markContenirsServi(QString commandeId, QStringList contenirIds) {
    // For example {"commande_id": "c1", "contenir_ids": ["a", "b"]}. The body is a local of the
    // coroutine and so lives until the awaited patch ends.
    const Json body = Json::object({{"commande_id", commandeId}, {"contenir_ids", Json(contenirIds)}});
    co_await client_->patch(QStringLiteral("/contenir/servi"), body);
}

const Provider<std::shared_ptr<ServiceDispatchApi>> serviceDispatchApiProvider{
    "serviceDispatchApiProvider",
    [](Ref& ref) { return std::make_shared<ServiceDispatchApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::service
