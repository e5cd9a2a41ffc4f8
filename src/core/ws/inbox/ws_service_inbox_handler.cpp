/*
 * Applies each inbox event to the inbox held by wsServiceInboxProvider. One callback serves all
 * the events: the route found from the frame's event name decides between removing an item and
 * building one to insert. The handler keeps no copy of the inbox, so each frame works on the
 * provider's current state.
 */
#include "core/ws/inbox/ws_service_inbox_handler.h"

#include "core/ws/inbox/service_inbox_normalizer.h"
#include "core/ws/inbox/ws_service_inbox_providers.h"
#include "core/ws/live/ws_live_handler.h"
#include "core/ws/ws_message_parser.h"
#include "platform/time/clock_provider.h"

namespace tavik {

void WsServiceInboxHandler::registerOn(WsHandlerRegistration& registration) {
    registration.add(serviceInboxEvents(), makeSyncWsHandler([this](const Json& frame) { handle(frame); }));
}

void WsServiceInboxHandler::handle(JsonView frame) {
    const std::optional<ServiceInboxRoute> route = serviceInboxRoute(WsMessageParser::eventName(frame));
    if (!route) {
        return;
    }
    ref_.read(wsServiceInboxProvider);  // emptied first when the restaurant changed
    WsServiceInboxNotifier& inbox = ref_.notifier(wsServiceInboxProvider);
    if (route->action == ServiceInboxRoute::Action::Remove) {
        // The kind goes with the id, so closing a cancel request "7" does not designate a service
        // request "7".
        inbox.removeByKindAndId(QString::fromLatin1(route->kind),
                                WsMessageParser::textForm(frame[route->idKey]));
        return;
    }
    // Read from the clock provider rather than the system, so the fallback sort date follows
    // whatever clock is installed there, in UTC.
    const QDateTime now = ref_.read(clockProvider)->now().toUTC();
    // A creation frame without an id gives no item and leaves the inbox as it was.
    if (const std::optional<WsServiceInboxItem> item = normalizeServiceInboxRequest(frame, now)) {
        inbox.upsert(*item);
    }
}

namespace detail {

void registerServiceInboxHandler(Ref& ref) {
    registerLiveHandler<WsServiceInboxHandler>(ref);
}

}  // namespace detail

const EffectProvider wsServiceInboxHandlerProvider{"wsServiceInboxHandlerProvider",
                                                   detail::registerServiceInboxHandler};

}  // namespace tavik
