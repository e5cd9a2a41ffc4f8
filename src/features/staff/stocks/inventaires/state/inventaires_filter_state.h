#pragma once

// The filters of the stock-takes list: the search text as typed, a status, a range of days.
// They live as long as the application, so leaving and reopening the list keeps them.

#include "features/staff/stocks/models/stock_inventory_count.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::stocks {

// Both days included; times play no part.
struct InventairesDateRange {
    QDate start{};
    QDate end{};
    bool operator==(const InventairesDateRange&) const = default;
    // "2025-03-01 – 2025-03-31".
    QString toString() const;
};

struct InventairesFilterState {
    QString searchQuery{};
    std::optional<InventoryCountStatut> statutFilter{};
    std::optional<InventairesDateRange> dateRange{};

    bool operator==(const InventairesFilterState&) const = default;
    size_t hashCode() const;
    // "InventairesFilterState(searchQuery: ..., statutFilter: ..., dateRange: ...)".
    QString toString() const;
    InventairesFilterState copyWith(std::optional<QString> searchQuery) const;

    // A search of blanks only is no filter.
    bool hasActiveFilter() const;
};

size_t qHash(const InventairesFilterState& state, size_t seed = 0);

// "05/03/2025" from the date's own fields.
QString inventaireDateFr(const QDateTime& date);

// The counts the filters keep, newest first (same day: no defined order). The search, trimmed
// and lower-cased, is looked for in "<dd/MM/yyyy> <notes> <creator>".
QList<StockInventoryCount> filterInventoryCounts(const QList<StockInventoryCount>& counts,
                                                 const InventairesFilterState& filter);

}  // namespace tavik::stocks
