/*
 * Passes provider failures to ErrorReporter, labelled so that a provider without a name can still
 * be told apart in the log.
 */
#include "core/observability/sentry_provider_observer.h"

#include "core/observability/error_reporter.h"

#include <typeinfo>

namespace tavik {

void SentryProviderObserver::providerDidFail(const ProviderBase& provider, const std::exception_ptr& error) {
    ErrorReporter::reportCaughtError(error, providerLabel(provider), QString(), QStringLiteral("provider"));
}

QString SentryProviderObserver::providerLabel(const ProviderBase& provider) {
    if (!provider.name().isEmpty()) {
        return provider.name();
    }
    // The text of a type name depends on the compiler, so this label can differ between platforms.
    return QString::fromLatin1(typeid(provider).name());
}

}  // namespace tavik
