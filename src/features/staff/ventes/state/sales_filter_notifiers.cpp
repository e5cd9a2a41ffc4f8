/*
 * Keeps the search, status and period choices of the sales lists, with one filter notifier and one
 * date range notifier per list. Setters replace the whole state rather than editing a field. For
 * the paged lists, a new criterion also brings the offset back to the start, and a new period does
 * so by calling the matching filter notifier. The Z tickets have no paging step in either
 * notifier.
 */
#include "features/staff/ventes/state/sales_filter_notifiers.h"

#include "core/utils/business_day.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

namespace tavik::ventes {

namespace {

// Works for any default-constructible type with `start` and `end` members, which spares each range
// type its own constructor. The dates are stored as given.
template <class R>
R rangeOf(const QDate& start, const QDate& end) {
    R range;
    range.start = start;
    range.end = end;
    return range;
}

}  // namespace

RemboursementsFilterState RemboursementsFilterNotifier::build(Ref& ref) {
    suivreLeRestaurant(ref);
    return {};
}
void RemboursementsFilterNotifier::setQuery(const QString& text) {
    setState({.searchQuery = text, .offset = 0});
}
void RemboursementsFilterNotifier::clear() {
    // An empty initialiser puts every field back to its default, the offset included.
    setState({});
}

RemisesFilterState RemisesFilterNotifier::build(Ref& ref) {
    suivreLeRestaurant(ref);
    return {};
}
void RemisesFilterNotifier::setQuery(const QString& text) {
    // The usage filter is carried over explicitly: a field left out of the initialiser would fall
    // back to its default and silently undo the user's choice.
    setState({.usageFilter = state().usageFilter, .searchQuery = text, .offset = 0});
}
void RemisesFilterNotifier::clearQuery() {
    // Clears the text alone, whereas clear() on the other notifiers resets the whole state.
    setState({.usageFilter = state().usageFilter, .searchQuery = {}, .offset = 0});
}
void RemisesFilterNotifier::setUsageFilter(const QString& status) {
    setState({.usageFilter = status, .searchQuery = state().searchQuery, .offset = 0});
}

TicketsAdditionFilterState TicketsAdditionFilterNotifier::build(Ref& ref) {
    suivreLeRestaurant(ref);
    return {};
}
void TicketsAdditionFilterNotifier::setQuery(const QString& text) {
    // The offset belongs to the previous results. At offset 100, a new search with 12 matches
    // would land past its last row and show an empty page.
    setState({.searchQuery = text, .offset = 0});
}
void TicketsAdditionFilterNotifier::clear() {
    setState({});
}

SessionsCaisseFilterState SessionsCaisseFilterNotifier::build(Ref& ref) {
    suivreLeRestaurant(ref);
    return {};
}
void SessionsCaisseFilterNotifier::setStatut(const std::optional<QString>& statut) {
    // An empty optional means no status is selected.
    setState({.statut = statut, .offset = 0});
}

// Has no call to suivreLeRestaurant, unlike the other filters, so this query is not tied to the
// restaurant here.
TicketsZFilterState TicketsZFilterNotifier::build(Ref&) {
    return {};
}
void TicketsZFilterNotifier::setQuery(const QString& text) {
    setState({.searchQuery = text});
}
void TicketsZFilterNotifier::clear() {
    setState({});
}

// The one range here that starts filled, with the current month; the others start from their
// default state. The clock is read, not watched, so the range doesn't move by itself when the
// month changes.
RemboursementsDateRange RemboursementsDateRangeNotifier::build(Ref& ref) {
    // Local time matters because the date may differ from UTC: 23:30 UTC on 31 January is already
    // 1 February at UTC+1.
    const QDateTime now = ref.read(clockProvider)->now().toLocalTime();
    const PlageJours month = joursDuPreset(PresetPlage::ceMoisCi, now, ConventionJournee::commerciale6h);
    return rangeOf<RemboursementsDateRange>(month.premier, month.dernier);
}
void RemboursementsDateRangeNotifier::setRange(const QDate& start, const QDate& end) {
    setState(rangeOf<RemboursementsDateRange>(start, end));
    // The page position was counted in the old period, so the filter goes back to its first page
    // once the new range is set.
    ref().notifier(remboursementsFilterProvider).revenirPremierePage();
}

RemisesDateRange RemisesDateRangeNotifier::build(Ref&) {
    return {};
}
void RemisesDateRangeNotifier::setRange(const QDate& start, const QDate& end) {
    setState(rangeOf<RemisesDateRange>(start, end));
    ref().notifier(remisesFilterProvider).revenirPremierePage();
}

TicketsAdditionDateRange TicketsAdditionDateRangeNotifier::build(Ref&) {
    return {};
}
void TicketsAdditionDateRangeNotifier::setRange(const QDate& start, const QDate& end) {
    setState(rangeOf<TicketsAdditionDateRange>(start, end));
    ref().notifier(ticketsAdditionFilterProvider).revenirPremierePage();
}

SessionsCaisseDateRange SessionsCaisseDateRangeNotifier::build(Ref&) {
    return {};
}
void SessionsCaisseDateRangeNotifier::setRange(const QDate& start, const QDate& end) {
    setState(rangeOf<SessionsCaisseDateRange>(start, end));
    ref().notifier(sessionsCaisseFilterProvider).revenirPremierePage();
}

TicketsZDateRange TicketsZDateRangeNotifier::build(Ref&) {
    return {};
}
void TicketsZDateRangeNotifier::setRange(const QDate& start, const QDate& end) {
    // No page to reset: this list's filter carries only a query.
    setState(rangeOf<TicketsZDateRange>(start, end));
}

// The setters above use these providers when called, not when defined, so their place at the end
// of the file doesn't matter. Each string repeats the variable's name and should follow it in a
// rename.
const NotifierProvider<RemboursementsFilterNotifier> remboursementsFilterProvider{
    "remboursementsFilterProvider"};
const NotifierProvider<RemisesFilterNotifier> remisesFilterProvider{"remisesFilterProvider"};
const NotifierProvider<TicketsAdditionFilterNotifier> ticketsAdditionFilterProvider{
    "ticketsAdditionFilterProvider"};
const NotifierProvider<SessionsCaisseFilterNotifier> sessionsCaisseFilterProvider{
    "sessionsCaisseFilterProvider"};
const NotifierProvider<TicketsZFilterNotifier> ticketsZFilterProvider{"ticketsZFilterProvider"};
const NotifierProvider<RemboursementsDateRangeNotifier> remboursementsDateRangeProvider{
    "remboursementsDateRangeProvider"};
const NotifierProvider<RemisesDateRangeNotifier> remisesDateRangeProvider{"remisesDateRangeProvider"};
const NotifierProvider<TicketsAdditionDateRangeNotifier> ticketsAdditionDateRangeProvider{
    "ticketsAdditionDateRangeProvider"};
const NotifierProvider<SessionsCaisseDateRangeNotifier> sessionsCaisseDateRangeProvider{
    "sessionsCaisseDateRangeProvider"};
const NotifierProvider<TicketsZDateRangeNotifier> ticketsZDateRangeProvider{"ticketsZDateRangeProvider"};

}  // namespace tavik::ventes
