/*
 * Reads and writes stock movements for one article or one restaurant id. Reads put their date
 * bounds and paging in the query, writes turn a request struct into a JSON body, and each call
 * then awaits the client and parses the answer into a model. The optional parts are left out of
 * the query or body rather than sent as null. Page sizes are fixed here, and only the search lets
 * its caller move the offset.
 */
#include "features/staff/stocks/data/stock_movements_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// Each bound is tested on its own, so a range may be open at either end. Only presence counts: a
// bound holding an empty text is still sent.
void addBounds(QueryParams& query, const std::optional<QString>& dateFrom,
               const std::optional<QString>& dateTo) {
    if (dateFrom) {
        query.append({u"date_from"_s, *dateFrom});
    }
    if (dateTo) {
        query.append({u"date_to"_s, *dateTo});
    }
}

}  // namespace

Json EntreeManuelleRequest::toBody() const {
    Json body = Json::object({{"inventory_item_id", itemId}, {"quantite", quantite}, {"id_resto", restoId}});
    // A price of 0 is a given price and is sent; only an absent one is left out. The same holds
    // for nb_conteneurs below.
    if (prixUnitaire) {
        body.set("prix_unitaire", *prixUnitaire);
    }
    if (!motif.isEmpty()) {
        body.set("motif", motif);
    }
    // Absent and empty both mean no container, so the server is not sent an empty id.
    // nb_conteneurs is tested separately and can go out without a container type.
    if (containerTypeId && !containerTypeId->isEmpty()) {
        body.set("container_type_id", *containerTypeId);
    }
    if (nbConteneurs) {
        body.set("nb_conteneurs", *nbConteneurs);
    }
    return body;
}

// Differs from the entry's body in two ways: "motif" is sent even when empty, and there is no
// price. The free detail goes out only when there is some.
Json SortieManuelleRequest::toBody() const {
    Json body = Json::object(
        {{"inventory_item_id", itemId}, {"quantite", quantite}, {"motif", motif}, {"id_resto", restoId}});
    if (!motifDetail.isEmpty()) {
        body.set("motif_detail", motifDetail);
    }
    if (containerTypeId && !containerTypeId->isEmpty()) {
        body.set("container_type_id", *containerTypeId);
    }
    if (nbConteneurs) {
        body.set("nb_conteneurs", *nbConteneurs);
    }
    return body;
}

// With only a lower bound, offset 50 and the search "  lait ", this gives date_from, q=lait,
// limit=50, offset=50. A search made of spaces adds no "q". The offset counts movements, not
// pages: the third page starts at 100.
QueryParams stockMovementsSearchQuery(const std::optional<QString>& dateFrom,
                                      const std::optional<QString>& dateTo, qint64 offset,
                                      const QString& search) {
    QueryParams query;
    addBounds(query, dateFrom, dateTo);
    const QString q = search.trimmed();
    if (!q.isEmpty()) {
        query.append({u"q"_s, q});
    }
    query.append({u"limit"_s, 50});
    query.append({u"offset"_s, offset});
    return query;
}

QCoro::Task<QList<StockMovement>> StockMovementsApi::listByItem(QString itemId) {
    auto request =
        client_->get(Endpoints::stockMovementsByItem(itemId), {{u"limit"_s, 10}, {u"offset"_s, 0}});
    const ApiResponse answer = co_await request;
    co_return answers::list<StockMovement>(answer);
}

QCoro::Task<StockWeeklyConsumption> StockMovementsApi::weeklyConsumptionByItem(QString itemId) {
    auto request = client_->get(Endpoints::stockWeeklyConsumptionByItem(itemId));
    const ApiResponse answer = co_await request;
    co_return StockWeeklyConsumption::fromJson(answer.data);
}

QCoro::Task<StockMovementStats> StockMovementsApi::statsByResto(QString restoId,
                                                                std::optional<QString> dateFrom,
                                                                std::optional<QString> dateTo) {
    // Without bounds the query stays empty and the request carries no date limit.
    QueryParams query;
    addBounds(query, dateFrom, dateTo);
    auto request = client_->get(Endpoints::stockMovementsStatsByResto(restoId), query);
    const ApiResponse answer = co_await request;
    co_return StockMovementStats::fromJson(answer.data);
}

QCoro::Task<StockMovementListResponse> StockMovementsApi::searchByResto(QString restoId,
                                                                        std::optional<QString> dateFrom,
                                                                        std::optional<QString> dateTo,
                                                                        qint64 offset, QString search) {
    auto request = client_->get(Endpoints::stockMovementsSearchByResto(restoId),
                                stockMovementsSearchQuery(dateFrom, dateTo, offset, search));
    const ApiResponse answer = co_await request;
    co_return StockMovementListResponse::fromJson(answer.data);
}

QCoro::Task<QList<StockMovement>> StockMovementsApi::listByResto(QString restoId, QString dateFrom,
                                                                 QString dateTo) {
    // Unlike the search, the bounds are plain texts here and go out unchecked, so the caller must
    // supply both.
    const QueryParams query{
        {u"date_from"_s, dateFrom}, {u"date_to"_s, dateTo}, {u"limit"_s, 6}, {u"offset"_s, 0}};
    auto request = client_->get(Endpoints::stockMovementsByResto(restoId), query);
    const ApiResponse answer = co_await request;
    co_return answers::list<StockMovement>(answer);
}

QCoro::Task<StockWeeklyConsumption> StockMovementsApi::chartByResto(QString restoId) {
    // The window is fixed at 7 days; the answer is read into the same model as an article's weekly
    // consumption.
    auto request = client_->get(Endpoints::stockMovementsChartByResto(restoId), {{u"days"_s, 7}});
    const ApiResponse answer = co_await request;
    co_return StockWeeklyConsumption::fromJson(answer.data);
}

QCoro::Task<StockMovement> StockMovementsApi::entreeManuelle(EntreeManuelleRequest request) {
    // toBody() decides which optional fields go out. The movement returned is the one in the
    // server's answer, not a copy of the request.
    const RequestBody body(request.toBody());
    auto sending = client_->post(u"/stock-movements/entree-manuelle"_s, body);
    const ApiResponse answer = co_await sending;
    co_return StockMovement::fromJson(answer.data);
}

// Same path as entreeManuelle(), with the exit's own body and address.
QCoro::Task<StockMovement> StockMovementsApi::sortieManuelle(SortieManuelleRequest request) {
    const RequestBody body(request.toBody());
    auto sending = client_->post(u"/stock-movements/sortie-manuelle"_s, body);
    const ApiResponse answer = co_await sending;
    co_return StockMovement::fromJson(answer.data);
}

const Provider<std::shared_ptr<StockMovementsApi>> stockMovementsApiProvider{
    "stockMovementsApiProvider",
    [](Ref& ref) { return std::make_shared<StockMovementsApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::stocks
