#include "app/back_online.h"

#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/offline/offline_providers.h"
#include "core/toast/toast_notifier.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"

namespace tavik {

namespace {

const QString kTitle = QStringLiteral("Synchronisation hors-ligne");

void openOfflineSyncPage(const Scope& scope) {
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    launch(router.get(), router->router().push(RouteNames::staffOfflineSync));
}

void announce(const Scope& scope, const OfflineDrainResult& result) {
    if (result.alreadyRunning || result.synced + result.conflicts + result.failures == 0) {
        return;
    }
    const int toCheck = result.conflicts + result.failures;
    ToastNotifier& toasts = scope.notifier(toastNotifierProvider);
    if (toCheck == 0) {
        toasts.show(ToastConfig::success(
            kTitle, QStringLiteral("%1 encaissement(s) synchronisé(s).").arg(result.synced)));
        return;
    }
    toasts.show(ToastConfig::warning(
        kTitle,
        QStringLiteral("%1 encaissement(s) synchronisé(s), %2 à vérifier.").arg(result.synced).arg(toCheck),
        ToastAction(QStringLiteral("Voir"), [scope] { openOfflineSyncPage(scope); })));
}

QCoro::Task<> drainAndAnnounce(Scope scope) {
    try {
        const std::shared_ptr<OfflineSyncService> service = scope.read(offlineSyncServiceProvider);
        auto draining = service->drainAll();
        const OfflineDrainResult result = co_await draining;
        // The replay may end after the application's teardown (a reply that outlived it).
        if (!scope.isAlive()) {
            co_return;
        }
        announce(scope, result);
    } catch (...) {
        ErrorReporter::log(QStringLiteral("TavikApp._onBackOnline: drain a leve une exception"),
                           log_names::kOffline, std::current_exception());
    }
}

}  // namespace

QCoro::Task<> onBackOnline(Scope scope) {
    try {
        auto renewal = scope.notifier(authNotifierProvider).refreshToken();
        co_await renewal;
    } catch (...) {
        if (!scope.isAlive()) {
            co_return;
        }
        ErrorReporter::log(QStringLiteral("TavikApp._onBackOnline: refresh token a leve une exception"),
                           log_names::kOffline, std::current_exception());
    }
    // The renewal may answer after the application's teardown: its container is then gone.
    if (!scope.isAlive()) {
        co_return;
    }
    co_await drainAndAnnounce(scope);
}

QCoro::Task<> onSessionBack(Scope scope) {
    co_await drainAndAnnounce(scope);
}

}  // namespace tavik
