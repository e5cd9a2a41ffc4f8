/*
 * Installs on the shared listener the handler that brings the window forward and opens the
 * returned route.
 */
#include "features/reservation_public/widgets/hosted_page_return.h"

#include "core/hosted_return/hosted_page_return_listener.h"
#include "platform/async/launch.h"
#include "router/app_router.h"

#include <QPointer>
#include <QWidget>

namespace tavik::reservation_public {

void followHostedPageReturn(const Scope& scope, QWidget* page) {
    const std::shared_ptr<HostedPageReturnListener> listener = scope.read(hostedPageReturnListenerProvider);
    const std::weak_ptr<AppRouter> weakRouter = scope.read(appRouterProvider);
    // The handler can outlive both the window and the router, so it holds them weakly: QPointer
    // turns null when the window is deleted, and lock() gives nothing once the router is gone.
    // Each is then skipped on its own.
    const QPointer<QWidget> window = page->window();
    const QObject* owner = listener.get();
    listener->setReturnHandler([weakRouter, window, owner](const QString& routeWithQuery) {
        if (window) {
            window->raise();
            window->activateWindow();
        }
        if (const std::shared_ptr<AppRouter> r = weakRouter.lock()) {
            launch(owner,
                   [r, routeWithQuery]() -> QCoro::Task<> { co_await r->router().go(routeWithQuery); });
        }
    });
}

}  // namespace tavik::reservation_public
