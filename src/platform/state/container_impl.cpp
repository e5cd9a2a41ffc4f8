#include "platform/state/container_impl.h"

#include "platform/state/ref.h"
#include "platform/state/ref_inspection.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace tavik::detail {

namespace {

Q_LOGGING_CATEGORY(lcState, "tavik")

// Rebuilds in one refresh pass beyond which listeners are taken to be changing what they listen
// to without end.
constexpr int kMaxRebuildsPerFlush = 100000;

}  // namespace

ContainerImpl::ContainerImpl(std::vector<Override> overrides,
                             std::vector<std::shared_ptr<ProviderObserver>> observers)
    : observers_(std::move(observers)) {
    for (Override& o : overrides) {
        overrides_.insert_or_assign(o.target(), std::move(o));
    }
    std::erase(observers_, nullptr);
}

ContainerImpl::~ContainerImpl() {
    endWaitingWork();
    // Dependents go before what they depend on, the most recent first.
    tearingDown_ = true;
    while (!elements_.empty()) {
        std::vector<Element*> leaves;
        for (const auto& entry : elements_) {
            if (entry.second->dependents_.empty()) {
                leaves.push_back(entry.second.get());
            }
        }
        if (leaves.empty()) {  // only a cycle is left
            for (const auto& entry : elements_) {
                leaves.push_back(entry.second.get());
            }
        }
        std::sort(leaves.begin(), leaves.end(), [](Element* a, Element* b) { return a->order_ > b->order_; });
        for (Element* e : leaves) {
            dispose(*e);
        }
    }
}

void ContainerImpl::endWaitingWork() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> calls;
    for (const auto& entry : elements_) {
        if (Ref* ref = entry.second->currentRef()) {
            for (auto& call : std::exchange(ref->teardowns_, {})) {
                calls.emplace_back(entry.second->order_, std::move(call));
            }
        }
    }
    std::stable_sort(calls.begin(), calls.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& call : calls) {
        try {
            call.second();
        } catch (...) {
            qCWarning(lcState).noquote()
                << "A teardown call threw:" << describeError(std::current_exception());
        }
    }
}

void ContainerImpl::endBatch() {
    if (--batchDepth_ == 0) {
        flush();
    }
}

Element* ContainerImpl::find(const ProviderBase& provider) const {
    auto it = elements_.find(&provider);
    return it == elements_.end() ? nullptr : it->second.get();
}

Element& ContainerImpl::obtain(const ProviderBase& provider) {
    if (Element* e = find(provider)) {
        return *e;
    }
    if (tearingDown_) {
        throw ProviderDisposedError(provider.name().toStdString() + ": the container is being destroyed");
    }
    auto it = overrides_.find(&provider);
    if (it == overrides_.end() && provider.family()) {
        it = overrides_.find(provider.family());
    }
    std::unique_ptr<Element> created =
        it == overrides_.end() ? provider.createElement() : it->second.make(provider);
    Element& e = *created;
    e.container_ = this;
    e.order_ = nextOrder_++;
    elements_.emplace(&provider, std::move(created));
    scheduleDisposeCheck(e);  // read once and never listened to
    return e;
}

void ContainerImpl::ensureFresh(Element& e) {
    if (e.inBuilder_) {
        throwCycle(e);
    }
    if (e.freshness_ == Freshness::Clean) {
        return;
    }
    if (e.building_) {
        throwCycle(e);
    }
    BatchGuard batch(*this);
    e.building_ = true;
    buildStack_.push_back(&e);
    struct Unwind {
        ContainerImpl& c;
        Element& e;
        ~Unwind() {
            e.building_ = false;
            c.buildStack_.pop_back();
        }
    } unwind{*this, e};

    if (e.freshness_ == Freshness::Check) {
        // Stale only if something it depends on really changed (which marks it Dirty).
        for (std::size_t i = 0; i < e.dependencies_.size() && e.freshness_ == Freshness::Check; ++i) {
            try {
                ensureFresh(*e.dependencies_[i]);
            } catch (const ProviderCycleError&) {
                e.freshness_ = Freshness::Dirty;  // its build reports the cycle
            }
        }
        if (e.freshness_ == Freshness::Check) {
            e.freshness_ = Freshness::Clean;
        }
    }
    if (e.freshness_ == Freshness::Dirty) {
        rebuild(e);
    }
}

