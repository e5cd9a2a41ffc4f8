/*
 * Settles a payment after the guest's return: the status in the address selects the branch, and
 * the stored client, order and session ids feed the server call. checkPaymentReturn() does the
 * work and hands back the status, which keepPaymentReturnStatus() then turns into the state the
 * screens show.
 */
#include "features/client_web/state/payment_return.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/client_web/data/customer_payment_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "features/client_web/utils/online_payment_rules.h"

namespace tavik::client_web {

QCoro::Task<QString> checkPaymentReturn(Scope scope, QUrl address, std::function<QCoro::Task<>()> onSuccess) {
    const QString status = paymentStatusFromAddress(address);
    if (status.isEmpty()) {
        co_return status;
    }
    ClientInfosState session;
    try {
        auto loading = scope.future(currentClientStateProvider);
        session = co_await loading;
    } catch (...) {
        // Unreadable client details count as empty ids: the server call is then skipped, but the
        // rest of the branch still runs.
        session = ClientInfosState{};
    }
    const QString clientId = session.idClient.value_or(QString());
    const QString commandeId = session.idCommande.value_or(QString());

    if (status == u"cancelled") {
        QString sessionId;
        try {
            auto loading = scope.future(lastPaymentSessionIdProvider);
            sessionId = co_await loading;
        } catch (...) {
            sessionId.clear();
        }
        // The call needs all three ids; with one missing, the stored session is only forgotten.
        if (!sessionId.isEmpty() && !clientId.isEmpty() && !commandeId.isEmpty()) {
            try {
                const auto api = scope.read(customerPaymentApiProvider);
                auto cancelling = api->cancelPayment(clientId, commandeId, sessionId);
                co_await cancelling;
            } catch (...) {
                ErrorReporter::log(QStringLiteral("checkPaymentReturn: annulation session echouee"),
                                   log_names::kTavik, std::current_exception());
            }
        }
        // Outside the try, so the id is forgotten whether or not the server accepted the
        // cancellation.
        scope.notifier(lastPaymentSessionIdProvider).clear();
    } else if (status == u"success") {
        // Forgotten before the page's step runs. An exception from that step is not caught here
        // and reaches the caller, with the id already gone.
        scope.notifier(lastPaymentSessionIdProvider).clear();
        if (onSuccess) {
            auto recording = onSuccess();
            co_await recording;
        }
    }
    // Any other non-empty status comes back as read, with nothing cancelled or cleared.
    co_return status;
}

// "cancelled" sets "CANCELLED" and answers true; a status such as "pending" leaves the state as it
// was and answers false.
bool keepPaymentReturnStatus(const Scope& scope, const QString& status) {
    if (status == u"success") {
        scope.notifier(paymentStripeStateProvider).set(QStringLiteral("SUCCEED"));
    } else if (status == u"cancelled") {
        scope.notifier(paymentStripeStateProvider).set(QStringLiteral("CANCELLED"));
    } else {
        return false;
    }
    return true;
}

}  // namespace tavik::client_web
