/*
 * Defines the three state holders of the dispatch and the mode switch that ties them together.
 * Snapshot and view both start empty and are emptied again with the live scope, while the mode
 * does not watch that scope and so outlasts it. Switching reads the snapshot and replaces the
 * view, leaving the snapshot untouched.
 */
#include "core/ws/dispatch/ws_service_dispatch_providers.h"

#include "core/ws/dispatch/service_dispatch_view_builder.h"
#include "core/ws/live/ws_live_scope.h"

namespace tavik {

std::optional<WsServiceDispatch> WsServiceDispatchNotifier::build(Ref& ref) {
    // Watching the scope is what makes this build run again, and so drop the old snapshot, when
    // the scope changes.
    ref.watch(wsLiveScopeProvider);
    return std::nullopt;
}

std::optional<WsServiceDispatch> WsServiceDispatchViewNotifier::build(Ref& ref) {
    ref.watch(wsLiveScopeProvider);
    return std::nullopt;
}

QString WsServiceViewModeNotifier::build(Ref&) {
    return QString::fromLatin1(kServiceViewModeTournee);
}

void WsServiceViewModeNotifier::switchTo(const QString& mode) {
    // Stored before the checks below, so a mode chosen while there is no snapshot is kept.
    setState(mode);
    if (mode.isEmpty()) {
        return;  // no view is built in an empty mode
    }
    const std::optional<WsServiceDispatch> snapshot = ref().read(wsServiceDispatchProvider);
    if (snapshot) {
        ref().read(wsServiceDispatchViewProvider);  // emptied first if the restaurant changed
        ref().notifier(wsServiceDispatchViewProvider).set(rebuildServiceDispatchView(*snapshot, mode));
    }
}

const NotifierProvider<WsServiceDispatchNotifier> wsServiceDispatchProvider{"wsServiceDispatchProvider"};

const NotifierProvider<WsServiceDispatchViewNotifier> wsServiceDispatchViewProvider{
    "wsServiceDispatchViewProvider"};

const NotifierProvider<WsServiceViewModeNotifier> wsServiceViewModeProvider{"wsServiceViewModeProvider"};

}  // namespace tavik
