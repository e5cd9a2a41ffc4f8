#pragma once

// A named set of tables the booking engine may seat one party at, and the combinations the server
// proposes. Unlike a booking's tables, a combination's "tables" key is required.

#include "features/staff/reservations/models/reservation_parts.h"

#include <QList>
#include <QStringList>

namespace tavik::reservations {

struct TableCombination {
    QString id;
    QString idResto;
    QString name;
    int capMin = 0;
    int capMax = 0;
    bool isActive = false;
    QList<ReservationTableRef> tables;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The same combination switched on or off, shown before the server confirms it.
    TableCombination withActive(bool active) const;

    static TableCombination fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TableCombination&) const = default;
};

struct TableCombinationSuggestion {
    QStringList tableIds;
    // In the order of `tableIds`; a table may have no number.
    QList<std::optional<int>> numeros;
    int capMinProp = 0;
    int capMaxProp = 0;
    double distance = 0.0;

    static TableCombinationSuggestion fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TableCombinationSuggestion&) const = default;
};

}  // namespace tavik::reservations
