#pragma once

// Notifiers: a class holding a state, with methods that change it. Its provider creates one
// instance per container, calls `build` for the initial state (again when a watched value
// changes, on the same instance), and publishes every `setState`.
//
//   class CartNotifier : public Notifier<Cart> {
//   public:
//       Cart build(Ref& ref) override { return {}; }
//       void add(Line line) { Cart c = state(); c.lines.append(line); setState(c); }
//   };
//   inline const NotifierProvider<CartNotifier> cartProvider{"cartProvider"};
//
// A method that awaits should begin with `auto keep = retain();` (an auto-dispose provider may
// drop its notifier meanwhile) and check `mounted()` after each await.

#include "platform/state/async_value.h"
#include "platform/state/built_provider.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/ref.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <type_traits>

namespace tavik {

namespace detail {

[[noreturn]] void throwNotifierDisposed();

template <class N>
class NotifierElement;

// V is the stored value: S for Notifier<S>, AsyncValue<S> for AsyncNotifier<S>.
template <class V>
class NotifierBase {
  public:
    virtual ~NotifierBase() = default;
    NotifierBase(const NotifierBase&) = delete;
    NotifierBase& operator=(const NotifierBase&) = delete;

    const V& state() const {
        if (!element_ || !element_->value()) {
            throwNotifierDisposed();
        }
        return *element_->value();
    }
    // False once the provider was disposed.
    bool mounted() const { return element_ != nullptr; }

  protected:
    NotifierBase() = default;

    // Publishes a new state (an equal one notifies nobody); ignored once unmounted.
    void setState(V next) {
        if (element_) {
            element_->setValue(std::move(next));
        }
    }
    // The Ref of the current build.
    Ref& ref() const {
        if (!element_ || !element_->currentRef()) {
            throwNotifierDisposed();
        }
        return *element_->currentRef();
    }
    // Keeps this instance alive (hold it across an await).
    std::shared_ptr<void> retain() const { return self_.lock(); }
    void supersedeBuild() {
        if (element_) {
            element_->supersedeAsync();
        }
    }

  private:
    template <class>
    friend class NotifierElement;

    ValueElement<V>* element_ = nullptr;
    std::weak_ptr<void> self_;
};

template <class N>
class NotifierElement final : public std::conditional_t<N::isAsync, AsyncElement<typename N::State>,
                                                        ValueElement<typename N::Value>> {
    using Base =
        std::conditional_t<N::isAsync, AsyncElement<typename N::State>, ValueElement<typename N::Value>>;

  public:
    using Builder = std::function<std::shared_ptr<N>()>;
    NotifierElement(const ProviderBase& provider, std::shared_ptr<const Builder> factory)
        : Base(provider), factory_(std::move(factory)) {}
    ~NotifierElement() override { unmount(); }

    void* notifier() override {
        mount();
        return instance_.get();
    }
    void runBuild(Ref& ref) override {
        mount();
        if constexpr (N::isAsync) {
            this->beginLoading();
            this->awaitResult(ref, this->invokeBuilder([&] { return instance_->build(ref); }), instance_);
        } else {
            this->setValue(this->invokeBuilder([&] { return instance_->build(ref); }));
        }
    }

  protected:
    void unmount() override {
        if (instance_) {
            instance_->element_ = nullptr;
            instance_.reset();
        }
    }

  private:
    void mount() {
        if (!instance_) {
            instance_ = (*factory_)();
            instance_->element_ = this;
            instance_->self_ = instance_;
        }
    }

    std::shared_ptr<const Builder> factory_;
    std::shared_ptr<N> instance_;
};

}  // namespace detail

template <class S>
class Notifier : public detail::NotifierBase<S> {
  public:
    using State = S;
    using Value = S;
    static constexpr bool isAsync = false;

    // The initial state.
    virtual S build(Ref& ref) = 0;
};

// A notifier whose initial state comes from a coroutine; its state is an AsyncValue<S>.
template <class S>
class AsyncNotifier : public detail::NotifierBase<AsyncValue<S>> {
  public:
    using State = S;
    using Value = AsyncValue<S>;
    static constexpr bool isAsync = true;

    virtual QCoro::Task<S> build(Ref& ref) = 0;

  protected:
    // A state set by hand supersedes a build still running.
    void setState(AsyncValue<S> next) {
        this->supersedeBuild();
        detail::NotifierBase<AsyncValue<S>>::setState(std::move(next));
    }
    void setData(S value) { setState(AsyncValue<S>::data(std::move(value))); }
};

// The provider of a Notifier or AsyncNotifier subclass N. By default N is default-constructed;
// a factory may be given (and replaced by an override in tests).
template <class N>
class NotifierProvider : public detail::BuiltProvider<typename N::Value, detail::NotifierElement<N>,
                                                      std::function<std::shared_ptr<N>()>> {
    using Base = detail::BuiltProvider<typename N::Value, detail::NotifierElement<N>,
                                       std::function<std::shared_ptr<N>()>>;

  public:
    using NotifierType = N;
    using typename Base::Builder;
    template <class A>
    using FamilySource = std::function<std::shared_ptr<N>(const A&)>;

    explicit NotifierProvider(const char* name) : Base(detail::named(name), makeDefault) {}
    NotifierProvider(const char* name, AutoDisposeTag) : Base(detail::named(name, true), makeDefault) {}
    NotifierProvider(const char* name, Builder factory) : Base(detail::named(name), std::move(factory)) {}
    NotifierProvider(const char* name, AutoDisposeTag, Builder factory)
        : Base(detail::named(name, true), std::move(factory)) {}
    NotifierProvider(detail::ProviderInit init, Builder factory)
        : Base(std::move(init), std::move(factory)) {}

    // For families: the notifier constructed from the key.
    template <class A>
    static FamilySource<A> keyedFactory() {
        return [](const A& arg) { return std::make_shared<N>(arg); };
    }

  private:
    static std::shared_ptr<N> makeDefault() { return std::make_shared<N>(); }
};

template <class N>
using AsyncNotifierProvider = NotifierProvider<N>;
template <class N, class Arg>
using NotifierProviderFamily = detail::Family<NotifierProvider<N>, Arg>;
template <class N, class Arg>
using AsyncNotifierProviderFamily = detail::Family<NotifierProvider<N>, Arg>;

}  // namespace tavik
