#pragma once

#include "platform/state/async_value.h"
#include "platform/state/element.h"
#include "platform/state/provider_base.h"
#include "platform/state/ref.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

class QObject;

namespace tavik {

template <class T>
class StateProvider;

// A subscription made with `Scope::listen` without an owner; it ends when closed or destroyed.
class [[nodiscard]] ProviderSubscription {
  public:
    ProviderSubscription() = default;
    explicit ProviderSubscription(std::shared_ptr<detail::Listener> listener)
        : listener_(std::move(listener)) {}
    ProviderSubscription(ProviderSubscription&&) noexcept = default;
    ProviderSubscription& operator=(ProviderSubscription&& other) noexcept {
        if (this != &other) {
            close();
            listener_ = std::move(other.listener_);
        }
        return *this;
    }
    ~ProviderSubscription() { close(); }

    void close() {
        if (listener_) {
            detail::closeListener(*listener_);
            listener_.reset();
        }
    }
    bool isActive() const { return listener_ && listener_->active; }

  private:
    std::shared_ptr<detail::Listener> listener_;
};

// Thrown by a Scope whose container is gone: a coroutine that held the handle across an await and
// resumed after the application's teardown (a reply or a timer that outlived it) stops there rather
// than reading freed memory.
class ContainerGoneError : public std::logic_error {
  public:
    ContainerGoneError() : std::logic_error("the provider container of this scope is gone") {}
};

// A cheap copyable handle on a ProviderContainer, given to screens. It knows whether its container
// still lives: work that may resume after the container (a coroutine past an await that nothing
// owned) checks `isAlive()`, and any other use of a gone container throws ContainerGoneError.
class Scope {
  public:
    // The value of `provider` (built on first use). A synchronous provider whose builder threw
    // rethrows its error.
    template <class S>
    S read(const ProviderOf<S>& provider) const {
        return *static_cast<const S*>(readValue(provider));
    }

    // Calls `callback` with (next) or (previous, next) on each change until `owner` is destroyed.
    template <class S, class F>
    void listen(const ProviderOf<S>& provider, QObject* owner, F&& callback,
                FireMode mode = FireOnChange) const {
        listenOwned(provider, owner, detail::eraseListener<S>(std::forward<F>(callback)), mode);
    }
    // The same, for as long as the returned subscription lives.
    template <class S, class F>
    ProviderSubscription listen(const ProviderOf<S>& provider, F&& callback,
                                FireMode mode = FireOnChange) const {
        return ProviderSubscription(
            listenErased(provider, detail::eraseListener<S>(std::forward<F>(callback)), mode));
    }

    // The notifier instance of a notifier provider.
    template <class P>
    typename P::NotifierType& notifier(const P& provider) const {
        return *static_cast<typename P::NotifierType*>(notifierOf(provider));
    }

    // Sets a state provider to a value, or to `function(current)`.
    template <class T, class V>
    void update(const StateProvider<T>& provider, V&& valueOrFunction) const {
        T next = detail::nextState<T>(std::forward<V>(valueOrFunction), [&] { return read(provider); });
        assign(provider, &next);
    }

    // Awaits the data of an asynchronous provider (rethrowing its error).
    template <class T>
    QCoro::Task<T> future(const ProviderOf<AsyncValue<T>>& provider) const {
        return detail::settle<T>(freshElement(provider), {}, false);
    }

    // Marks a provider for a rebuild; what listens to it sees the new value.
    void invalidate(const ProviderBase& provider) const;
    // Invalidates and reads again.
    template <class S>
    S refresh(const ProviderOf<S>& provider) const {
        invalidate(provider);
        return read(provider);
    }
    // Whether the container currently holds this provider's state.
    bool exists(const ProviderBase& provider) const;

    // Whether the container behind this handle still lives.
    bool isAlive() const { return *alive_; }

  protected:
    Scope(detail::ContainerImpl* impl, std::shared_ptr<const bool> alive)
        : impl_(impl), alive_(std::move(alive)) {}
    detail::ContainerImpl& impl() const;
    // Called by the container once it is gone; every copy of the handle sees it.
    void markGone() const { *const_cast<bool*>(alive_.get()) = false; }

  private:
    const void* readValue(const ProviderBase& provider) const;
    detail::Element& freshElement(const ProviderBase& provider) const;
    std::shared_ptr<detail::Listener> listenErased(const ProviderBase& provider,
                                                   std::function<void(const void*, const void*)> callback,
                                                   FireMode mode) const;
    void listenOwned(const ProviderBase& provider, QObject* owner,
                     std::function<void(const void*, const void*)> callback, FireMode mode) const;
    void* notifierOf(const ProviderBase& provider) const;
    void assign(const ProviderBase& provider, void* value) const;

    detail::ContainerImpl* impl_;
    std::shared_ptr<const bool> alive_;
};

}  // namespace tavik
