#include "platform/state/provider_container.h"

#include "platform/state/container_impl.h"

#include <QObject>
#include <QPointer>

namespace tavik {

using detail::ContainerImpl;
using detail::Element;

ProviderContainer::ProviderContainer(std::vector<Override> overrides,
                                     std::vector<std::shared_ptr<ProviderObserver>> observers)
    : Scope(new ContainerImpl(std::move(overrides), std::move(observers)), std::make_shared<bool>(true)) {
    owned_.reset(&impl());
}

// The handles stay usable while the elements are disposed (their disposals may read others);
// once the state graph is gone, every copy knows it.
ProviderContainer::~ProviderContainer() {
    owned_.reset();
    markGone();
}

detail::ContainerImpl& Scope::impl() const {
    if (!*alive_) {
        throw ContainerGoneError();
    }
    return *impl_;
}

const void* Scope::readValue(const ProviderBase& provider) const {
    ContainerImpl::BatchGuard batch(impl());
    Element& e = freshElement(provider);
    e.rethrowIfFailed();
    return e.requireValue();
}

detail::Element& Scope::freshElement(const ProviderBase& provider) const {
    Element& e = impl().obtain(provider);
    impl().ensureFresh(e);
    return e;
}

std::shared_ptr<detail::Listener> Scope::listenErased(const ProviderBase& provider,
                                                      std::function<void(const void*, const void*)> callback,
                                                      FireMode mode) const {
    ContainerImpl::BatchGuard batch(impl());
    return impl().listen(freshElement(provider), std::move(callback), mode);
}

void Scope::listenOwned(const ProviderBase& provider, QObject* owner,
                        std::function<void(const void*, const void*)> callback, FireMode mode) const {
    Q_ASSERT(owner);
    // Between the owner's own destructor and QObject's, the callback must not run any more.
    QPointer<QObject> guard(owner);
    auto listener = listenErased(
        provider,
        [guard, callback = std::move(callback)](const void* previous, const void* next) {
            if (guard) {
                callback(previous, next);
            }
        },
        mode);
    if (owner) {
        QObject::connect(owner, &QObject::destroyed, &impl().context(),
                         [weak = std::weak_ptr<detail::Listener>(listener)] {
                             if (auto l = weak.lock()) {
                                 detail::closeListener(*l);
                             }
                         });
    }
}

void* Scope::notifierOf(const ProviderBase& provider) const {
    ContainerImpl::BatchGuard batch(impl());
    void* n = freshElement(provider).notifier();
    if (!n) {
        throw std::logic_error(provider.name().toStdString() + " is not a notifier provider");
    }
    return n;
}

void Scope::assign(const ProviderBase& provider, void* value) const {
    ContainerImpl::BatchGuard batch(impl());
    freshElement(provider).assign(value);
}

void Scope::invalidate(const ProviderBase& provider) const {
    impl().invalidate(provider);
}

bool Scope::exists(const ProviderBase& provider) const {
    return impl().find(provider) != nullptr;
}

}  // namespace tavik
