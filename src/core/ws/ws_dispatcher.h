#pragma once

// Routes every pushed frame to the handlers registered for its "event". One dispatcher for the
// whole application; both sockets feed it, each frame after the previous one of its socket.
//
//   auto dispatcher = ref.read(wsDispatcherProvider);
//   const WsHandler onBatch = makeWsHandler([notifier](const Json& frame) -> QCoro::Task<> {
//       co_await notifier->mergeBatch(frame);
//   });
//   dispatcher->registerHandler(QStringLiteral("new_order_batch"), onBatch);
//   ...
//   dispatcher->unregisterHandler(QStringLiteral("new_order_batch"), onBatch);
//
// or, for a page that stops listening when it closes, keep a WsHandlerRegistration member.
//
// A handler gets the whole frame (a JSON object, valid until its task completes; a lambda taking
// `const Json&` reads its tree, one taking `const WsFrame&` may read its text part by part) and is
// awaited before the next handler and the next frame. A handler that throws ends that frame's
// dispatch.

#include "core/utils/json.h"
#include "core/ws/ws_frame.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavik {

using WsHandlerFn = std::function<QCoro::Task<>(const WsFrame& frame)>;
// A handler's identity is this pointer: registering the same one twice calls it twice.
using WsHandler = std::shared_ptr<const WsHandlerFn>;

inline WsHandler makeWsHandler(WsHandlerFn fn) {
    return std::make_shared<const WsHandlerFn>(std::move(fn));
}

class WsDispatcher {
  public:
    // Appends the handler to the event's list.
    void registerHandler(const QString& event, WsHandler handler);
    // Removes the first registration of that handler for the event; unknown ones are ignored.
    void unregisterHandler(const QString& event, const WsHandler& handler);
    // Calls the event's handlers in registration order, each awaited. The handlers are those
    // registered when the dispatch starts and still registered when their turn comes.
    QCoro::Task<> dispatch(WsFrame frame);
    // A decoded frame; it must stay alive until the task completes.
    QCoro::Task<> dispatch(const Json& frame) { return dispatch(WsFrame(frame)); }

    // The events with at least one handler, in order of first registration.
    QStringList events() const { return order_; }
    int handlerCount(const QString& event) const { return handlers_.value(event).size(); }

    // Acknowledgements, "pong", "ack" and "ws_context_updated": never routed.
    static bool isNeverRouted(const QString& event);

  private:
    QHash<QString, QList<WsHandler>> handlers_;
    QStringList order_;
};

// Keeps handlers registered for as long as it lives (a page's member, or a provider's
// onDispose), then removes exactly those registrations.
class WsHandlerRegistration {
  public:
    WsHandlerRegistration() = default;
    explicit WsHandlerRegistration(std::shared_ptr<WsDispatcher> dispatcher)
        : dispatcher_(std::move(dispatcher)) {}
    WsHandlerRegistration(WsHandlerRegistration&& other) noexcept = default;
    WsHandlerRegistration& operator=(WsHandlerRegistration&& other) noexcept;
    ~WsHandlerRegistration() { clear(); }

    // Registers `handler` for each event, in order.
    void add(const QStringList& events, WsHandler handler);
    // Removes every registration made through this object.
    void clear();

  private:
    std::weak_ptr<WsDispatcher> dispatcher_;
    QList<std::pair<QString, WsHandler>> registered_;
};

// The application's one dispatcher; both sockets feed it.
extern const Provider<std::shared_ptr<WsDispatcher>> wsDispatcherProvider;

}  // namespace tavik
