/*
 * Loads two views of a table's shared cart, the counter pickup and the preparation details, into
 * the same record type. Customer ids travel as JSON text inside a single query parameter. An empty
 * body raises JsonReadError in both calls.
 */
#include "features/client_web/data/shared_cart_api.h"

#include "core/api/api_client.h"
#include "features/client_web/data/client_web_response.h"

namespace tavik::client_web {

namespace {

// Two ids become one value holding a JSON array, such as ["a","b"], not a repeated parameter; an
// empty list becomes an empty array.
QString encodedIds(const QStringList& ids) {
    return Json(ids).toText();
}

}  // namespace

SharedCartApi::SharedCartApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<SharedCartResp> SharedCartApi::getSharedCounterPickup(std::optional<QStringList> clientIds,
                                                                  std::optional<QString> commandeId,
                                                                  QString restoId, QString tableId) {
    auto client = client_;
    QueryParams query{{QStringLiteral("id_resto"), restoId}, {QStringLiteral("id_table"), tableId}};
    // A missing list and an empty one count the same. Ids ["a"] with order "o1" send only
    // client_ids; [] with "o1" sends only commande_id; [] with an empty order sends neither,
    // leaving the restaurant and table.
    const bool sendsIds = clientIds && !clientIds->isEmpty();
    if (sendsIds) {
        query.append({QStringLiteral("client_ids"), encodedIds(*clientIds)});
    } else if (commandeId && !commandeId->isEmpty()) {
        query.append({QStringLiteral("commande_id"), *commandeId});
    }
    QCoro::Task<ApiResponse> asking = client->get(QStringLiteral("/contenir/shared-counter-pickup/"), query);
    const ApiResponse answer = co_await asking;
    co_return SharedCartResp::fromJson(requiredBody(answer));
}

QCoro::Task<SharedCartResp> SharedCartApi::getPreparationDetails(QStringList clientIds, QString tableId) {
    auto client = client_;
    // There is no fallback to an order here, so the parameter stays even when the list is empty.
    const QueryParams query{{QStringLiteral("client_ids"), encodedIds(clientIds)},
                            {QStringLiteral("id_table"), tableId}};
    QCoro::Task<ApiResponse> asking = client->get(QStringLiteral("/contenir/preparation-details/"), query);
    const ApiResponse answer = co_await asking;
    co_return SharedCartResp::fromJson(requiredBody(answer));
}

}  // namespace tavik::client_web
