/*
 * Reads the bill, starts or cancels an online payment and lists past receipts, one request per
 * call. Arguments go out as the caller gives them, and no payment state is kept here, so
 * cancelPayment needs the session id from the caller. Calls that return records pass the answer
 * through requiredBody before decoding it.
 */
#include "features/client_web/data/customer_payment_api.h"

#include "core/api/api_client.h"
#include "core/utils/json_reader.h"
#include "features/client_web/data/client_web_response.h"

namespace tavik::client_web {

CustomerPaymentApi::CustomerPaymentApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<SharedCartResp> CustomerPaymentApi::getAddition(QString clientId, QString commandeId,
                                                            QString restoId, QString tableId) {
    // A copy of the shared pointer lives in the coroutine frame, so the client outlasts the wait
    // even when this object does not.
    auto client = client_;
    // The two flags are fixed to the text "false" for this caller; the parameters above them vary.
    const QueryParams query{{QStringLiteral("commande_id"), commandeId},
                            {QStringLiteral("id_resto"), restoId},
                            {QStringLiteral("id_table"), tableId},
                            {QStringLiteral("client_id"), clientId},
                            {QStringLiteral("for_remise"), QStringLiteral("false")},
                            {QStringLiteral("from_comptoir"), QStringLiteral("false")}};
    QCoro::Task<ApiResponse> asking =
        client->get(QStringLiteral("/contenir/shared-addition-details/"), query);
    const ApiResponse answer = co_await asking;
    co_return SharedCartResp::fromJson(requiredBody(answer));
}

QCoro::Task<CustomerPaySession> CustomerPaymentApi::pay(QString clientId, QString commandeId,
                                                        std::optional<QString> conditionsVersionId,
                                                        QStringList lineIds, QString pourboireMontant,
                                                        QString returnUrl) {
    auto client = client_;
    // The tip stays a string, so "1.50" keeps its last digit and takes no floating-point rounding.
    // Line ids are not deduplicated here, unlike in LoyaltyApi::payOffert.
    Json body = Json::object({
        {"client_id", clientId},
        {"commande_id", commandeId},
        {"line_ids", lineIds},
        {"return_url", returnUrl},
        {"pourboire_montant", pourboireMontant},
    });
    // Both a missing and an empty version leave the key out, so the server does not receive an
    // empty string as a version.
    if (conditionsVersionId && !conditionsVersionId->isEmpty()) {
        body.set("conditions_version_id", *conditionsVersionId);
    }
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/customer-payment/pay"), body);
    const ApiResponse answer = co_await posting;
    co_return CustomerPaySession::fromJson(requiredBody(answer));
}

QCoro::Task<> CustomerPaymentApi::cancelPayment(QString clientId, QString commandeId,
                                                QString paymentSessionId) {
    auto client = client_;
    const Json body = Json::object(
        {{"client_id", clientId}, {"commande_id", commandeId}, {"payment_session_id", paymentSessionId}});
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/customer-payment/cancel-payment"), body);
    // The answer is dropped, but the await is still needed: it rethrows a failed request to the
    // caller.
    co_await posting;
}

QCoro::Task<QList<TicketAdditionPreview>> CustomerPaymentApi::fetchMyTickets(QStringList clientIds) {
    // Returns before any request is made, so an empty list costs no network call and cannot fail.
    if (clientIds.isEmpty()) {
        co_return QList<TicketAdditionPreview>{};
    }
    auto client = client_;
    const Json body = Json::object({{"client_ids", clientIds}});
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/customer-payment/my-tickets"), body);
    const ApiResponse answer = co_await posting;
    // A null body is an error here, whereas an empty array gives an empty list.
    co_return json::readList(requiredBody(answer), &TicketAdditionPreview::fromJson);
}

}  // namespace tavik::client_web
