#include "platform/state/ref.h"

#include "platform/state/container_impl.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tavik {

using detail::ContainerImpl;
using detail::Element;

detail::Element& Ref::self() const {
    if (!element_) {
        throw ProviderDisposedError(provider_->name().toStdString() +
                                    ": Ref used after its build was superseded or disposed");
    }
    return *element_;
}

detail::Element& Ref::watchElement(const ProviderBase& provider) {
    Element& me = self();
    ContainerImpl& c = me.container();
    Element& dependency = c.obtain(provider);
    // During the build a cycle shows on the build stack; after an await it is searched for.
    if (&dependency == &me || (!me.building_ && c.dependsOn(dependency, me))) {
        throw ProviderCycleError("dependency cycle: " + me.provider().name().toStdString() + " -> " +
                                 provider.name().toStdString() + " -> ... -> " +
                                 me.provider().name().toStdString());
    }
    c.ensureFresh(dependency);
    c.addDependency(me, dependency);
    return dependency;
}

detail::Element& Ref::readElement(const ProviderBase& provider) {
    Element& me = self();
    ContainerImpl& c = me.container();
    Element& other = c.obtain(provider);
    if (&other == &me) {
        c.throwCycle(me);
    }
    c.ensureFresh(other);
    return other;
}

const void* Ref::valueOf(detail::Element& element) {
    element.rethrowIfFailed();
    return element.requireValue();
}

void Ref::listenErased(const ProviderBase& provider, std::function<void(const void*, const void*)> callback,
                       FireMode mode) {
    Element& me = self();
    ContainerImpl::BatchGuard batch(me.container());
    Element& target = readElement(provider);
    auto listener = me.container().listen(target, std::move(callback), mode);
    if (element_) {
        subscriptions_.push_back(std::move(listener));
    } else {  // the immediate call ended this build
        detail::closeListener(*listener);
    }
}

void* Ref::notifierOf(const ProviderBase& provider) {
    void* n = readElement(provider).notifier();
    if (!n) {
        throw std::logic_error(provider.name().toStdString() + " is not a notifier provider");
    }
    return n;
}

void Ref::assign(const ProviderBase& provider, void* value) {
    ContainerImpl::BatchGuard batch(self().container());
    readElement(provider).assign(value);
}

void Ref::onDispose(std::function<void()> callback) {
    self();
    disposers_.push_back(std::move(callback));
}

void Ref::onContainerTeardown(std::function<void()> callback) {
    self();
    teardowns_.push_back(std::move(callback));
}

void Ref::invalidate(const ProviderBase& provider) {
    self().container().invalidate(provider);
}

void Ref::invalidateSelf() {
    Element& me = self();
    me.container().invalidate(me.provider());
}

KeepAliveLink Ref::keepAlive() {
    ++self().keepAlive_;
    KeepAliveLink link;
    link.token_ = std::make_shared<KeepAliveLink::Token>(KeepAliveLink::Token{self_, true});
    return link;
}

void KeepAliveLink::close() {
    if (!token_ || !token_->open) {
        return;
    }
    token_->open = false;
    // A link of an older build was already dropped by the rebuild.
    if (auto ref = token_->ref.lock(); ref && ref->element_) {
        Element& e = *ref->element_;
        --e.keepAlive_;
        e.container().scheduleDisposeCheck(e);
    }
}

namespace detail {

AsyncTicket::AsyncTicket(Ref& ref) : ref_(ref.self_.lock()), generation_(ref.self().asyncGeneration()) {}

void AsyncTicket::deliver(std::function<void(Element&)> apply) const {
    Element* e = ref_->element_;
    if (!e || e->asyncGeneration() != generation_) {
        return;
    }
    // Always through the event loop, even for a task that finished at once.
    e->container().post([ref = ref_, generation = generation_, apply = std::move(apply)] {
        Element* current = ref->element_;
        if (!current || current->asyncGeneration() != generation) {
            return;
        }
        ContainerImpl::BatchGuard batch(current->container());
        apply(*current);
    });
}

SettledWatch::SettledWatch(Element& element, std::weak_ptr<Ref> waiter, bool hasWaiter)
    : woken_(std::make_shared<bool>(false)), waiter_(std::move(waiter)), hasWaiter_(hasWaiter) {
    listener_ = element.container().listen(element, {}, FireOnChange);
}

SettledWatch::~SettledWatch() {
    listener_->onChange = nullptr;
    listener_->onDetach = nullptr;
    closeListener(*listener_);
}

bool SettledWatch::ready() const {
    if (hasWaiter_) {
        auto w = waiter_.lock();
        if (!w || !w->mounted()) {
            return true;  // resume() throws
        }
    }
    return !listener_->element || listener_->element->settled();
}

void SettledWatch::suspend(std::coroutine_handle<> handle) {
    *woken_ = false;
    auto wake = [handle, woken = woken_] {
        if (*woken) {
            return;
        }
        *woken = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    };
    Listener* l = listener_.get();
    listener_->onChange = [l, wake](const void*, const void*) {
        if (l->element && l->element->settled()) {
            wake();
        }
    };
    listener_->onDetach = wake;
}

const void* SettledWatch::resume() {
    if (hasWaiter_) {
        auto w = waiter_.lock();
        if (!w || !w->mounted()) {
            throw ProviderDisposedError("a build was superseded while it awaited another provider");
        }
    }
    if (!listener_->element) {
        throw ProviderDisposedError("an awaited provider was disposed");
    }
    return listener_->element->valuePtr();
}

}  // namespace detail
}  // namespace tavik
