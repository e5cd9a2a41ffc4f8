/*
 * Carries out the guest's account and loyalty calls, each as one request with no state kept
 * between them. Calls that return records or the export read the body through bodyOrEmpty, so a
 * missing body is decoded as an empty object instead of failing as with requiredBody. Calls
 * without a result still await the request, which is how a failure reaches the caller. The
 * programme status is the exception: it turns failures into false.
 */
#include "features/client_web/loyalty/data/loyalty_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

namespace tavik::client_web {

namespace {

// An empty body reads as an empty object.
JsonView bodyOrEmpty(const ApiResponse& answer) {
    // Static, so the object still exists after the function has returned a view of it.
    static const Json empty = Json::object();
    return answer.data.isNull() ? JsonView(empty) : JsonView(answer.data);
}

}  // namespace

LoyaltyApi::LoyaltyApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

// Both consent flags are sent even when false, so the server sees an explicit choice. The password
// is not trimmed because spaces may be part of it.
QCoro::Task<> LoyaltyApi::registerAccount(QString email, QString password, QString firstName,
                                          QString lastName, bool consentAccepted, bool marketingOptIn) {
    auto client = client_;
    Json body = Json::object({{"email", email.trimmed()},
                              {"password", password},
                              {"consent_accepted", consentAccepted},
                              {"marketing_opt_in", marketingOptIn}});
    // The trimmed text decides: a name of only spaces leaves the key out, while " Ana " is sent as
    // "Ana".
    if (!firstName.trimmed().isEmpty()) {
        body.set("first_name", firstName.trimmed());
    }
    if (!lastName.trimmed().isEmpty()) {
        body.set("last_name", lastName.trimmed());
    }
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/auth/customer/register"), body);
    co_await posting;
}

// Trims the address just as registerAccount does, so a stray space does not make the two differ.
QCoro::Task<> LoyaltyApi::forgotPassword(QString email) {
    auto client = client_;
    const Json body = Json::object({{"email", email.trimmed()}});
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/auth/customer/forgot-password"), body);
    co_await posting;
}

QCoro::Task<> LoyaltyApi::resendVerification() {
    auto client = client_;
    // Sends no body and no address; the account is known only from the signed-in guest's token.
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/auth/customer/resend-verification"));
    co_await posting;
}

QCoro::Task<> LoyaltyApi::deleteAccount(QString password) {
    auto client = client_;
    // The password goes in the body of the DELETE, not in its path or query, and is sent as typed.
    QCoro::Task<ApiResponse> deleting =
        client->del(QStringLiteral("/auth/customer/account"), Json::object({{"password", password}}));
    co_await deleting;
}

QCoro::Task<Json> LoyaltyApi::exportPersonalData() {
    auto client = client_;
    QCoro::Task<ApiResponse> asking = client->get(QStringLiteral("/auth/customer/export-personal-data"));
    const ApiResponse answer = co_await asking;
    const JsonView body = bodyOrEmpty(answer);
    // An empty body has already become an object, so this rejects a body of another type, such as
    // an array or a string.
    if (!body.isObject()) {
        throw JsonReadError({}, "the export is not a JSON object");
    }
    // Hands back a Json rather than the view, since the answer it reads from ends with this
    // coroutine.
    co_return body.toJson();
}

QCoro::Task<LoyaltyOverview> LoyaltyApi::getOverview() {
    auto client = client_;
    QCoro::Task<ApiResponse> asking = client->get(QStringLiteral("/loyalty/customer/overview"));
    const ApiResponse answer = co_await asking;
    co_return LoyaltyOverview::fromJson(bodyOrEmpty(answer));
}

QCoro::Task<LoyaltyRewardsOverview> LoyaltyApi::getRewards(QString restoId) {
    auto client = client_;
    QCoro::Task<ApiResponse> asking = client->get(Endpoints::loyaltyCustomerRewards(restoId));
    const ApiResponse answer = co_await asking;
    co_return LoyaltyRewardsOverview::fromJson(bodyOrEmpty(answer));
}

QCoro::Task<LoyaltyTicketsPage> LoyaltyApi::getTickets(int offset) {
    auto client = client_;
    // The offset goes out as given and is not multiplied by the page size: getTickets(20) asks for
    // limit 20 from offset 20.
    const QueryParams query{{QStringLiteral("limit"), kTicketsPageSize}, {QStringLiteral("offset"), offset}};
    QCoro::Task<ApiResponse> asking = client->get(QStringLiteral("/loyalty/customer/tickets"), query);
    const ApiResponse answer = co_await asking;
    co_return LoyaltyTicketsPage::fromJson(bodyOrEmpty(answer));
}

QCoro::Task<TicketAdditionPreview> LoyaltyApi::getTicketDetail(QString ticketId) {
    auto client = client_;
    QCoro::Task<ApiResponse> asking = client->get(Endpoints::loyaltyCustomerTicketDetail(ticketId));
    const ApiResponse answer = co_await asking;
    co_return TicketAdditionPreview::fromJson(bodyOrEmpty(answer));
}

QCoro::Task<LoyaltyRedeemResult> LoyaltyApi::redeem(QString commandeId, QString contenirId,
                                                    QString rewardId) {
    auto client = client_;
    const Json body =
        Json::object({{"id_commande", commandeId}, {"id_contenir", contenirId}, {"id_reward", rewardId}});
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/loyalty/customer/redeem"), body);
    const ApiResponse answer = co_await posting;
    co_return LoyaltyRedeemResult::fromJson(bodyOrEmpty(answer));
}

QCoro::Task<> LoyaltyApi::attachClient(QString clientId) {
    // Holds the client for the length of the request, whatever happens to this object meanwhile.
    auto client = client_;
    const Json body = Json::object({{"client_id", clientId}});
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/loyalty/customer/attach-client"), body);
    co_await posting;
}

QCoro::Task<bool> LoyaltyApi::getPublicStatus(QString restoId) {
    auto client = client_;
    // The await and the decoding both sit inside the try, so a failed request and an unreadable
    // answer end the same way.
    try {
        QCoro::Task<ApiResponse> asking = client->get(Endpoints::loyaltyPublicStatus(restoId));
        const ApiResponse answer = co_await asking;
        const JsonView active = bodyOrEmpty(answer)["active"];
        // A missing or null "active" is an ordinary false and is not logged; only an exception
        // reaches the log.
        if (active.isAbsent()) {
            co_return false;
        }
        co_return active.toBool();
    } catch (...) {
        // The exception is logged and not rethrown, so a caller cannot tell a failed look-up from
        // a restaurant without a programme.
        ErrorReporter::log(QStringLiteral("LoyaltyApi.getPublicStatus: echec (fail-closed -> false)"),
                           log_names::kTavik, std::current_exception());
    }
    co_return false;
}

QCoro::Task<> LoyaltyApi::payOffert(QString clientId, QString commandeId,
                                    std::optional<QString> conditionsVersionId, QStringList lineIds) {
    auto client = client_;
    // Works on the coroutine's own copy, so the caller's list is untouched: ["b","a","b"] is sent
    // as ["b","a"].
    lineIds.removeDuplicates();
    Json body = Json::object({{"commande_id", commandeId}, {"client_id", clientId}, {"line_ids", lineIds}});
    // Same rule as CustomerPaymentApi::pay: a missing or empty version leaves the key out.
    if (conditionsVersionId && !conditionsVersionId->isEmpty()) {
        body.set("conditions_version_id", *conditionsVersionId);
    }
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/customer-payment/pay-offert"), body);
    co_await posting;
}

}  // namespace tavik::client_web
