#pragma once

// Internal: the state graph of one ProviderContainer.
//
// Every element is Clean, Check (something it depends on may have changed) or Dirty (must be
// rebuilt). A change marks direct dependents Dirty and their dependents Check; reading an
// element brings it up to date first (pull), so a value never mixes old and new inputs. At the end
// of the outermost change the elements that someone listens to are brought up to date, which is
// when their listeners hear of it (push). Disposal of auto-dispose elements and delivery of
// asynchronous results go through the event loop, so nothing is destroyed under a running
// notification.

#include "platform/state/element.h"
#include "platform/state/provider_base.h"
#include "platform/state/provider_container.h"

#include <QObject>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tavik {
class Ref;
}  // namespace tavik

namespace tavik::detail {

class ContainerImpl {
  public:
    using Callback = std::function<void(const void*, const void*)>;

    ContainerImpl(std::vector<Override> overrides, std::vector<std::shared_ptr<ProviderObserver>> observers);
    ~ContainerImpl();
    ContainerImpl(const ContainerImpl&) = delete;
    ContainerImpl& operator=(const ContainerImpl&) = delete;

    // Groups changes; what listens is refreshed when the outermost group ends.
    class BatchGuard {
      public:
        explicit BatchGuard(ContainerImpl& c) : c_(c) { c_.beginBatch(); }
        ~BatchGuard() { c_.endBatch(); }
        BatchGuard(const BatchGuard&) = delete;
        BatchGuard& operator=(const BatchGuard&) = delete;

      private:
        ContainerImpl& c_;
    };
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    Element* find(const ProviderBase& provider) const;
    // Whether the container of `ref`'s build holds `provider` now (see ref_inspection.h).
    static bool holds(const Ref& ref, const ProviderBase& provider);
    // The container of `ref`'s build, or null once the build is gone.
    static ContainerImpl* containerOf(const Ref& ref);
    // The element of `provider`, created (not yet built) when missing.
    Element& obtain(const ProviderBase& provider);
    // Brings an element up to date; throws ProviderCycleError when it is already being built.
    void ensureFresh(Element& element);
    void markDirty(Element& element);
    void invalidate(const ProviderBase& provider);
    void addDependency(Element& dependent, Element& dependency);
    // Whether `from` depends on `target`, directly or not.
    bool dependsOn(const Element& from, const Element& target) const;
    [[noreturn]] void throwCycle(const Element& element) const;

    std::shared_ptr<Listener> listen(Element& element, Callback callback, FireMode mode);
    void scheduleDisposeCheck(Element& element);
    // Runs `task` from the event loop, unless the container is gone by then.
    void post(std::function<void()> task);

    // The context of queued calls and owner connections; they die with the container.
    QObject& context() { return context_; }

    void reportAdd(const Element& element);
    void reportUpdate(const Element& element);
    void reportFailure(const Element& element, const std::exception_ptr& error);

    // Nesting of notifications, bounded so that a listener that keeps changing what it listens to
    // is reported instead of overflowing the stack.
    int notifyDepth = 0;

  private:
    // The first step of the teardown: the teardown calls of the current builds
    // (Ref::onContainerTeardown), the most recent provider's first.
    void endWaitingWork();
    void rebuild(Element& element);
    void retire(Element& element);
    void dropDependencies(Element& element);
    void markCheck(Element& element);
    void enqueue(Element& element);
    void flush();
    void postDisposals();
    void processDisposals();
    void dispose(Element& element);
    static bool unused(const Element& element);
    template <class F>
    void notifyObservers(F&& call) const;

    QObject context_;
    std::unordered_map<const void*, Override> overrides_;
    std::vector<std::shared_ptr<ProviderObserver>> observers_;
    std::unordered_map<const ProviderBase*, std::unique_ptr<Element>> elements_;
    std::vector<Element*> pending_;  // to refresh at the end of the batch
    std::vector<const ProviderBase*> disposeQueue_;
    std::vector<Element*> buildStack_;
    std::vector<Element*> scratch_;
    std::uint64_t nextOrder_ = 0;
    int batchDepth_ = 0;
    int rebuildsInFlush_ = 0;
    bool flushing_ = false;
    bool disposePosted_ = false;
    bool tearingDown_ = false;
};

}  // namespace tavik::detail