void ContainerImpl::rebuild(Element& e) {
    if (flushing_ && ++rebuildsInFlush_ > kMaxRebuildsPerFlush) {
        throw ProviderCycleError(e.provider().name().toStdString() +
                                 ": listeners keep changing what they listen to");
    }
    retire(e);
    dropDependencies(e);
    e.keepAlive_ = 0;
    e.ref_ = std::make_shared<Ref>(Ref::Key(), e);
    e.ref_->self_ = e.ref_;
    e.freshness_ = Freshness::Clean;
    const bool invalidated = std::exchange(e.invalidated_, false);
    const bool inputsChanged = std::exchange(e.inputsChanged_, false);
    e.refresh_ = invalidated && !inputsChanged && e.valuePtr() != nullptr;
    e.supersedeAsync();
    try {
        e.runBuild(*e.ref_);
    } catch (...) {
        e.buildFailed(std::current_exception());
    }
    if (!e.added_) {
        e.added_ = true;
        reportAdd(e);
    }
    scheduleDisposeCheck(e);
}

void ContainerImpl::retire(Element& e) {
    std::shared_ptr<Ref> ref = std::move(e.ref_);
    e.ref_.reset();
    if (!ref) {
        return;
    }
    ref->element_ = nullptr;
    auto subscriptions = std::move(ref->subscriptions_);
    for (const auto& s : subscriptions) {
        closeListener(*s);
    }
    auto disposers = std::move(ref->disposers_);
    for (auto& d : disposers) {
        try {
            d();
        } catch (...) {
            reportFailure(e, std::current_exception());
        }
    }
}

void ContainerImpl::dropDependencies(Element& e) {
    auto dependencies = std::move(e.dependencies_);
    e.dependencies_.clear();
    for (Element* d : dependencies) {
        std::erase(d->dependents_, &e);
        scheduleDisposeCheck(*d);
    }
}

void ContainerImpl::markDirty(Element& e) {
    if (e.freshness_ == Freshness::Dirty) {
        return;
    }
    e.freshness_ = Freshness::Dirty;
    enqueue(e);
    for (Element* d : e.dependents_) {
        markCheck(*d);
    }
}

void ContainerImpl::markCheck(Element& start) {
    // Iterative: a long chain must not exhaust the stack.
    const std::size_t base = scratch_.size();
    scratch_.push_back(&start);
    while (scratch_.size() > base) {
        Element* e = scratch_.back();
        scratch_.pop_back();
        if (e->freshness_ != Freshness::Clean) {
            continue;
        }
        e->freshness_ = Freshness::Check;
        enqueue(*e);
        scratch_.insert(scratch_.end(), e->dependents_.begin(), e->dependents_.end());
    }
}

void ContainerImpl::enqueue(Element& e) {
    if (e.activeListeners_ > 0 || e.eager_) {
        pending_.push_back(&e);
    }
}

void ContainerImpl::flush() {
    if (flushing_ || tearingDown_) {
        return;
    }
    flushing_ = true;
    rebuildsInFlush_ = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Element* e = pending_[i];
        if (!e) {
            continue;
        }
        try {
            ensureFresh(*e);
        } catch (...) {
            reportFailure(*e, std::current_exception());
        }
    }
    pending_.clear();
    flushing_ = false;
}

void ContainerImpl::invalidate(const ProviderBase& provider) {
    Element* e = find(provider);
    if (!e) {
        return;
    }
    if (e->building_) {
        // Invalidated by its own build: rebuild once this one is over, paced by the event loop.
        post([this, &provider] { invalidate(provider); });
        return;
    }
    BatchGuard batch(*this);
    e->invalidated_ = true;
    markDirty(*e);
}

void ContainerImpl::addDependency(Element& dependent, Element& dependency) {
    if (std::find(dependent.dependencies_.begin(), dependent.dependencies_.end(), &dependency) ==
        dependent.dependencies_.end()) {
        dependent.dependencies_.push_back(&dependency);
        dependency.dependents_.push_back(&dependent);
    }
}

bool ContainerImpl::dependsOn(const Element& from, const Element& target) const {
    std::vector<const Element*> todo{&from};
    std::unordered_set<const Element*> seen;
    while (!todo.empty()) {
        const Element* e = todo.back();
        todo.pop_back();
        if (e == &target) {
            return true;
        }
        if (seen.insert(e).second) {
            todo.insert(todo.end(), e->dependencies_.begin(), e->dependencies_.end());
        }
    }
    return false;
}

void ContainerImpl::throwCycle(const Element& e) const {
    std::string chain;
    auto start = std::find(buildStack_.begin(), buildStack_.end(), &e);
    for (auto it = start; it != buildStack_.end(); ++it) {
        chain += (*it)->provider().name().toStdString() + " -> ";
    }
    chain += e.provider().name().toStdString();
    throw ProviderCycleError("dependency cycle: " + chain);
}

