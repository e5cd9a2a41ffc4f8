#pragma once

#include "platform/state/async_value.h"
#include "platform/state/element.h"
#include "platform/state/provider_base.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace tavik {

class Ref;
template <class T>
class StateProvider;

namespace detail {

// Adapts a typed listener, taking (next) or (previous, next), to the untyped subscription.
template <class S, class F>
std::function<void(const void*, const void*)> eraseListener(F&& callback) {
    return [f = std::forward<F>(callback)](const void* previous, const void* next) mutable {
        const S& n = *static_cast<const S*>(next);
        if constexpr (std::is_invocable_v<F&, const std::optional<S>&, const S&>) {
            if (previous) {
                f(*static_cast<const std::optional<S>*>(previous), n);
            } else {
                f(std::optional<S>(), n);
            }
        } else {
            static_assert(std::is_invocable_v<F&, const S&>, "a listener takes (next) or (previous, next)");
            f(n);
        }
    };
}

// What an update of a state provider sets: the value itself, or `function(current())`.
template <class T, class V, class Current>
T nextState(V&& valueOrFunction, Current&& current) {
    if constexpr (std::is_invocable_v<V&, const T&>) {
        return valueOrFunction(current());
    } else {
        return T(std::forward<V>(valueOrFunction));
    }
}

// Hands the result of an asynchronous build to its element through the event loop, unless the
// build was superseded (or its provider disposed) meanwhile.
class AsyncTicket {
  public:
    explicit AsyncTicket(Ref& ref);
    void deliver(std::function<void(Element&)> apply) const;

  private:
    std::shared_ptr<Ref> ref_;
    std::uint64_t generation_;
};

// Watches an element until its asynchronous value stops loading; `co_await watch.next()` resumes
// through the event loop once it has. It keeps the element alive (it counts as a listener) until
// it is destroyed.
class SettledWatch {
  public:
    // `waiter` is the Ref of the build that waits, if any: once it is superseded, waking throws
    // ProviderDisposedError instead of going on with work nobody wants.
    SettledWatch(Element& element, std::weak_ptr<Ref> waiter, bool hasWaiter);
    ~SettledWatch();
    SettledWatch(const SettledWatch&) = delete;
    SettledWatch& operator=(const SettledWatch&) = delete;

    struct Awaiter {
        SettledWatch* watch;
        bool await_ready() const { return watch->ready(); }
        void await_suspend(std::coroutine_handle<> handle) { watch->suspend(handle); }
        // The element's value (a `const AsyncValue<T>*`).
        const void* await_resume() const { return watch->resume(); }
    };
    Awaiter next() { return Awaiter{this}; }

  private:
    bool ready() const;
    void suspend(std::coroutine_handle<> handle);
    const void* resume();

    std::shared_ptr<Listener> listener_;
    std::shared_ptr<bool> woken_;
    std::weak_ptr<Ref> waiter_;
    bool hasWaiter_;
};

// The data of an asynchronous provider once it settles; rethrows its error.
template <class T>
QCoro::Task<T> settle(Element& element, std::weak_ptr<Ref> waiter, bool hasWaiter) {
    SettledWatch watch(element, std::move(waiter), hasWaiter);
    for (;;) {
        const auto* value = static_cast<const AsyncValue<T>*>(co_await watch.next());
        if (!value->isLoading()) {
            co_return value->value();
        }
    }
}

}  // namespace detail

// Keeps an auto-dispose provider alive until closed (or until its next build).
class KeepAliveLink {
  public:
    KeepAliveLink() = default;
    void close();

  private:
    friend class Ref;
    struct Token {
        std::weak_ptr<Ref> ref;
        bool open = true;
    };
    std::shared_ptr<Token> token_;
};

// What a builder (and a notifier) uses to reach other providers. One Ref per build: once the
// build is superseded or the provider disposed, every call throws ProviderDisposedError, so a late
// coroutine stops at its next use of the Ref.
class Ref {
  public:
    // Only the container makes Refs (one per build).
    class Key {
        friend class detail::ContainerImpl;
        Key() = default;
    };
    Ref(Key, detail::Element& element) : element_(&element), provider_(&element.provider()) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // The value of `provider`; this provider is rebuilt whenever it changes.
    template <class S>
    S watch(const ProviderOf<S>& provider) {
        return *static_cast<const S*>(valueOf(watchElement(provider)));
    }
    // The value of `provider`, without depending on it.
    template <class S>
    S read(const ProviderOf<S>& provider) {
        return *static_cast<const S*>(valueOf(readElement(provider)));
    }
    // Calls `callback` with (next) or (previous, next) on each change, for as long as this build
    // lives; FireImmediately also calls it now with the current value.
    template <class S, class F>
    void listen(const ProviderOf<S>& provider, F&& callback, FireMode mode = FireOnChange) {
        listenErased(provider, detail::eraseListener<S>(std::forward<F>(callback)), mode);
    }
    // Watches an asynchronous provider and awaits its data (rethrowing its error).
    template <class T>
    QCoro::Task<T> watchFuture(const ProviderOf<AsyncValue<T>>& provider) {
        return detail::settle<T>(watchElement(provider), self_, true);
    }
    // Awaits the data of an asynchronous provider without depending on it.
    template <class T>
    QCoro::Task<T> readFuture(const ProviderOf<AsyncValue<T>>& provider) {
        return detail::settle<T>(readElement(provider), self_, true);
    }
    // The notifier instance of a notifier provider (no dependency).
    template <class P>
    typename P::NotifierType& notifier(const P& provider) {
        return *static_cast<typename P::NotifierType*>(notifierOf(provider));
    }
    // Sets a state provider to a value, or to `function(current)`.
    template <class T, class V>
    void update(const StateProvider<T>& provider, V&& valueOrFunction) {
        T next = detail::nextState<T>(std::forward<V>(valueOrFunction), [&] { return read(provider); });
        assign(provider, &next);
    }

    // Runs `callback` when this build ends (rebuild or disposal).
    void onDispose(std::function<void()> callback);
    // Runs `callback` when the container starts to go, before any provider is disposed, if this
    // build is still the current one: work that would wait on for ever (a request waiting to be
    // sent again) ends there while everything it may touch still stands.
    void onContainerTeardown(std::function<void()> callback);
    // Marks another provider for a rebuild.
    void invalidate(const ProviderBase& provider);
    // Marks this provider for a rebuild (deferred to the event loop when called during the build).
    void invalidateSelf();
    // Keeps this auto-dispose provider alive after its last listener goes, until the link closes.
    KeepAliveLink keepAlive();
    // False once this build was superseded or its provider disposed.
    bool mounted() const { return element_ != nullptr; }

  private:
    friend class detail::ContainerImpl;
    friend class detail::Element;
    friend class KeepAliveLink;
    friend class detail::AsyncTicket;

    detail::Element& self() const;
    detail::Element& watchElement(const ProviderBase& provider);
    detail::Element& readElement(const ProviderBase& provider);
    static const void* valueOf(detail::Element& element);
    void listenErased(const ProviderBase& provider, std::function<void(const void*, const void*)> callback,
                      FireMode mode);
    void* notifierOf(const ProviderBase& provider);
    void assign(const ProviderBase& provider, void* value);

    detail::Element* element_;
    const ProviderBase* provider_;
    std::weak_ptr<Ref> self_;
    std::vector<std::function<void()>> disposers_;
    std::vector<std::function<void()>> teardowns_;
    std::vector<std::shared_ptr<detail::Listener>> subscriptions_;
};

}  // namespace tavik
