/*
 * Gives the filter states and day ranges of the sales lists a readable text and a hash. The range
 * types share one formatter and one hash through their SalesDateRange base, and differ in text by
 * the name they pass. The hashes go with the defaulted operator== of each struct: a field added
 * there belongs in toString and qHash too, and a hash must not mix in anything that equality
 * ignores.
 */
#include "features/staff/ventes/models/sales_filters.h"

#include <QHashFunctions>

namespace tavik::ventes {

namespace {

QString optionalText(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

// An unset day prints as null, while a day that is set but invalid prints as an empty text, which
// is what QDate::toString returns for it.
QString dayText(const std::optional<QDate>& day) {
    return day ? day->toString(Qt::ISODate) : QStringLiteral("null");
}

// Half-open ranges are printed as they are, without asking isSet(): with neither day set,
// RemisesDateRange gives "RemisesDateRange(start: null, end: null)".
QString rangeText(QStringView name, const SalesDateRange& range) {
    return name + QStringLiteral("(start: ") + dayText(range.start) + QStringLiteral(", end: ") +
           dayText(range.end) + u')';
}

}  // namespace

QString RemboursementsFilterState::toString() const {
    return QStringLiteral("RemboursementsFilterState(searchQuery: %1, offset: %2)")
        .arg(searchQuery)
        .arg(offset);
}

QString RemisesFilterState::toString() const {
    return QStringLiteral("RemisesFilterState(usageFilter: %1, searchQuery: %2, offset: %3)")
        .arg(usageFilter, searchQuery)
        .arg(offset);
}

QString TicketsAdditionFilterState::toString() const {
    return QStringLiteral("TicketsAdditionFilterState(searchQuery: %1, offset: %2)")
        .arg(searchQuery)
        .arg(offset);
}

QString SessionsCaisseFilterState::toString() const {
    return QStringLiteral("SessionsCaisseFilterState(statut: %1, offset: %2)")
        .arg(optionalText(statut))
        .arg(offset);
}

QString TicketsZFilterState::toString() const {
    return QStringLiteral("TicketsZFilterState(searchQuery: %1)").arg(searchQuery);
}

QString RemboursementsDateRange::toString() const {
    return rangeText(u"RemboursementsDateRange", *this);
}
QString RemisesDateRange::toString() const {
    return rangeText(u"RemisesDateRange", *this);
}
QString TicketsAdditionDateRange::toString() const {
    return rangeText(u"TicketsAdditionDateRange", *this);
}
QString TicketsZDateRange::toString() const {
    return rangeText(u"TicketsZDateRange", *this);
}
QString SessionsCaisseDateRange::toString() const {
    return rangeText(u"SessionsCaisseDateRange", *this);
}

size_t qHash(const RemboursementsFilterState& value, size_t seed) {
    return qHashMulti(seed, u"RemboursementsFilterState", value.searchQuery, value.offset);
}
size_t qHash(const RemisesFilterState& value, size_t seed) {
    return qHashMulti(seed, u"RemisesFilterState", value.usageFilter, value.searchQuery, value.offset);
}
size_t qHash(const TicketsAdditionFilterState& value, size_t seed) {
    return qHashMulti(seed, u"TicketsAdditionFilterState", value.searchQuery, value.offset);
}
size_t qHash(const SessionsCaisseFilterState& value, size_t seed) {
    // The has_value() flag is needed because value_or(QString()) turns an unset statut into an
    // empty text; without it, those two unequal states would hash alike.
    return qHashMulti(seed, u"SessionsCaisseFilterState", value.statut.has_value(),
                      value.statut.value_or(QString()), value.offset);
}
size_t qHash(const TicketsZFilterState& value, size_t seed) {
    return qHashMulti(seed, u"TicketsZFilterState", value.searchQuery);
}
// Also serves the derived range types, which bind to this base reference. No type name is mixed
// in, so two range types with the same days get the same hash for the same seed.
size_t qHash(const SalesDateRange& value, size_t seed) {
    return qHashMulti(seed, value.start.value_or(QDate()), value.end.value_or(QDate()),
                      value.start.has_value(), value.end.has_value());
}

}  // namespace tavik::ventes
