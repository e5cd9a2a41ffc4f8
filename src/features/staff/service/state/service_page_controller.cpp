/*
 * Connects the service page to the server's state by replaying the dispatch first and the inbox
 * second, then feeding both into the shared notifiers. The same coroutine serves the registry's
 * refresh callback and the immediate replay made at registration. Each half has its own try block,
 * so a failure in one does not stop the other. A shared flag, cleared on disposal, is checked
 * after each wait before `ref_` is used again.
 */
#include "features/staff/service/state/service_page_controller.h"

#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/ws/dispatch/ws_server_dispatch_handler.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "core/ws/inbox/ws_service_inbox_providers.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "features/staff/service/data/service_dispatch_api.h"
#include "features/staff/service/data/service_requests_api.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"

namespace tavik::service {

PageRefreshRegistration ServicePageController::registerServicePageRefresh() {
    const QString channel = QString::fromLatin1(kServiceChannel);
    // The registration is made before the connection test, so a page opened offline is still
    // registered under its key and channel.
    PageRefreshRegistration registration(ref_.read(pageRefreshRegistryProvider),
                                         QString::fromLatin1(kServiceRefreshKey), {channel},
                                         [this] { return refreshServicePage(); });
    // Being connected is not enough: the channels derived from the signed-in session must also
    // include this one, otherwise no replay starts here.
    const ChannelSet channels = PageRefreshRegistry::effectiveChannels(ref_.read(authNotifierProvider));
    if (ref_.read(wsConnectionStateProvider) == WsConnectionStatus::connected && channels.contains(channel)) {
        launch(nullptr, refreshServicePage());
    }
    return registration;
}

QCoro::Task<> ServicePageController::refreshServicePage() {
    // Read before the first wait: the two steps use the clients of the moment they start.
    const std::shared_ptr<ServiceDispatchApi> dispatchApi = ref_.read(serviceDispatchApiProvider);
    const std::shared_ptr<ServiceRequestsApi> requestsApi = ref_.read(serviceRequestsApiProvider);
    // This copy lives in the coroutine frame, so the flag can still be read after a wait even if
    // the controller has been destroyed meanwhile.
    const std::shared_ptr<bool> alive = alive_;
    try {
        const Json document = co_await dispatchApi->replayServiceDispatch();
        if (!*alive) {
            co_return;
        }
        WsServerDispatchHandler handler(ref_);
        handler.handleServerDispatchAndEta(document);
    } catch (...) {
        // Swallowing the error here lets control fall through to the inbox replay.
        ErrorReporter::reportCaughtError(std::current_exception(), CrashStackTrace::current(), log_names::kWs,
                                         QStringLiteral("refreshServicePage: echec replay dispatch"));
    }
    try {
        const Json list = co_await requestsApi->replayServiceInbox();
        if (!*alive) {
            co_return;
        }
        // The reply is read in full before the notifier is touched, so a throw while reading it
        // leaves the earlier items in place.
        QList<WsServiceInboxItem> items = readServiceInboxReplay(list);
        ref_.notifier(wsServiceInboxProvider).replaceAll(std::move(items));
    } catch (...) {
        ErrorReporter::reportCaughtError(std::current_exception(), CrashStackTrace::current(), log_names::kWs,
                                         QStringLiteral("refreshServicePage: echec replay inbox"));
    }
}

void ServicePageController::setViewMode(const QString& mode) {
    ref_.notifier(wsServiceViewModeProvider).switchTo(mode);
}

const Provider<std::shared_ptr<ServicePageController>> servicePageControllerProvider{
    "servicePageControllerProvider", [](Ref& ref) {
        auto controller = std::make_shared<ServicePageController>(ref);
        // The hook holds a weak pointer so that it does not itself prolong the controller's life;
        // when the lock fails there is nothing left to stop.
        ref.onDispose([weak = std::weak_ptr<ServicePageController>(controller)] {
            if (const auto c = weak.lock()) {
                c->dispose();
            }
        });
        return controller;
    }};

}  // namespace tavik::service
