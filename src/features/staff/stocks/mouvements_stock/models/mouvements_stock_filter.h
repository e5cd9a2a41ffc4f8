#pragma once

// The search, page and period of the stock movements list. Both outlive the page, so coming back
// shows the same page, search and period.

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::stocks {

inline constexpr int kMouvementsStockPageSize = 50;

struct MouvementsStockFilterState {
    QString searchQuery{};
    qint64 offset = 0;
    QString toString() const;
    bool operator==(const MouvementsStockFilterState&) const = default;
};

// No period (both none) sends no bounds.
struct MouvementsStockDateRange {
    std::optional<QDateTime> start{};
    std::optional<QDateTime> end{};
    QString toString() const;
    bool operator==(const MouvementsStockDateRange&) const = default;
};

// The request bounds of a period: the first day at 06:00 and the day after the last at 06:00,
// local time with its offset; both none unless both ends are set.
struct MouvementsStockBounds {
    std::optional<QString> dateFrom{};
    std::optional<QString> dateTo{};
    bool operator==(const MouvementsStockBounds&) const = default;
};
MouvementsStockBounds mouvementsStockBounds(const MouvementsStockDateRange& range);

size_t qHash(const MouvementsStockFilterState& value, size_t seed = 0);
size_t qHash(const MouvementsStockDateRange& value, size_t seed = 0);

}  // namespace tavik::stocks
