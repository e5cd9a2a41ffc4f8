/*
 * Drives card-present payments: a connection token for the reader, a payment intent for a payment
 * session, then its confirmation, with session cancellation and the tap-to-pay setting beside
 * them. The free function at the end cancels several sessions and turns a refusal into a return
 * value.
 */
#include "core/api/services/terminal_api.h"

#include "core/api/endpoints.h"
#include "core/observability/held_secrets.h"

namespace tavik {

QCoro::Task<TerminalConnectionToken> TerminalApi::fetchConnectionToken() {
    const ApiResponse answer = co_await client_->post(QStringLiteral("/terminal/connection-token"));
    TerminalConnectionToken token = TerminalConnectionToken::fromJson(answer.data);
    // The terminal's secrets are held like the session's tokens: no log line or report shows them.
    HeldSecrets::hold(token.secret);
    co_return token;
}

QCoro::Task<TerminalSettingsResp> TerminalApi::getSettings(const QString& restoId) {
    const QString path = Endpoints::terminalSettings(restoId);
    const ApiResponse answer = co_await client_->get(path);
    co_return TerminalSettingsResp::fromJson(answer.data);
}

QCoro::Task<TerminalSettingsResp> TerminalApi::updateSettings(const QString& restoId, bool enabled) {
    const QString path = Endpoints::terminalSettings(restoId);
    const Json body = Json::object({{"tap_to_pay_enabled", enabled}});
    const ApiResponse answer = co_await client_->put(path, body);
    co_return TerminalSettingsResp::fromJson(answer.data);
}

QCoro::Task<TerminalPaymentIntentResp> TerminalApi::createPaymentIntent(const QString& idempotencyKey,
                                                                        const QString& paymentSessionId) {
    const Json body =
        Json::object({{"payment_session_id", paymentSessionId}, {"idempotency_key", idempotencyKey}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/terminal/payment-intents"), body);
    TerminalPaymentIntentResp intent = TerminalPaymentIntentResp::fromJson(answer.data);
    // Registered before co_return, so the secret is already held when the caller receives the
    // intent.
    HeldSecrets::hold(intent.clientSecret);
    co_return intent;
}

QCoro::Task<CreatePaiementResp> TerminalApi::confirm(const std::optional<QString>& deviceId,
                                                     const QString& paymentIntentId, bool sendToKds) {
    // The "id_device" key is always present here, whereas offlineEncaissementBody leaves it out
    // for an entry without a device.
    const Json body = Json::object(
        {{"payment_intent_id", paymentIntentId}, {"send_to_kds", sendToKds}, {"id_device", deviceId}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/terminal/confirm"), body);
    co_return CreatePaiementResp::fromJson(answer.data);
}

QCoro::Task<> TerminalApi::cancelPaymentSession(const QString& paymentSessionId, const QString& reason) {
    const QString path = Endpoints::paymentSessionCancel(paymentSessionId);
    const Json body = Json::object({{"payment_session_id", paymentSessionId}, {"reason", reason}});
    co_await client_->patch(path, body);
}

// The parameters are taken by value so that they live in the coroutine's frame across the awaits.
// With ids A, B and C and B refused, A is cancelled, B's exception comes back and C is never sent.
// An exception that is no AppException is not caught and reaches the awaiting caller.
QCoro::Task<std::shared_ptr<const AppException>> cancelPaymentSessionsInOrder(
    std::shared_ptr<TerminalApi> terminal, QStringList paymentSessionIds, QString reason) {
    for (const QString& id : paymentSessionIds) {
        std::shared_ptr<const AppException> refusal;
        try {
            auto cancelling = terminal->cancelPaymentSession(id, reason);
            co_await cancelling;
        } catch (const AppException& e) {
            // The caught exception may end with its handler, so a clone carries the refusal out.
            refusal = e.clone();
        }
        if (refusal) {
            co_return refusal;
        }
    }
    // An empty pointer means no refusal, which is also the result for an empty list.
    co_return std::shared_ptr<const AppException>{};
}

}  // namespace tavik
