/*
 * Runs the start of an online payment as a sequence of gates: check the input, obtain a return
 * address, create the session, store its id, check the page address, open the page. Each gate that
 * fails returns an outcome with its own code and message key. Once the return listener has given
 * an address, a failed gate also stops it, and once a session may exist, tries to cancel it.
 */
#include "features/client_web/state/online_payment_start.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/hosted_return/hosted_page_address.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/money.h"
#include "features/client_web/data/customer_payment_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "features/client_web/utils/online_payment_rules.h"
#include "platform/os/os_services_provider.h"

#include <QUrl>

#include <algorithm>

namespace tavik::client_web {

namespace {

// The link stays empty except when the browser could not be opened, the one message that quotes
// it.
PaymentStartOutcome paymentStartFailure(QString code, QString messageKey, QString link = {}) {
    return PaymentStartOutcome{.success = false,
                               .errorCode = std::move(code),
                               .messageKey = std::move(messageKey),
                               .link = std::move(link)};
}

// Logs a failed cancellation and returns normally, so the caller still reports the failure that
// led here. The arguments are taken by value because they must survive the suspension.
QCoro::Task<> tryCancelPaymentSession(std::shared_ptr<CustomerPaymentApi> api, QString clientId,
                                      QString commandeId, QString sessionId) {
    // The server may have answered without a session id, and then there is nothing to cancel.
    if (sessionId.isEmpty()) {
        co_return;
    }
    try {
        auto cancelling = api->cancelPayment(clientId, commandeId, sessionId);
        co_await cancelling;
    } catch (...) {
        ErrorReporter::log(QStringLiteral("initStripePayment: echec annulation session"), log_names::kTavik,
                           std::current_exception());
    }
}

}  // namespace

QCoro::Task<PaymentStartOutcome> initStripePayment(Scope scope, QString clientId, QString commandeId,
                                                   std::optional<QString> conditionsVersionId, double tip,
                                                   QStringList lineIds, QString returnRoute) {
    if (lineIds.isEmpty()) {
        co_return paymentStartFailure(QStringLiteral("NO_LINES"), QStringLiteral("clientWebTipSheetNoLines"));
    }
    // Trimming serves this test only: ids of blanks are refused, others are sent exactly as given.
    if (clientId.trimmed().isEmpty() || commandeId.trimmed().isEmpty()) {
        co_return paymentStartFailure(QStringLiteral("INVALID_INPUT"),
                                      QStringLiteral("clientWebTipSheetMissingParams"));
    }
    const QStringList distinctIds = payDistinctLineIds(lineIds);
    const std::shared_ptr<HostedPageReturnListener> listener = scope.read(hostedPageReturnListenerProvider);
    // The address is needed before the session is created, since it is part of the request. A
    // missing listener and an empty address are treated alike.
    const QString returnUrl = listener ? listener->returnAddressFor(returnRoute) : QString();
    if (returnUrl.isEmpty()) {
        // Nothing can wait for the provider's return: no session is opened.
        co_return paymentStartFailure(QStringLiteral("API_ERROR"),
                                      QStringLiteral("clientWebTipSheetInitFailed"));
    }
    const std::shared_ptr<CustomerPaymentApi> api = scope.read(customerPaymentApiProvider);

    CustomerPaySession paySession;
    try {
        // A negative tip is sent as zero, for example -3 becomes 0. The order of the arguments
        // matters too: std::max(0.0, tip) yields 0.0 for NaN, while the reverse order would pass
        // NaN on.
        auto paying = api->pay(clientId, commandeId, conditionsVersionId, distinctIds,
                               toFixedHalfAwayFromZero(std::max(0.0, tip), 2), returnUrl);
        paySession = co_await paying;
    } catch (const NetworkException&) {
        // Caught ahead of AppException so that a lost connection keeps its own code and message
        // instead of going through the status mapping below.
        listener->stop();
        co_return paymentStartFailure(QStringLiteral("NETWORK_ERROR"),
                                      QStringLiteral("clientWebTipSheetNetworkError"));
    } catch (const AppException& error) {
        listener->stop();
        // Code and message are both derived from the same status and server code, so the two stay
        // in step.
        co_return paymentStartFailure(payErrorCodeFor(error.statusCode(), error.code()),
                                      payErrorMessageKeyFor(error.statusCode(), error.code()));
    } catch (...) {
        ErrorReporter::log(QStringLiteral("initStripePayment: exception inattendue"), log_names::kTavik,
                           std::current_exception());
        listener->stop();
        co_return paymentStartFailure(QStringLiteral("API_ERROR"),
                                      QStringLiteral("clientWebTipSheetInitFailed"));
    }

    const QString checkoutUrl = paySession.checkoutUrl.trimmed();
    const QString sessionId = paySession.paymentSessionId.trimmed();
    // Without an address the guest cannot pay, yet the answer may still name a session, which is
    // then cancelled. Its id has not been stored at this point.
    if (checkoutUrl.isEmpty()) {
        listener->stop();
        co_await tryCancelPaymentSession(api, clientId, commandeId, sessionId);
        co_return paymentStartFailure(QStringLiteral("PARSE_ERROR"),
                                      QStringLiteral("clientWebTipSheetIncompleteResponse"));
    }
    // Stored before the browser opens, because checkPaymentReturn() reads this id to cancel the
    // session when the guest comes back with "cancelled".
    scope.notifier(lastPaymentSessionIdProvider).set(sessionId);

    // Only the provider's https page, or the REST server's own stand-in page, is opened; the
    // address carries a session, so it is never quoted for an address we refused.
    const std::shared_ptr<ApiClient> client = scope.read(apiClientProvider);
    // Without a client the base is an empty URL, so the check below has no REST server address to
    // compare with.
    const QUrl apiBase = client ? QUrl(client->config().baseUrl) : QUrl();
    if (!isHostedPageAddressAllowed(QUrl(checkoutUrl), apiBase)) {
        listener->stop();
        co_await tryCancelPaymentSession(api, clientId, commandeId, sessionId);
        co_return paymentStartFailure(QStringLiteral("REDIRECT_ERROR"),
                                      QStringLiteral("clientWebTipSheetOpenFailed"));
    }
    // The address has passed the check above, so this failure may quote it and let the guest open
    // the page by hand.
    if (!openHostedPageAt(apiBase, *scope.read(osServicesProvider), checkoutUrl)) {
        listener->stop();
        co_await tryCancelPaymentSession(api, clientId, commandeId, sessionId);
        co_return paymentStartFailure(QStringLiteral("REDIRECT_ERROR"),
                                      QStringLiteral("clientWebTipSheetOpenFailedWithLink"), checkoutUrl);
    }
    // Success means the page was opened, not that anything was paid. The listener is left running,
    // as it still has to receive the guest's return.
    co_return PaymentStartOutcome{.success = true};
}

}  // namespace tavik::client_web
