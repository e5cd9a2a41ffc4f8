/*
 * Holds the list's filters and derives the filtered list from them. The setters replace the whole
 * state, and the derived provider watches both that state and the full list of counts, so a change
 * to either filters again.
 */
#include "features/staff/stocks/inventaires/state/inventaires_providers.h"

#include "features/staff/stocks/state/stock_inventory_providers.h"

namespace tavik::stocks {

InventairesFilterState InventairesFilterNotifier::build(Ref&) {
    return {};
}

void InventairesFilterNotifier::setStatut(std::optional<InventoryCountStatut> statut) {
    InventairesFilterState next = state();
    // Assigned directly rather than through copyWith, because a null status has to clear the
    // filter here.
    next.statutFilter = statut;
    setState(std::move(next));
}

void InventairesFilterNotifier::setDateRange(std::optional<InventairesDateRange> range) {
    InventairesFilterState next = state();
    next.dateRange = range;
    setState(std::move(next));
}

void InventairesFilterNotifier::setSearch(QString text) {
    setState(state().copyWith(std::move(text)));
}

const NotifierProvider<InventairesFilterNotifier> inventairesFilterProvider{"inventairesFilterProvider"};

const Provider<AsyncValue<QList<StockInventoryCount>>> filteredInventoryCountsProvider{
    "filteredInventoryCountsProvider", AutoDispose, [](Ref& ref) {
        const InventairesFilterState filter = ref.watch(inventairesFilterProvider);
        const AsyncValue<QList<StockInventoryCount>> all = ref.watch(stockInventoryCountsListProvider);
        // Stays null while the list has no value, so withValue gets no data to show; an empty list
        // is still a value.
        std::optional<QList<StockInventoryCount>> shown;
        if (const auto& list = all.valueOrNull()) {
            shown = filterInventoryCounts(*list, filter);
        }
        return all.withValue(std::move(shown));
    }};

}  // namespace tavik::stocks
