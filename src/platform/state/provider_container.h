#pragma once

#include "platform/state/provider_base.h"
#include "platform/state/scope.h"

#include <exception>
#include <memory>
#include <vector>

namespace tavik {

// Told about the life of every provider of a container (crash reporting watches failures).
class ProviderObserver {
  public:
    virtual ~ProviderObserver() = default;
    // Created and built for the first time.
    virtual void didAddProvider(const ProviderBase& provider) { (void)provider; }
    // Its value changed.
    virtual void didUpdateProvider(const ProviderBase& provider) { (void)provider; }
    // Its builder threw, its asynchronous build failed, or one of its listeners threw.
    virtual void providerDidFail(const ProviderBase& provider, const std::exception_ptr& error) {
        (void)provider;
        (void)error;
    }
    virtual void didDisposeProvider(const ProviderBase& provider) { (void)provider; }
};

// The root scope: owns the state of every provider used through it. Everything runs on the thread
// of Qt's event loop; asynchronous results and auto-dispose removals are delivered through it.
class ProviderContainer : public Scope {
  public:
    explicit ProviderContainer(std::vector<Override> overrides = {},
                               std::vector<std::shared_ptr<ProviderObserver>> observers = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // A handle to give to screens.
    Scope scope() const { return *this; }

  private:
    std::unique_ptr<detail::ContainerImpl> owned_;
};

}  // namespace tavik
