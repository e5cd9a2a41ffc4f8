#pragma once

#include "core/observability/observability_config.h"
#include "core/observability/sentry_start.h"

#include <QCoro/QCoroTask>

namespace tavik {

// The start-up sequence, run from main before the event loop:
//
//   QApplication app(argc, argv);
//   launch(nullptr, bootstrap(ObservabilityConfig::fromEnvironment(), [&](ProviderObservers observers) {
//       container = std::make_unique<ProviderContainer>(std::vector<Override>{}, std::move(observers));
//       rootView = std::make_unique<TavikApp>(container->scope());
//       rootView->show();
//   }));
//   return app.exec();
//
// It installs the handlers of uncaught exceptions and the masking of held secrets in log lines,
// then, when crash reporting is enabled, initialises it (waiting 5 s at most) and starts the
// application exactly once with one SentryProviderObserver; otherwise it starts the application
// at once with no observer.
QCoro::Task<> bootstrap(ObservabilityConfig config, StartStep start, SentryStartOptions options = {});

}  // namespace tavik
