#pragma once

// The stock-takes list as the page shows it: the application-wide filters and the restaurant's
// counts they keep, newest first.

#include "features/staff/stocks/inventaires/state/inventaires_filter_state.h"
#include "platform/state/state.h"

namespace tavik::stocks {

class InventairesFilterNotifier : public Notifier<InventairesFilterState> {
  public:
    InventairesFilterState build(Ref& ref) override;

    // Each replaces its own filter and keeps the two others.
    void setStatut(std::optional<InventoryCountStatut> statut);
    void setDateRange(std::optional<InventairesDateRange> range);
    void setSearch(QString text);
};

extern const NotifierProvider<InventairesFilterNotifier> inventairesFilterProvider;
// The list's loading, error or data, its data filtered and ordered.
extern const Provider<AsyncValue<QList<StockInventoryCount>>> filteredInventoryCountsProvider;

}  // namespace tavik::stocks
