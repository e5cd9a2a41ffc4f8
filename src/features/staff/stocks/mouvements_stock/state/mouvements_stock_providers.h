#pragma once

// The stock movements list: its filter and period, kept for the application's life (a change of
// restaurant sends the filter back to the first page), and the page of movements and the period's
// totals, fetched again whenever one of them changes.

#include "core/state/paged_filter_notifier.h"
#include "features/staff/stocks/models/stock_movement.h"
#include "features/staff/stocks/mouvements_stock/models/mouvements_stock_filter.h"
#include "platform/state/state.h"

namespace tavik::stocks {

class MouvementsStockFilterNotifier : public PagedFilterNotifier<MouvementsStockFilterState> {
  public:
    MouvementsStockFilterState build(Ref& ref) override;
    // The text as typed, first page.
    void setQuery(const QString& text);
    void clear();
};

class MouvementsStockDateRangeNotifier : public Notifier<MouvementsStockDateRange> {
  public:
    MouvementsStockDateRange build(Ref& ref) override;
    // Also sends the list back to its first page.
    void setRange(const QDateTime& start, const QDateTime& end);
};

extern const NotifierProvider<MouvementsStockFilterNotifier> mouvementsStockFilterProvider;
extern const NotifierProvider<MouvementsStockDateRangeNotifier> mouvementsStockDateRangeProvider;
// Without a current restaurant: an empty page, no request.
extern const FutureProvider<StockMovementListResponse> stockMovementsProvider;
// Without a current restaurant: fails (the cards then show zeros).
extern const FutureProvider<StockMovementStats> mouvementsStockStatsProvider;

}  // namespace tavik::stocks
