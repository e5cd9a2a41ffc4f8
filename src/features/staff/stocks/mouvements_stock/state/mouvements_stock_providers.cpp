/*
 * Holds the search text, page offset and period of the movements list, and derives two requests
 * from them for the current restaurant. The setters replace a notifier's state; both future
 * providers watch the restaurant and the period, so a change reruns them, and the list watches the
 * filter as well. Both pass the period through mouvementsStockBounds, so the list and the totals
 * cover the same span of dates.
 */
#include "features/staff/stocks/mouvements_stock/state/mouvements_stock_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/stocks/data/stock_movements_api.h"

#include <stdexcept>

namespace tavik::stocks {

MouvementsStockFilterState MouvementsStockFilterNotifier::build(Ref& ref) {
    suivreLeRestaurant(ref);
    return {};
}

void MouvementsStockFilterNotifier::setQuery(const QString& text) {
    // The whole state is replaced, so a search typed at offset 100 restarts at 0; keeping 100
    // could land past the end of a shorter result.
    setState({.searchQuery = text, .offset = 0});
}

void MouvementsStockFilterNotifier::clear() {
    setState({});
}

MouvementsStockDateRange MouvementsStockDateRangeNotifier::build(Ref&) {
    return {};
}

void MouvementsStockDateRangeNotifier::setRange(const QDateTime& start, const QDateTime& end) {
    setState({.start = start, .end = end});
    // An offset counted in the old period means nothing in the new one.
    ref().notifier(mouvementsStockFilterProvider).revenirPremierePage();
}

const NotifierProvider<MouvementsStockFilterNotifier> mouvementsStockFilterProvider{
    "mouvementsStockFilterProvider"};
const NotifierProvider<MouvementsStockDateRangeNotifier> mouvementsStockDateRangeProvider{
    "mouvementsStockDateRangeProvider"};

const FutureProvider<StockMovementListResponse> stockMovementsProvider{
    "stockMovementsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<StockMovementListResponse> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        const MouvementsStockDateRange range = ref.watch(mouvementsStockDateRangeProvider);
        const MouvementsStockFilterState filter = ref.watch(mouvementsStockFilterProvider);
        // The three watches come before this return, so the provider still reruns once a
        // restaurant is there.
        if (!restoId || restoId->isEmpty()) {
            co_return StockMovementListResponse{.items = {}, .totalCount = 0, .offset = 0, .limit = 50};
        }
        const MouvementsStockBounds bounds = mouvementsStockBounds(range);
        const std::shared_ptr<StockMovementsApi> api = ref.read(stockMovementsApiProvider);
        auto loading =
            api->searchByResto(*restoId, bounds.dateFrom, bounds.dateTo, filter.offset, filter.searchQuery);
        co_return co_await loading;
    }};

const FutureProvider<StockMovementStats> mouvementsStockStatsProvider{
    "mouvementsStockStatsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<StockMovementStats> {
        // The filter is not watched here: searching or paging leaves the totals as they are.
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        const MouvementsStockDateRange range = ref.watch(mouvementsStockDateRangeProvider);
        if (!restoId || restoId->isEmpty()) {
            throw std::logic_error("Resto courant indisponible — stats non chargeables.");
        }
        const MouvementsStockBounds bounds = mouvementsStockBounds(range);
        const std::shared_ptr<StockMovementsApi> api = ref.read(stockMovementsApiProvider);
        auto loading = api->statsByResto(*restoId, bounds.dateFrom, bounds.dateTo);
        co_return co_await loading;
    }};

}  // namespace tavik::stocks
