#include "features/staff/ventes/widgets/sales_period_selector.h"

#include "features/staff/ventes/state/sales_filter_notifiers.h"

namespace tavik::ventes {

namespace {

template <class P>
PeriodSelector* periodSelectorFor(Scope scope, const P& provider, ConventionJournee convention) {
    auto* selector = new PeriodSelector(
        [scope, &provider] {
            const SalesDateRange range = scope.read(provider);
            return PeriodDays{range.start, range.end};
        },
        [scope, &provider](const DateRangeSelection& chosen) {
            scope.notifier(provider).setRange(chosen.start.date(), chosen.end.date());
        },
        convention);
    scope.listen(provider, selector, [selector](const auto&) { selector->refresh(); });
    return selector;
}

}  // namespace

PeriodSelector* remboursementsPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, remboursementsDateRangeProvider, ConventionJournee::commerciale6h);
}
PeriodSelector* remisesPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, remisesDateRangeProvider, ConventionJournee::commerciale6h);
}
PeriodSelector* ticketsAdditionPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, ticketsAdditionDateRangeProvider, ConventionJournee::commerciale6h);
}
PeriodSelector* ticketZPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, ticketsZDateRangeProvider, ConventionJournee::civileMinuit);
}
PeriodSelector* sessionsCaissePeriodSelector(Scope scope) {
    return periodSelectorFor(scope, sessionsCaisseDateRangeProvider, ConventionJournee::civileMinuit);
}

}  // namespace tavik::ventes
