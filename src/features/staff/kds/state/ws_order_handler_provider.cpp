/*
 * Running the provider's body gives the dispatcher one handler per kitchen route, and each handler
 * forwards its frame to the same notifier.
 */
#include "features/staff/kds/state/ws_order_handler_provider.h"

#include "core/ws/ws_dispatcher.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"

namespace tavik::kds {
namespace {

using KdsHandlerMember = void (WsOrderDispatchNotifier::*)(JsonView);

WsHandler kdsHandlerFor(WsOrderDispatchNotifier* notifier, KdsHandlerMember member) {
    // Being a coroutine, the lambda stores an exception thrown by the member, such as
    // JsonReadError, in the task for whoever awaits it.
    return makeWsHandler([notifier, member](const Json& frame) -> QCoro::Task<> {
        (notifier->*member)(frame.view());
        co_return;
    });
}

}  // namespace

const Provider<bool> wsOrderHandlerProvider{
    "wsOrderHandlerProvider", [](Ref& ref) {
        const std::shared_ptr<WsDispatcher> dispatcher = ref.read(wsDispatcherProvider);
        // Both live as long as the container: the notifier is never disposed nor rebuilt.
        WsOrderDispatchNotifier* notifier = &ref.notifier(wsOrderDispatchNotifierProvider);
        for (const KdsEventRoute& route : kdsEventRoutes()) {
            dispatcher->registerHandler(route.event, kdsHandlerFor(notifier, route.handler));
        }
        // The value carries no information; registration is the side effect.
        return true;
    }};

}  // namespace tavik::kds
