/*
 * Counts click-and-collect frames so that listeners know when to reload. The handler registers one
 * synchronous callback for its events, and each arrival raises the counter held by the notifier.
 */
#include "core/ws/click_and_collect/ws_click_and_collect_handler.h"

#include "core/ws/live/ws_live_handler.h"
#include "core/ws/live/ws_live_scope.h"

namespace tavik {

qint64 WsClickAndCollectLiveNotifier::build(Ref& ref) {
    // Watching the scope makes this build run again when the scope changes, which is what puts the
    // counter back to 0.
    ref.watch(wsLiveScopeProvider);
    return 0;
}

qint64 WsClickAndCollectLiveNotifier::bump() {
    const qint64 next = state() + 1;
    setState(next);
    return next;
}

const QStringList& WsClickAndCollectHandler::events() {
    // Built once and kept for the life of the program, so the returned reference stays valid.
    static const QStringList names{QStringLiteral("click_and_collect_order_created"),
                                   QStringLiteral("server_dispatch_and_eta"),
                                   QStringLiteral("commande_lines_served_patch")};
    return names;
}

void WsClickAndCollectHandler::registerOn(WsHandlerRegistration& registration) {
    // Only the arrival counts: the frame is not read.
    registration.add(events(), makeSyncWsHandler([this](const WsFrame&) { handle(); }));
}

void WsClickAndCollectHandler::handle() {
    ref_.read(wsClickAndCollectLiveProvider);  // back to 0 first when the restaurant changed
    ref_.notifier(wsClickAndCollectLiveProvider).bump();
}

namespace detail {

void registerClickAndCollectHandler(Ref& ref) {
    registerLiveHandler<WsClickAndCollectHandler>(ref);
}

}  // namespace detail

const NotifierProvider<WsClickAndCollectLiveNotifier> wsClickAndCollectLiveProvider{
    "wsClickAndCollectLiveProvider"};

const EffectProvider wsClickAndCollectHandlerProvider{"wsClickAndCollectHandlerProvider",
                                                      detail::registerClickAndCollectHandler};

}  // namespace tavik
