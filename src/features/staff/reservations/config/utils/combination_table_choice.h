#pragma once

// What the combination creation sheet offers and works out from the floor map: the places a
// combination may join, floor by floor, the party sizes of a selection and its name preview.

#include "features/staff/exploitation/models/table_map_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::reservations {

struct SelectableFloor {
    std::optional<qint64> etage;
    QList<exploitation::EmplacementMapWorld> places;
};

// Tables (not counters) whose reservable flag is true or unknown; floors left empty are dropped.
QList<SelectableFloor> selectableCombinationFloors(const exploitation::TableMapWorld& map);

struct CoversRange {
    int min = 0;
    int max = 0;
    bool operator==(const CoversRange&) const = default;
};
// The largest table's seats plus one to the sum of the seats; none when nothing is selected or
// no seat is known (a place not found counts 0).
std::optional<CoversRange> combinationCoversOf(const exploitation::TableMapWorld& map,
                                               const QStringList& selection);

// "T4 + T7" in the order of selection; empty when nothing is selected.
QString combinationNamePreview(const exploitation::TableMapWorld& map, const QStringList& selection);

}  // namespace tavik::reservations
