#pragma once

// Synchronous provider kinds: Provider (a value computed by a builder), StateProvider (a value
// that can also be set from outside) and EffectProvider (no value; subscribes when created).

#include "platform/state/built_provider.h"
#include "platform/state/family.h"
#include "platform/state/ref.h"

#include <functional>
#include <memory>
#include <variant>

namespace tavik {

namespace detail {

template <class S>
class SyncElement final : public ValueElement<S> {
  public:
    using Builder = std::function<S(Ref&)>;
    SyncElement(const ProviderBase& provider, std::shared_ptr<const Builder> builder)
        : ValueElement<S>(provider), builder_(std::move(builder)) {}
    void runBuild(Ref& ref) override {
        this->setValue(this->invokeBuilder([&] { return (*builder_)(ref); }));
    }

  private:
    std::shared_ptr<const Builder> builder_;
};

class EffectElement final : public ValueElement<std::monostate> {
  public:
    using Builder = std::function<void(Ref&)>;
    EffectElement(const ProviderBase& provider, std::shared_ptr<const Builder> builder);
    void runBuild(Ref& ref) override;

  private:
    std::shared_ptr<const Builder> builder_;
};

}  // namespace detail

// A value computed by its builder, rebuilt when what it watches changes.
template <class T>
class Provider : public detail::BuiltProvider<T, detail::SyncElement<T>, std::function<T(Ref&)>> {
    using Base = detail::BuiltProvider<T, detail::SyncElement<T>, std::function<T(Ref&)>>;

  public:
    using typename Base::Builder;
    template <class A>
    using FamilySource = std::function<T(Ref&, const A&)>;

    template <class F>
    Provider(const char* name, F builder) : Base(detail::named(name), checked(std::move(builder))) {}
    template <class F>
    Provider(const char* name, AutoDisposeTag, F builder)
        : Base(detail::named(name, true), checked(std::move(builder))) {}
    Provider(detail::ProviderInit init, Builder builder) : Base(std::move(init), std::move(builder)) {}

    Override overrideWithValue(T value) const {
        return this->overrideWith([v = std::move(value)](Ref&) { return v; });
    }

  private:
    template <class F>
    static Builder checked(F builder) {
        detail::rejectLazyResult<F, Ref&>();
        return Builder(std::move(builder));
    }
};

// A value set from outside (`scope.update(p, value)`); its builder gives the initial value and
// runs again (resetting it) when what it watches changes.
template <class T>
class StateProvider : public Provider<T> {
  public:
    using Provider<T>::Provider;
};

// No value: its builder sets up subscriptions (`ref.listen`) when it is created, and runs again
// when what it watches changes, even when nobody listens to it.
class EffectProvider
    : public detail::BuiltProvider<std::monostate, detail::EffectElement, detail::EffectElement::Builder> {
    using Base = detail::BuiltProvider<std::monostate, detail::EffectElement, detail::EffectElement::Builder>;

  public:
    EffectProvider(const char* name, Builder builder) : Base(detail::named(name), std::move(builder)) {}
    EffectProvider(const char* name, AutoDisposeTag, Builder builder)
        : Base(detail::named(name, true), std::move(builder)) {}
};

// Families: `family(arg)` is the provider for that key; the builder gets (Ref&, const Arg&).
template <class T, class Arg>
using ProviderFamily = detail::Family<Provider<T>, Arg>;
template <class T, class Arg>
using StateProviderFamily = detail::Family<StateProvider<T>, Arg>;

}  // namespace tavik
