#pragma once

// The untyped ground of the provider container: provider identity, markers, overrides and the
// errors the container raises. Users include "platform/state/state.h".

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace tavik {

namespace detail {
class ContainerImpl;
class Element;

// What a provider is made of besides its builder; family members get a generated name.
struct ProviderInit {
    QString name;
    bool autoDispose = false;
    const void* family = nullptr;
};
}  // namespace detail

// Marks a provider that is destroyed once nothing listens to it any more.
struct AutoDisposeTag {
    explicit constexpr AutoDisposeTag() = default;
};
inline constexpr AutoDisposeTag AutoDispose{};

// Whether a new listener is called at once with the current value or only on the next change.
enum FireMode { FireOnChange, FireImmediately };

// A provider: a namespace-scope constant whose address is its identity. It holds no state; each
// ProviderContainer keeps one element per provider it has been asked for.
class ProviderBase {
  public:
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;
    virtual ~ProviderBase() = default;

    const QString& name() const { return name_; }
    bool isAutoDispose() const { return autoDispose_; }
    // The family this provider was made by, or null.
    const void* family() const { return family_; }

  protected:
    explicit ProviderBase(detail::ProviderInit init)
        : name_(std::move(init.name)), autoDispose_(init.autoDispose), family_(init.family) {}

  private:
    friend class detail::ContainerImpl;
    virtual std::unique_ptr<detail::Element> createElement() const = 0;

    QString name_;
    bool autoDispose_;
    const void* family_;
};

// A provider whose value has type S (what `watch`, `read` and `listen` give).
template <class S>
class ProviderOf : public ProviderBase {
  public:
    using State = S;

  protected:
    using ProviderBase::ProviderBase;
};

// Replaces how a provider (or every member of a family) is built, for one container.
class Override {
  public:
    using Factory = std::function<std::unique_ptr<detail::Element>(const ProviderBase&)>;
    Override(const void* target, Factory factory) : target_(target), factory_(std::move(factory)) {}

    const void* target() const { return target_; }
    std::unique_ptr<detail::Element> make(const ProviderBase& provider) const { return factory_(provider); }

  private:
    const void* target_;
    Factory factory_;
};

// A provider that depends on itself, directly or through others.
class ProviderCycleError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// A Ref or a notifier used after its build was superseded or its provider disposed.
class ProviderDisposedError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace tavik
