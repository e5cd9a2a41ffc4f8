#pragma once

#include "core/observability/observability_config.h"
#include "platform/crash/crash_client.h"
#include "platform/state/provider_container.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace tavik {

class Clock;

using ProviderObservers = std::vector<std::shared_ptr<ProviderObserver>>;

// Starts the application: creates the root provider container with `observers` (none, or one
// SentryProviderObserver) and the root view.
using StartStep = std::function<void(ProviderObservers observers)>;

// Initialises a crash-reporting client with an option step, then runs `run`.
using CrashInitializer =
    std::function<QCoro::Task<>(CrashClient::OptionsStep configure, CrashClient::RunStep run)>;

struct SentryStartOptions {
    // Measures the wait and feeds the sending budget; the system clock when null.
    Clock* clock = nullptr;
    // CrashClient::init when empty.
    CrashInitializer initialize;
    std::chrono::milliseconds timeout{5000};
};

// Fills the client's options for this run: address, environment, release, 50 breadcrumbs, and
// the hooks (the send hook bound to a new EventBudget, the breadcrumb scrubber).
void configureSentryOptions(CrashOptions& options, const ObservabilityConfig& config,
                            const Clock* clock = nullptr);

// Initialises crash reporting and starts the application exactly once: from the client's run
// step when it initialises in time, otherwise after the failure or the time-out. A run step
// coming after the time-out only pushes the crash-report scope.
QCoro::Task<> startAppWithSentry(const ObservabilityConfig& config, StartStep start,
                                 SentryStartOptions options = {});

}  // namespace tavik
