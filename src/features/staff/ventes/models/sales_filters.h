#pragma once

// The filter and period records of the sales lists. Periods hold calendar days (the end day is
// included); a period with either day missing is the whole history.

#include <QDate>
#include <QString>

#include <optional>

namespace tavik::ventes {

// The usage filter that sends no status.
inline const QString kUsageTous = QStringLiteral("TOUS");

struct RemboursementsFilterState {
    QString searchQuery{};
    qint64 offset = 0;
    QString toString() const;
    bool operator==(const RemboursementsFilterState&) const = default;
};

struct RemisesFilterState {
    QString usageFilter = kUsageTous;
    QString searchQuery{};
    qint64 offset = 0;
    QString toString() const;
    bool operator==(const RemisesFilterState&) const = default;
};

struct TicketsAdditionFilterState {
    QString searchQuery{};
    qint64 offset = 0;
    QString toString() const;
    bool operator==(const TicketsAdditionFilterState&) const = default;
};

struct SessionsCaisseFilterState {
    // None: every status.
    std::optional<QString> statut{};
    qint64 offset = 0;
    QString toString() const;
    bool operator==(const SessionsCaisseFilterState&) const = default;
};

// The Z tickets list is not paged: its search filters the rows already loaded.
struct TicketsZFilterState {
    QString searchQuery{};
    QString toString() const;
    bool operator==(const TicketsZFilterState&) const = default;
};

// A period of days; `isSet` when both days are there.
struct SalesDateRange {
    std::optional<QDate> start{};
    std::optional<QDate> end{};
    bool isSet() const { return start && end; }
    bool operator==(const SalesDateRange&) const = default;
};

struct RemboursementsDateRange : SalesDateRange {
    QString toString() const;
    bool operator==(const RemboursementsDateRange&) const = default;
};
struct RemisesDateRange : SalesDateRange {
    QString toString() const;
    bool operator==(const RemisesDateRange&) const = default;
};
struct TicketsAdditionDateRange : SalesDateRange {
    QString toString() const;
    bool operator==(const TicketsAdditionDateRange&) const = default;
};
struct TicketsZDateRange : SalesDateRange {
    QString toString() const;
    bool operator==(const TicketsZDateRange&) const = default;
};
struct SessionsCaisseDateRange : SalesDateRange {
    QString toString() const;
    bool operator==(const SessionsCaisseDateRange&) const = default;
};

size_t qHash(const RemboursementsFilterState& value, size_t seed = 0);
size_t qHash(const RemisesFilterState& value, size_t seed = 0);
size_t qHash(const TicketsAdditionFilterState& value, size_t seed = 0);
size_t qHash(const SessionsCaisseFilterState& value, size_t seed = 0);
size_t qHash(const TicketsZFilterState& value, size_t seed = 0);
size_t qHash(const SalesDateRange& value, size_t seed = 0);

}  // namespace tavik::ventes
