#include "features/staff/pos/pages/pos_page_actions.h"

#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/pos/sheets/guards/ouvrir_caisse_session_sheet.h"
#include "features/staff/pos/sheets/menu_details_sheet.h"
#include "features/staff/pos/sheets/mouvement_caisse_sheet.h"
#include "features/staff/pos/sheets/past_orders_sheet.h"
#include "features/staff/pos/sheets/product_details_sheet.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_catalog_refresh_controller.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/state/pos_on_load_orchestrator.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/widgets/sheets/guard_sheets.h"

#include <QPointer>
#include <QWidget>

namespace tavik::pos {

QCoro::Task<> runPosPageStartUp(QWidget* page, Scope scope, QString pageName) {
    QPointer<QWidget> guard(page);
    (void)scope.read(posCatalogRefreshControllerProvider);
    PosOnLoadOutcome outcome = PosOnLoadOutcome::ready;
    try {
        // Held here: the loading may outlive the container (it then stops at its next step).
        const std::shared_ptr<PosOnLoadOrchestrator> orchestrator = scope.read(posOnLoadOrchestratorProvider);
        outcome = co_await orchestrator->run();
    } catch (const std::exception&) {
        ErrorReporter::log(pageName + QStringLiteral(".initState: on-load orchestrator failed"),
                           log_names::kPos, std::current_exception());
        co_return;
    }
    if (!guard) {
        co_return;
    }
    if (outcome == PosOnLoadOutcome::noComptoir) {
        co_await showCreezUnComptoirSheet(guard);
    }
}

void refreshCatalogueOnOperatorPin(QWidget* page, Scope scope, QString pageName) {
    scope.listen(authNotifierProvider, page,
                 [scope, pageName](const std::optional<AuthState>& previous, const AuthState& next) {
                     const bool nowOperator =
                         std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(next);
                     const bool wasOperator =
                         previous && std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(*previous);
                     if (!nowOperator || wasOperator) {
                         return;
                     }
                     ErrorReporter::log(
                         pageName + QStringLiteral(": operator (re)validated (PIN) — forceRefresh catalogue"),
                         log_names::kPos);
                     scope.notifier(posCatalogRefreshControllerProvider).forceRefresh();
                 });
}

QCoro::Task<> addCatalogItemToCart(QWidget* page, Scope scope, TableEntity place, CatalogItem item) {
    QPointer<QWidget> guard(page);
    if (item.isMenu) {
        co_await showMenuDetailsSheet(page, scope, place.id, item);
        if (guard) {
            scope.notifier(posCartProvider).orderBuildPreviewFromCache();
        }
        co_return;
    }
    if (item.estPersonnalisable) {
        co_await showProductDetailsSheet(page, scope, item);
        co_return;
    }
    scope.notifier(posCartProvider).orderAddSimpleDelta(item.id);
}

void rechargerMenuPos(Scope scope) {
    scope.notifier(posCatalogRefreshControllerProvider).forceRefresh();
    if (const std::optional<TableEntity> table = scope.read(currentTableProvider)) {
        scope.notifier(posCartProvider).orderInit(table->id);
        scope.notifier(posMenuCompositionProvider).resetForInit();
    }
}

QCoro::Task<> openPastOrdersFromPos(QWidget* page, Scope scope) {
    QPointer<QWidget> guard(page);
    const std::optional<QString> restoId = scope.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        co_return;
    }
    const std::optional<PastOrder> order = co_await showPastOrdersPicker(page, scope, *restoId);
    if (!guard || !order) {
        co_return;
    }
    const QString location = RouteNames::staffExploitationResumeTableFor(
        order->idTable, order->id, order->isComptoir, int(order->numTable.value_or(0)));
    co_await scope.read(appRouterProvider)->router().replace(location);
}

QCoro::Task<> openCaissePos(QWidget* page, Scope scope) {
    if (scope.read(hasSessionCaisseActiveProvider) && scope.read(hasCaisseProvider)) {
        co_await showMouvementCaisseSheet(page, scope);
    } else {
        co_await showOuvrirCaisseSessionSheet(page, scope);
    }
}

void openEcranClient(Scope scope) {
    launch(nullptr, scope.read(appRouterProvider)->router().replace(RouteNames::cfd));
}

}  // namespace tavik::pos
