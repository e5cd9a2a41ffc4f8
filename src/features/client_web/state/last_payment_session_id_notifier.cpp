/*
 * Keeps the payment session id twice, as provider state for this run and in the preference store
 * for the next one. build() loads the stored id, while set() and clear() change the state first
 * and the store second. A store failure is logged and never reaches the caller. The payment
 * progress beside it lives in memory only.
 */
#include "features/client_web/state/last_payment_session_id_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

#include <stdexcept>

namespace tavik::client_web {

namespace {

// Turns a missing store into an exception, so the callers handle it in the same catch as a failing
// read, write or removal.
void requireStore(const std::shared_ptr<PreferenceStore>& store) {
    if (!store) {
        throw std::runtime_error("preference store unavailable");
    }
}

}  // namespace

const AsyncNotifierProvider<LastPaymentSessionIdNotifier> lastPaymentSessionIdProvider{
    "lastPaymentSessionIdProvider"};

const NotifierProvider<PaymentStripeStateNotifier> paymentStripeStateProvider{"paymentStripeStateProvider",
                                                                              AutoDispose};

QCoro::Task<QString> LastPaymentSessionIdNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
    QString id;
    try {
        requireStore(store_);
        // An absent key and a stored empty string both read as "no session".
        id = store_->getString(kStoreKey).value_or(QString());
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("lastPaymentSessionIdProvider: hydratation shared_preferences echouee"),
            log_names::kTavik, std::current_exception());
        // A failed load completes with an empty id instead of putting the provider in an error
        // state, so those awaiting it need no special case.
        id.clear();
    }
    co_return id;
}

void LastPaymentSessionIdNotifier::set(const QString& sessionId) {
    // Published before the write: if the store fails, this run can still cancel the session by its
    // id.
    setData(sessionId);
    try {
        requireStore(store_);
        store_->setString(kStoreKey, sessionId);
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("lastPaymentSessionIdProvider: persistance shared_preferences echouee"),
            log_names::kTavik, std::current_exception());
    }
}

void LastPaymentSessionIdNotifier::clear() {
    // Emptied first, so this run forgets the session even when the removal below fails.
    setData(QString());
    try {
        requireStore(store_);
        store_->remove(kStoreKey);
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("lastPaymentSessionIdProvider: suppression shared_preferences echouee"),
            log_names::kTavik, std::current_exception());
    }
}

QString PaymentStripeStateNotifier::build(Ref&) {
    return {};
}

}  // namespace tavik::client_web
