/*
 * Holds the text forms and hashes of the movements list's search and period, and turns the chosen
 * period into the two bounds sent with a request.
 */
#include "features/staff/stocks/mouvements_stock/models/mouvements_stock_filter.h"

#include "core/utils/business_day.h"
#include "core/utils/date_format.h"

#include <QHash>

namespace tavik::stocks {

namespace {

QString optionalMomentText(const std::optional<QDateTime>& moment) {
    return moment ? moment->toString(Qt::ISODateWithMs) : QStringLiteral("null");
}

}  // namespace

QString MouvementsStockFilterState::toString() const {
    return QStringLiteral("MouvementsStockFilterState(searchQuery: %1, offset: %2)")
        .arg(searchQuery)
        .arg(offset);
}

QString MouvementsStockDateRange::toString() const {
    return QStringLiteral("MouvementsStockDateRange(start: %1, end: %2)")
        .arg(optionalMomentText(start), optionalMomentText(end));
}

// A period with a single end set is treated as no period, so it does not restrict the request.
MouvementsStockBounds mouvementsStockBounds(const MouvementsStockDateRange& range) {
    if (!range.start || !range.end) {
        return {};
    }
    // A UTC moment is moved to local time before its day is taken, otherwise the day could be
    // wrong: 22:30 UTC on 3 May is already 4 May at UTC+2.
    const QDate first =
        range.start->timeSpec() == Qt::UTC ? range.start->toLocalTime().date() : range.start->date();
    const QDate last = range.end->timeSpec() == Qt::UTC ? range.end->toLocalTime().date() : range.end->date();
    const PlageHoraire bounds = bornesHoraires(first, last, ConventionJournee::commerciale6h);
    return {.dateFrom = isoAvecOffset(bounds.debut), .dateTo = isoAvecOffset(bounds.fin)};
}

size_t qHash(const MouvementsStockFilterState& value, size_t seed) {
    return qHashMulti(seed, value.searchQuery, value.offset);
}

// An unset end hashes like a null QDateTime; equality still tells the two apart.
size_t qHash(const MouvementsStockDateRange& value, size_t seed) {
    return qHashMulti(seed, value.start.value_or(QDateTime()), value.end.value_or(QDateTime()));
}

}  // namespace tavik::stocks
