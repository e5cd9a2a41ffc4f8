/*
 * Ties the shared period box to the date-range provider of each sales list. The period lives in
 * the provider: the box reads it through one callback, writes it through another, and is refreshed
 * by a listener whenever the provider changes, whether or not the change came from the box.
 */
#include "features/staff/ventes/widgets/sales_period_selector.h"

#include "features/staff/ventes/state/sales_filter_notifiers.h"

namespace tavik::ventes {

namespace {

// The callbacks keep a reference to the provider, not a copy, so it must outlive the box; a
// temporary would not do.
template <class P>
SalesPeriodSelector* periodSelectorFor(Scope scope, const P& provider, ConventionJournee convention) {
    auto* selector = new SalesPeriodSelector(
        [scope, &provider] { return static_cast<SalesDateRange>(scope.read(provider)); },
        [scope, &provider](const QDate& start, const QDate& end) {
            scope.notifier(provider).setRange(start, end);
        },
        convention);
    scope.listen(provider, selector, [selector](const auto&) { selector->refresh(); });
    return selector;
}

}  // namespace

SalesPeriodSelector::SalesPeriodSelector(ReadDays read, ApplyDays apply, ConventionJournee convention,
                                         QWidget* parent)
    : PeriodSelector(
          [read = std::move(read)] {
              const SalesDateRange range = read();
              return PeriodDays{range.start, range.end};
          },
          [apply = std::move(apply)](const DateRangeSelection& chosen) {
              // The days alone are passed on; the time of day in the chosen bounds is dropped.
              apply(chosen.start.date(), chosen.end.date());
          },
          convention, parent) {}

SalesPeriodSelector* remboursementsPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, remboursementsDateRangeProvider, ConventionJournee::commerciale6h);
}
SalesPeriodSelector* remisesPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, remisesDateRangeProvider, ConventionJournee::commerciale6h);
}
SalesPeriodSelector* ticketsAdditionPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, ticketsAdditionDateRangeProvider, ConventionJournee::commerciale6h);
}
// Z tickets and cash sessions use the civil day, unlike the three lists above.
SalesPeriodSelector* ticketZPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, ticketsZDateRangeProvider, ConventionJournee::civileMinuit);
}
SalesPeriodSelector* sessionsCaissePeriodSelector(Scope scope) {
    return periodSelectorFor(scope, sessionsCaisseDateRangeProvider, ConventionJournee::civileMinuit);
}

}  // namespace tavik::ventes
