/*
 * Invalidates the catalogue provider on two triggers, a change of table and a repeating timer,
 * which both pass through the check for an empty cart. A refresh skipped there is not queued: it
 * waits for the next trigger or for forceRefresh.
 */
#include "features/staff/pos/state/pos_catalog_refresh_controller.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_catalog_provider.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

namespace tavik::pos {

std::monostate PosCatalogRefreshController::build(Ref& ref) {
    ref.listen(currentTableProvider, [this](const std::optional<std::optional<TableEntity>>& previous,
                                            const std::optional<TableEntity>& next) {
        // The outer optional is empty when there is no previous value, the inner one when no table
        // was served; both become "no id". Comparing ids ignores updates to other fields of the
        // same table.
        const std::optional<QString> before =
            previous && *previous ? std::optional((*previous)->id) : std::nullopt;
        const std::optional<QString> after = next ? std::optional(next->id) : std::nullopt;
        if (before != after) {
            refreshIfCartEmpty();
        }
    });
    timer_ = ref.read(clockProvider)->createTimer(TimerMode::Repeating, kInterval, [this] {
        refreshIfCartEmpty();
    });
    timer_->start();
    // The timer's callback uses this object, so the timer must not outlive it.
    ref.onDispose([this] { timer_.reset(); });
    return {};
}

void PosCatalogRefreshController::refreshIfCartEmpty() {
    if (ref().read(cartIsEmptyProvider)) {
        ErrorReporter::log(
            QStringLiteral(
                "PosCatalogRefreshController._refreshIfCartEmpty: invalidating posCatalogProvider"),
            log_names::kPos);
        ref().invalidate(posCatalogProvider);
    } else {
        ErrorReporter::log(
            QStringLiteral("PosCatalogRefreshController._refreshIfCartEmpty: SKIP — cart non-vide"),
            log_names::kPos);
    }
}

// Leaves the timer alone, so the hourly rhythm continues unchanged.
void PosCatalogRefreshController::forceRefresh() {
    ErrorReporter::log(QStringLiteral("PosCatalogRefreshController.forceRefresh: bypass cart.isEmpty guard"),
                       log_names::kPos);
    ref().invalidate(posCatalogProvider);
}

const NotifierProvider<PosCatalogRefreshController> posCatalogRefreshControllerProvider{
    "posCatalogRefreshControllerProvider"};

}  // namespace tavik::pos