std::shared_ptr<Listener> ContainerImpl::listen(Element& e, Callback callback, FireMode mode) {
    auto listener = std::make_shared<Listener>();
    listener->element = &e;
    listener->onChange = std::move(callback);
    e.listeners_.push_back(listener);
    ++e.activeListeners_;
    if (mode == FireImmediately && !e.error_ && e.valuePtr() && listener->onChange) {
        try {
            listener->onChange(nullptr, e.valuePtr());
        } catch (...) {
            reportFailure(e, std::current_exception());
        }
    }
    return listener;
}

bool ContainerImpl::unused(const Element& e) {
    return e.activeListeners_ == 0 && e.dependents_.empty() && e.keepAlive_ == 0;
}

void ContainerImpl::scheduleDisposeCheck(Element& e) {
    if (tearingDown_ || !e.provider().isAutoDispose() || !unused(e)) {
        return;
    }
    disposeQueue_.push_back(&e.provider());
    if (!disposePosted_) {
        postDisposals();
    }
}

void ContainerImpl::postDisposals() {
    disposePosted_ = true;
    post([this] {
        disposePosted_ = false;
        processDisposals();
    });
}

void ContainerImpl::processDisposals() {
    if (batchDepth_ > 0 || flushing_) {
        // Reached from an event loop nested in a change: wait until nothing is on the stack.
        postDisposals();
        return;
    }
    while (!disposeQueue_.empty()) {
        auto queue = std::exchange(disposeQueue_, {});
        for (const ProviderBase* p : queue) {
            Element* e = find(*p);
            if (e && !e->building_ && unused(*e)) {
                dispose(*e);
            }
        }
    }
}

void ContainerImpl::dispose(Element& e) {
    std::replace(pending_.begin(), pending_.end(), &e, static_cast<Element*>(nullptr));
    retire(e);
    dropDependencies(e);
    for (Element* d : e.dependents_) {  // only when the whole container goes
        std::erase(d->dependencies_, &e);
    }
    e.dependents_.clear();
    auto listeners = std::move(e.listeners_);
    e.listeners_.clear();
    e.activeListeners_ = 0;
    for (const auto& l : listeners) {
        if (l->active) {
            l->active = false;
            l->element = nullptr;
            if (l->onDetach) {
                l->onDetach();
            }
        }
    }
    e.unmount();
    if (e.added_) {
        notifyObservers([&e](ProviderObserver& o) { o.didDisposeProvider(e.provider()); });
    }
    elements_.erase(&e.provider());
}

void ContainerImpl::post(std::function<void()> task) {
    QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

template <class F>
void ContainerImpl::notifyObservers(F&& call) const {
    for (const auto& o : observers_) {
        try {
            call(*o);
        } catch (const std::exception& error) {
            qCWarning(lcState) << "A provider observer threw:" << error.what();
        }
    }
}

void ContainerImpl::reportAdd(const Element& e) {
    notifyObservers([&e](ProviderObserver& o) { o.didAddProvider(e.provider()); });
}

void ContainerImpl::reportUpdate(const Element& e) {
    notifyObservers([&e](ProviderObserver& o) { o.didUpdateProvider(e.provider()); });
}

void ContainerImpl::reportFailure(const Element& e, const std::exception_ptr& error) {
    qCDebug(lcState).noquote() << e.provider().name() << "failed:" << describeError(error);
    notifyObservers([&e, &error](ProviderObserver& o) { o.providerDidFail(e.provider(), error); });
}

bool ContainerImpl::holds(const Ref& ref, const ProviderBase& provider) {
    return ref.element_ != nullptr && ref.element_->container().find(provider) != nullptr;
}

ContainerImpl* ContainerImpl::containerOf(const Ref& ref) {
    return ref.element_ != nullptr ? &ref.element_->container() : nullptr;
}

}  // namespace tavik::detail

namespace tavik {

bool refContainerHolds(const Ref& ref, const ProviderBase& provider) {
    return detail::ContainerImpl::holds(ref, provider);
}

LateInvalidator lateInvalidatorOf(const Ref& ref) {
    LateInvalidator handle;
    handle.container_ = detail::ContainerImpl::containerOf(ref);
    if (handle.container_) {
        handle.alive_ = &handle.container_->context();
    }
    return handle;
}

void LateInvalidator::invalidate(const ProviderBase& provider) const {
    if (container_ && alive_) {
        container_->invalidate(provider);
    }
}

}  // namespace tavik
