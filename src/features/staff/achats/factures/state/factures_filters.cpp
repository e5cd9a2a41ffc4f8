/*
 * Keeps the filter and the period of each purchase list and turns a period into request bounds. A
 * filter setter copies the state, changes one field, resets the offset and publishes once, so no
 * watcher sees a new filter with an old offset. The period lives in a separate notifier, which
 * therefore has to send the matching filter back to its first page itself.
 */
#include "features/staff/achats/factures/state/factures_filters.h"

#include "core/utils/business_day.h"

namespace tavik::achats {

namespace {

// A UTC moment is converted before its day is taken: 23:30 UTC on 9 March is already 10 March in
// Paris. Other moments keep the date they carry.
QDate localDay(const QDateTime& moment) {
    return moment.timeSpec() == Qt::UTC ? moment.toLocalTime().date() : moment.date();
}

}  // namespace

std::pair<std::optional<QDateTime>, std::optional<QDateTime>> bornesCivilesAchats(
    const AchatsPeriode& periode) {
    std::optional<QDateTime> debut;
    std::optional<QDateTime> fin;
    if (periode.start) {
        const QDate day = localDay(*periode.start);
        // Only the start of the range is used, so the same day serves as both ends.
        debut = bornesHoraires(day, day, ConventionJournee::civileMinuit).debut;
    }
    if (periode.end) {
        fin = finIncluseCivile(localDay(*periode.end));
    }
    return {debut, fin};
}

FacturesFilterState AchatsFilterNotifier::build(Ref&) {
    return {};
}

void AchatsFilterNotifier::setSearch(const QString& text) {
    FacturesFilterState next = state();
    next.searchQuery = text;
    next.offset = 0;
    setState(next);
}

void AchatsFilterNotifier::setStatut(const QString& value) {
    FacturesFilterState next = state();
    next.statut = value == state().statut ? QStringLiteral("TOUS") : value;
    next.offset = 0;
    setState(next);
}

void AchatsFilterNotifier::setElectroniquesSeulement(bool seulement) {
    FacturesFilterState next = state();
    next.electroniquesSeulement = seulement;
    next.offset = 0;
    setState(next);
}

void AchatsFilterNotifier::setTri(AchatSearchSort sort) {
    FacturesFilterState next = state();
    next.tri = sort;
    next.offset = 0;
    setState(next);
}

AchatsPeriode FactureDateRangeNotifier::build(Ref&) {
    return {};
}

void FactureDateRangeNotifier::setRange(std::optional<QDateTime> start, std::optional<QDateTime> end) {
    setState(AchatsPeriode{std::move(start), std::move(end)});
    // Without this, a list at offset 100 whose new period holds 20 purchases would show an empty
    // page.
    ref().notifier(facturesFilterProvider).revenirPremierePage();
}

AchatsPeriode AvoirDateRangeNotifier::build(Ref&) {
    return {};
}

void AvoirDateRangeNotifier::setRange(std::optional<QDateTime> start, std::optional<QDateTime> end) {
    setState(AchatsPeriode{std::move(start), std::move(end)});
    ref().notifier(avoirsFilterProvider).revenirPremierePage();
}

const NotifierProvider<FacturesFilterNotifier> facturesFilterProvider{"facturesFilterProvider"};
const NotifierProvider<AvoirsFilterNotifier> avoirsFilterProvider{"avoirsFilterProvider"};
const NotifierProvider<FactureDateRangeNotifier> factureDateRangeProvider{"factureDateRangeProvider"};
const NotifierProvider<AvoirDateRangeNotifier> avoirDateRangeProvider{"avoirDateRangeProvider"};

}  // namespace tavik::achats
