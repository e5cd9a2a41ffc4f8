#include "app/bootstrap.h"

#include "core/observability/held_secrets.h"
#include "core/observability/uncaught_errors.h"

namespace tavik {

QCoro::Task<> bootstrap(ObservabilityConfig config, StartStep start, SentryStartOptions options) {
    installUncaughtExceptionHandlers();
    installLogSecretMasking();
    if (config.enabled()) {
        co_await startAppWithSentry(config, std::move(start), std::move(options));
    } else {
        start({});
    }
}

}  // namespace tavik
