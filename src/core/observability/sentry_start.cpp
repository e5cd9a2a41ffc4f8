/*
 * Brings up crash reporting without letting it hold back the application. The initialisation and a
 * timer both resolve one outcome, which startAppWithSentry awaits; the application starts from the
 * client's run step or, failing that, once the outcome is known. A flag shared by both paths keeps
 * the start single, whichever comes first.
 */
#include "core/observability/sentry_start.h"

#include "core/observability/error_classification.h"
#include "core/observability/error_reporter.h"
#include "core/observability/event_budget.h"
#include "core/observability/log_names.h"
#include "core/observability/observability_scope.h"
#include "core/observability/scrubber.h"
#include "core/observability/send_hook.h"
#include "core/observability/sentry_provider_observer.h"
#include "platform/async/one_shot.h"
#include "platform/time/system_clock.h"

namespace tavik {
namespace {

constexpr int kMaxBreadcrumbs = 50;

Clock& defaultClock() {
    static SystemClock clock;
    return clock;
}

QCoro::Task<> initializeNow(CrashClient::OptionsStep configure, CrashClient::RunStep run) {
    CrashClient::init(configure, run);
    co_return;
}

// Runs the initialisation and tells its outcome (null: success) through `outcome`.
QCoro::Task<> runInitialisation(CrashInitializer initialize, CrashClient::OptionsStep configure,
                                CrashClient::RunStep run, OneShot<std::exception_ptr> outcome) {
    try {
        co_await initialize(std::move(configure), std::move(run));
        outcome.resolve(nullptr);
    } catch (...) {
        outcome.resolve(std::current_exception());
    }
}

}  // namespace

void configureSentryOptions(CrashOptions& options, const ObservabilityConfig& config, const Clock* clock) {
    // Made on each call and owned by the send hook, so the counts last as long as the hook and its
    // copies.
    auto budget = std::make_shared<EventBudget>(clock);
    options.dsn = config.dsn;
    options.environment = config.environment;
    if (config.release) {
        options.release = config.release;
    }
    options.maxBreadcrumbs = kMaxBreadcrumbs;
    options.beforeSend = buildBeforeSend(std::move(budget));
    options.beforeBreadcrumb = [](Breadcrumb breadcrumb, const QVariantMap&) -> std::optional<Breadcrumb> {
        try {
            return scrubBreadcrumb(std::move(breadcrumb));
        } catch (...) {
            // A breadcrumb that cannot be scrubbed is dropped rather than kept as it was.
            return std::nullopt;
        }
    };
}

QCoro::Task<> startAppWithSentry(const ObservabilityConfig& config, StartStep start,
                                 SentryStartOptions options) {
    Clock& clock = options.clock != nullptr ? *options.clock : defaultClock();
    const CrashInitializer initialize =
        options.initialize ? options.initialize : CrashInitializer(initializeNow);

    // Shared with the run step, which may come after this coroutine has ended.
    auto started = std::make_shared<bool>(false);
    // Copies of this closure share the flag through the pointer. With a plain bool each copy would
    // have its own, and a late run step would start the application a second time.
    auto startOnce = [started, start = std::move(start)]() {
        if (*started) {
            return;
        }
        *started = true;
        start({std::make_shared<SentryProviderObserver>()});
    };
    // Holds a copy of the configuration, because the initialisation may call this after the
    // caller's reference has gone.
    auto configure = [config, clockPointer = options.clock](CrashOptions& crashOptions) {
        configureSentryOptions(crashOptions, config, clockPointer);
    };
    auto run = [startOnce]() {
        ObservabilityScope::instance().apply();
        startOnce();
    };

    OneShot<std::exception_ptr> outcome;
    std::unique_ptr<Timer> timeout = clock.createTimer(TimerMode::SingleShot, options.timeout, [outcome]() {
        outcome.resolve(
            std::make_exception_ptr(TimeoutException("crash reporting initialisation timed out")));
    });
    timeout->start();
    // Not awaited: the QCoro task starts at once and goes on by itself, so a slow initialisation
    // cannot block the wait below. Its parameters are taken by value because it may outlive this
    // coroutine.
    runInitialisation(initialize, configure, run, outcome);

    const std::exception_ptr failure = co_await outcome;
    timeout->stop();
    if (failure) {
        ErrorReporter::log(
            QStringLiteral("Sentry : initialisation impossible ou trop lente, l'app démarre quand même"),
            log_names::kObservability, failure);
    }
    // Does nothing when the run step has already started the application; after a failure or a
    // time-out this is the call that starts it.
    startOnce();
}

}  // namespace tavik
