/*
 * Keeps a list of handlers for each event and runs them one after another for a frame, while
 * WsHandlerRegistration records what one owner added so that it can be taken back. handlers_ and
 * order_ change together: an event is in both or in neither. A registration holds the dispatcher
 * weakly, so either of the two may be destroyed first.
 */
#include "core/ws/ws_dispatcher.h"

namespace tavik {

void WsDispatcher::registerHandler(const QString& event, WsHandler handler) {
    auto it = handlers_.find(event);
    if (it == handlers_.end()) {
        it = handlers_.insert(event, {});
        order_.append(event);
    }
    it->append(std::move(handler));
}

void WsDispatcher::unregisterHandler(const QString& event, const WsHandler& handler) {
    const auto it = handlers_.find(event);
    if (it == handlers_.end()) {
        return;
    }
    const qsizetype index = it->indexOf(handler);
    if (index < 0) {
        return;
    }
    it->removeAt(index);
    // Dropping the event with its last handler means that a later registration puts it at the end
    // of events().
    if (it->isEmpty()) {
        handlers_.erase(it);
        order_.removeOne(event);
    }
}

// The frame is taken by value so that the coroutine owns it across its waits.
QCoro::Task<> WsDispatcher::dispatch(WsFrame frame) {
    const QString event = frame.event();
    if (isNeverRouted(event)) {
        co_return;
    }
    // A copy, because a handler may change the registrations while it runs. With handlers one, two
    // and three, if one removes two and adds four, this dispatch calls one and three only.
    const QList<WsHandler> handlers = handlers_.value(event);
    for (const WsHandler& handler : handlers) {
        // A handler removed while an earlier one ran is not called.
        if (!handlers_.value(event).contains(handler)) {
            continue;
        }
        co_await (*handler)(frame);
    }
}

bool WsDispatcher::isNeverRouted(const QString& event) {
    return event == QLatin1String("ws_connected") || event == QLatin1String("ws_staff_connected") ||
           event == QLatin1String("ws_context_updated") || event == QLatin1String("pong") ||
           event == QLatin1String("ack");
}

WsHandlerRegistration& WsHandlerRegistration::operator=(WsHandlerRegistration&& other) noexcept {
    if (this != &other) {
        // The present registrations must go before the members are replaced, or nothing would be
        // left to remove them from the dispatcher.
        clear();
        dispatcher_ = std::move(other.dispatcher_);
        registered_ = std::move(other.registered_);
        other.registered_.clear();
    }
    return *this;
}

// Once the dispatcher is gone, nothing is registered and nothing is recorded.
void WsHandlerRegistration::add(const QStringList& events, WsHandler handler) {
    const auto dispatcher = dispatcher_.lock();
    if (!dispatcher) {
        return;
    }
    for (const QString& event : events) {
        dispatcher->registerHandler(event, handler);
        registered_.append({event, handler});
    }
}

void WsHandlerRegistration::clear() {
    if (const auto dispatcher = dispatcher_.lock()) {
        for (const auto& [event, handler] : registered_) {
            dispatcher->unregisterHandler(event, handler);
        }
    }
    // Emptied even when the dispatcher is gone, so a second call, or the destructor after a call,
    // finds nothing to remove.
    registered_.clear();
}

const Provider<std::shared_ptr<WsDispatcher>> wsDispatcherProvider{
    "wsDispatcherProvider", [](Ref&) { return std::make_shared<WsDispatcher>(); }};

}  // namespace tavik
