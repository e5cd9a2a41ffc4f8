/*
 * Starts in French and replaces that with the stored language in a later turn of the event loop.
 * Both the read and the write of the store catch their failures and log them, so the pages keep a
 * usable language without the store.
 */
#include "features/client_web/state/client_locale_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "l10n/locale_choice.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

#include <stdexcept>

namespace tavik::client_web {

const NotifierProvider<ClientLocaleNotifier> localeProvider{"localeProvider"};

ClientLocaleNotifier::ClientLocaleNotifier() = default;
ClientLocaleNotifier::~ClientLocaleNotifier() = default;

QString ClientLocaleNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
    // Receiver of the queued call below. Destroying or replacing it drops a call still pending, so
    // hydrate cannot run on a notifier that is gone.
    context_ = std::make_unique<QObject>();
    chosenBeforeHydration_ = false;
    // Queued because build has not yet returned its initial value; a direct call would set the
    // state too early.
    QMetaObject::invokeMethod(
        context_.get(), [this] { hydrate(); }, Qt::QueuedConnection);
    return QStringLiteral("fr");
}

void ClientLocaleNotifier::hydrate() {
    if (!mounted() || chosenBeforeHydration_) {
        return;
    }
    try {
        // Thrown only to reach the catch below, so a missing store is logged like a failed read.
        if (!store_) {
            throw std::runtime_error("preference store unavailable");
        }
        const std::optional<QString> stored = store_->getString(kStoreKey);
        if (!stored || stored->isEmpty()) {
            return;
        }
        setState(LocaleChoice::resolve(*stored));
    } catch (...) {
        ErrorReporter::log(QStringLiteral("localeProvider: hydratation shared_preferences echouee"),
                           log_names::kTavik, std::current_exception());
    }
}

void ClientLocaleNotifier::setLocale(const QString& languageCode) {
    if (!mounted() || state() == languageCode) {
        return;
    }
    // Raised before the state changes, so a pending hydrate gives way to this choice.
    chosenBeforeHydration_ = true;
    // Applied before it is stored: if the write fails, the language still holds for this run.
    setState(languageCode);
    try {
        if (!store_) {
            throw std::runtime_error("preference store unavailable");
        }
        store_->setString(kStoreKey, languageCode);
    } catch (...) {
        ErrorReporter::log(QStringLiteral("localeProvider: persistance shared_preferences echouee"),
                           log_names::kTavik, std::current_exception());
    }
}

}  // namespace tavik::client_web
