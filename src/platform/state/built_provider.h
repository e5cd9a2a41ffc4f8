#pragma once

// Internal: what every provider kind shares, a builder and the element it makes.

#include "platform/state/element.h"
#include "platform/state/provider_base.h"

#include <QStringBuilder>

#include <memory>
#include <type_traits>

namespace tavik {
class Ref;
}

namespace tavik::detail {

inline ProviderInit named(const char* name, bool autoDispose = false) {
    return ProviderInit{QString::fromUtf8(name), autoDispose, nullptr};
}

template <class X>
struct IsStringBuilder : std::false_type {};
template <class A, class B>
struct IsStringBuilder<QStringBuilder<A, B>> : std::true_type {};

// A builder lambda whose return type is deduced from `a + b` on strings returns a QStringBuilder
// that refers to its dead temporaries once converted outside the lambda: refuse it.
template <class F, class... Args>
constexpr void rejectLazyResult() {
    if constexpr (std::is_invocable_v<F&, Args...>) {
        static_assert(!IsStringBuilder<std::decay_t<std::invoke_result_t<F&, Args...>>>::value,
                      "the builder returns a QStringBuilder: declare its return type (-> QString)");
    }
}

// S is the provider's value type, E its element type and B how it is built (E::Builder). B is
// given rather than read from E, so that a source that only names or watches the provider does not
// instantiate its element class.
template <class S, class E, class B>
class BuiltProvider : public ProviderOf<S> {
  public:
    using Builder = B;

    // Replaces the builder, for one container.
    template <class F>
    Override overrideWith(F builder) const {
        rejectLazyResult<F, Ref&>();
        return Override(this,
                        [b = std::make_shared<const Builder>(std::move(builder))](const ProviderBase& p) {
                            return static_cast<const BuiltProvider&>(p).elementWith(b);
                        });
    }

    // This provider's element with another builder. Virtual, so that it compiles where the
    // provider is defined (its vtable), not in each source that overrides it (a test's fixture).
    virtual std::unique_ptr<Element> elementWith(std::shared_ptr<const Builder> builder) const {
        return makeElement(*this, std::move(builder));
    }

    static std::unique_ptr<Element> makeElement(const ProviderBase& provider,
                                                std::shared_ptr<const Builder> builder) {
        return std::make_unique<E>(provider, std::move(builder));
    }

  protected:
    BuiltProvider(ProviderInit init, Builder builder)
        : ProviderOf<S>(std::move(init)), builder_(std::make_shared<const Builder>(std::move(builder))) {}

  private:
    std::unique_ptr<Element> createElement() const override { return makeElement(*this, builder_); }

    std::shared_ptr<const Builder> builder_;
};

}  // namespace tavik::detail
