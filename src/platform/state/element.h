#pragma once

// Internal: the per-container state of one provider. The graph logic is untyped and lives in the
// .cpp files; the typed part is only the stored value, compared with == on each change.

#include "platform/state/provider_base.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavik {

class Ref;
class KeepAliveLink;

namespace detail {

// One subscription to an element. `onChange` gets a `const std::optional<S>*` (null when fired
// immediately) and a `const S*`.
struct Listener {
    Element* element = nullptr;
    std::function<void(const void* previous, const void* next)> onChange;
    std::function<void()> onDetach;  // the element went away while subscribed
    bool active = true;
};

// Ends a subscription; safe at any time, also from inside a notification.
void closeListener(Listener& listener);

enum class Freshness : std::uint8_t { Clean, Check, Dirty };

class Element {
  public:
    explicit Element(const ProviderBase& provider) : provider_(provider) {}
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const ProviderBase& provider() const { return provider_; }
    ContainerImpl& container() const { return *container_; }
    // The Ref of the current build (null before the first build and after disposal).
    Ref* currentRef() const { return ref_.get(); }

    // Runs the builder and stores its value (or starts the asynchronous build).
    virtual void runBuild(Ref& ref) = 0;
    // A pointer to the stored value, null before the first value.
    virtual const void* valuePtr() const = 0;
    // Replaces the value with the S that `value` points to (moved from).
    virtual void assign(void* value) = 0;
    // The notifier instance, for notifier kinds.
    virtual void* notifier() { return nullptr; }
    // False while an asynchronous build runs.
    virtual bool settled() const { return true; }
    // A builder threw: synchronous kinds remember it (reading rethrows), asynchronous kinds store
    // an error value.
    virtual void buildFailed(std::exception_ptr error);

    // Rethrows the failure of the last synchronous build.
    void rethrowIfFailed() const;
    // valuePtr(), never null (throws std::logic_error instead).
    const void* requireValue() const;
    // Bumped by every build (and by a notifier's own state change) so that a late asynchronous
    // result of an older build is dropped.
    std::uint64_t asyncGeneration() const { return asyncGeneration_; }
    void supersedeAsync() { ++asyncGeneration_; }
    // Tells the observers about a failure of this provider.
    void reportFailure(const std::exception_ptr& error);

  protected:
    // Called by the typed part once the stored value really changed.
    void publish(const void* previous, const void* next);
    bool failed() const { return error_ != nullptr; }
    void clearFailure() { error_ = nullptr; }
    void setEager() { eager_ = true; }
    // The running build was asked for by an invalidation alone (same inputs, fresh answer), not by
    // a change of what the previous build watched.
    bool isRefresh() const { return refresh_; }

    // Groups changes: the container refreshes what listens once the outermost group ends.
    class Batch {
      public:
        explicit Batch(Element& e);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        ContainerImpl& container_;
    };

    // Called once the element leaves the container.
    virtual void unmount() {}

    // Runs the user's builder. While it runs, reaching this element again is a cycle (whereas a
    // listener told of the new value may read it).
    template <class F>
    decltype(auto) invokeBuilder(F&& builder) {
        struct Scope {
            bool& flag;
            ~Scope() { flag = false; }
        } scope{inBuilder_};
        inBuilder_ = true;
        return builder();
    }

  private:
    friend class ContainerImpl;
    friend class tavik::Ref;
    friend class tavik::KeepAliveLink;
    friend void closeListener(Listener&);

    const ProviderBase& provider_;
    ContainerImpl* container_ = nullptr;
    std::shared_ptr<Ref> ref_;
    std::vector<Element*> dependencies_;  // what the current build watches
    std::vector<Element*> dependents_;    // who watches this
    std::vector<std::shared_ptr<Listener>> listeners_;
    std::exception_ptr error_;
    std::uint64_t order_ = 0;
    std::uint64_t asyncGeneration_ = 0;
    int activeListeners_ = 0;
    int keepAlive_ = 0;
    int notifying_ = 0;
    Freshness freshness_ = Freshness::Dirty;
    bool building_ = false;  // being brought up to date
    bool inBuilder_ = false;
    bool added_ = false;
    bool eager_ = false;  // refreshed on change even without listeners (effects)
    bool listenersDirty_ = false;
    bool invalidated_ = false;    // marked by invalidate() since its last build
    bool inputsChanged_ = false;  // something it watches changed since its last build
    bool refresh_ = false;
};

// An element holding a value of type S.
template <class S>
class ValueElement : public Element {
  public:
    using Element::Element;

    const std::optional<S>& value() const { return value_; }
    const void* valuePtr() const override { return value_ ? &*value_ : nullptr; }
    void assign(void* value) override { setValue(std::move(*static_cast<S*>(value))); }

    // Stores `next`; an equal value notifies nobody.
    void setValue(S next) {
        Batch batch(*this);
        if constexpr (std::equality_comparable<S>) {
            if (value_ && !failed() && *value_ == next) {
                return;
            }
        }
        clearFailure();
        std::optional<S> previous = std::exchange(value_, std::move(next));
        publish(&previous, &*value_);
    }

  private:
    std::optional<S> value_;
};

}  // namespace detail
}  // namespace tavik
