/*
 * Compares, hashes, prints and applies the three filters of the stock-takes list. A count has to
 * pass the status, the range of days and the search together, and a filter that is not set lets it
 * through. The cheap tests run first, so the search text is built only for counts the other two
 * have kept. The state is a plain value: copyWith returns a changed copy and filterInventoryCounts
 * builds a new list.
 */
#include "features/staff/stocks/inventaires/state/inventaires_filter_state.h"

#include "core/models/value_record.h"
#include "core/utils/date_format.h"

#include <algorithm>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

QString InventairesDateRange::toString() const {
    return start.toString(Qt::ISODate) + u" – "_s + end.toString(Qt::ISODate);
}

size_t InventairesFilterState::hashCode() const {
    size_t h = ::qHash(searchQuery);
    // 0 stands for no status; adding one keeps a status whose own hash is 0 apart from it.
    h = values::combineHash(h, statutFilter ? ::qHash(int(*statutFilter)) + 1 : 0);
    if (dateRange) {
        h = values::combineHash(h, ::qHash(dateRange->start.toJulianDay()));
        h = values::combineHash(h, ::qHash(dateRange->end.toJulianDay()));
    }
    return h;
}

QString InventairesFilterState::toString() const {
    return u"InventairesFilterState(searchQuery: "_s + searchQuery + u", statutFilter: "_s +
           (statutFilter ? stocks::toString(*statutFilter) : u"null"_s) + u", dateRange: "_s +
           (dateRange ? dateRange->toString() : u"null"_s) + u')';
}

InventairesFilterState InventairesFilterState::copyWith(std::optional<QString> query) const {
    // A null query keeps the current text, while an empty one replaces it and so clears the
    // search.
    InventairesFilterState next = *this;
    if (query) {
        next.searchQuery = std::move(*query);
    }
    return next;
}

bool InventairesFilterState::hasActiveFilter() const {
    return !searchQuery.trimmed().isEmpty() || statutFilter.has_value() || dateRange.has_value();
}

size_t qHash(const InventairesFilterState& state, size_t seed) {
    return values::combineHash(seed, state.hashCode());
}

QString inventaireDateFr(const QDateTime& date) {
    return formatDateNumeriqueFr(date.date());
}

QList<StockInventoryCount> filterInventoryCounts(const QList<StockInventoryCount>& counts,
                                                 const InventairesFilterState& filter) {
    const QString query = filter.searchQuery.trimmed().toLower();
    QList<StockInventoryCount> kept;
    for (const StockInventoryCount& count : counts) {
        if (filter.statutFilter && *filter.statutFilter != count.statut) {
            continue;
        }
        if (filter.dateRange) {
            // The time is dropped, so a count at 23:30 on the last day is still kept. A range
            // whose start is after its end keeps nothing.
            const QDate day = count.dateInventaire.date();
            if (day < filter.dateRange->start || day > filter.dateRange->end) {
                continue;
            }
        }
        if (!query.isEmpty()) {
            // The date comes first in its displayed form, so typing "03/2025" finds the counts of
            // March 2025. The creator part is idUser, not a name.
            const QString haystack =
                (inventaireDateFr(count.dateInventaire) + u' ' + count.notes.value_or(QString()) + u' ' +
                 count.idUser.value_or(QString()))
                    .toLower();
            if (!haystack.contains(query)) {
                continue;
            }
        }
        kept.append(count);
    }
    // The full date and time are compared; counts with equal ones stay in the order they came in.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const StockInventoryCount& a, const StockInventoryCount& b) {
                         return a.dateInventaire > b.dateInventaire;
                     });
    return kept;
}

}  // namespace tavik::stocks
