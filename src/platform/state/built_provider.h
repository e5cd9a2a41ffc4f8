#pragma once

// Internal: what every provider kind shares, a builder and the element it makes.

#include "platform/state/element.h"
#include "platform/state/provider_base.h"

#include <memory>

namespace tavik::detail {

inline ProviderInit named(const char* name, bool autoDispose = false) {
    return ProviderInit{QString::fromUtf8(name), autoDispose, nullptr};
}

// S is the provider's value type, E its element type (E::Builder is how it is built).
template <class S, class E>
class BuiltProvider : public ProviderOf<S> {
  public:
    using Builder = typename E::Builder;

    // Replaces the builder, for one container.
    Override overrideWith(Builder builder) const {
        return Override(this, [b = std::make_shared<const Builder>(std::move(builder))](
                                  const ProviderBase& p) { return makeElement(p, b); });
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
