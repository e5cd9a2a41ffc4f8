#include "platform/state/element.h"

#include "platform/state/async_value.h"
#include "platform/state/container_impl.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <algorithm>

namespace tavik::detail {

namespace {
// Nested notifications beyond this are a listener changing what it listens to, again and again.
constexpr int kMaxNotifyDepth = 64;
}  // namespace

Element::~Element() = default;

void Element::buildFailed(std::exception_ptr error) {
    Batch batch(*this);
    error_ = error;
    for (Element* d : dependents_) {
        d->inputsChanged_ = true;
        container_->markDirty(*d);
    }
    reportFailure(error);
}

void Element::rethrowIfFailed() const {
    if (error_) {
        std::rethrow_exception(error_);
    }
}

const void* Element::requireValue() const {
    const void* value = valuePtr();
    if (!value) {
        throw std::logic_error(provider_.name().toStdString() + " has no value yet");
    }
    return value;
}

void Element::reportFailure(const std::exception_ptr& error) {
    container_->reportFailure(*this, error);
}

void Element::publish(const void* previous, const void* next) {
    ContainerImpl& c = *container_;
    for (Element* d : dependents_) {
        d->inputsChanged_ = true;
        c.markDirty(*d);
    }
    if (c.notifyDepth >= kMaxNotifyDepth) {
        reportFailure(std::make_exception_ptr(
            ProviderCycleError(provider_.name().toStdString() + ": listeners keep changing it")));
        return;
    }
    // Listeners added meanwhile wait for the next change; removed ones are skipped and swept
    // once no notification of this element is running.
    ++c.notifyDepth;
    ++notifying_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Listener> l = listeners_[i];
        if (!l->active || !l->onChange) {
            continue;
        }
        try {
            l->onChange(previous, next);
        } catch (...) {
            reportFailure(std::current_exception());
        }
    }
    --notifying_;
    --c.notifyDepth;
    if (notifying_ == 0 && listenersDirty_) {
        listenersDirty_ = false;
        std::erase_if(listeners_, [](const auto& l) { return !l->active; });
    }
    if (added_) {
        c.reportUpdate(*this);
    }
}

Element::Batch::Batch(Element& e) : container_(*e.container_) {
    container_.beginBatch();
}

Element::Batch::~Batch() {
    container_.endBatch();
}

void closeListener(Listener& listener) {
    if (!listener.active) {
        return;
    }
    listener.active = false;
    Element* e = std::exchange(listener.element, nullptr);
    if (!e) {
        return;
    }
    --e->activeListeners_;
    if (e->notifying_ > 0) {
        e->listenersDirty_ = true;
    } else {
        std::erase_if(e->listeners_, [](const auto& l) { return !l->active; });
    }
    e->container().scheduleDisposeCheck(*e);
}

EffectElement::EffectElement(const ProviderBase& provider, std::shared_ptr<const Builder> builder)
    : ValueElement<std::monostate>(provider), builder_(std::move(builder)) {
    setEager();
}

void EffectElement::runBuild(Ref& ref) {
    invokeBuilder([&] { (*builder_)(ref); });
    setValue(std::monostate{});
}

void throwNotifierDisposed() {
    throw ProviderDisposedError("a notifier was used after its provider was disposed");
}

QString describeError(const std::exception_ptr& error) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace tavik::detail
