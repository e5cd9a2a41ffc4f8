#pragma once

#include "platform/state/provider_container.h"

#include <QString>

namespace tavik {

// Reports the failures of shared state: a provider whose builder threw or whose asynchronous
// build failed goes to ErrorReporter with its name as log name and the source "provider". The
// container tells a failed asynchronous build once, and the reporter reports one thrown object
// once, so a value that stays in the same error gives one report.
class SentryProviderObserver final : public ProviderObserver {
  public:
    void providerDidFail(const ProviderBase& provider, const std::exception_ptr& error) override;

    // The provider's name, or its type when it has none.
    static QString providerLabel(const ProviderBase& provider);
};

}  // namespace tavik
