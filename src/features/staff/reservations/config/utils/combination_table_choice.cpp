/*
 * Derives from the floor map which tables can be joined, and what a selection seats and is called.
 * The last two look up each selected id on every floor, so a selection may span floors, and an id
 * absent from the map is tolerated.
 */
#include "features/staff/reservations/config/utils/combination_table_choice.h"

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// The pointer leads into the map passed in, so it holds only while that map lives unchanged; null
// when no floor has the id.
const exploitation::EmplacementMapWorld* placeOf(const exploitation::TableMapWorld& map, const QString& id) {
    for (const exploitation::EtageMapWorld& floor : map.allEmplacements) {
        for (const exploitation::EmplacementMapWorld& place : floor.emplacements) {
            if (place.id == id) {
                return &place;
            }
        }
    }
    return nullptr;
}

}  // namespace

QList<SelectableFloor> selectableCombinationFloors(const exploitation::TableMapWorld& map) {
    QList<SelectableFloor> floors;
    for (const exploitation::EtageMapWorld& floor : map.allEmplacements) {
        SelectableFloor kept{.etage = floor.etage, .places = {}};
        for (const exploitation::EmplacementMapWorld& place : floor.emplacements) {
            // A place whose counter flag is unknown is taken for a table.
            if (!place.isComptoir.value_or(false) && place.isReservable.value_or(true)) {
                kept.places.append(place);
            }
        }
        if (!kept.places.isEmpty()) {
            floors.append(std::move(kept));
        }
    }
    return floors;
}

std::optional<CoversRange> combinationCoversOf(const exploitation::TableMapWorld& map,
                                               const QStringList& selection) {
    qint64 sum = 0;
    qint64 largest = 0;
    for (const QString& id : selection) {
        const exploitation::EmplacementMapWorld* place = placeOf(map, id);
        const qint64 seats = place ? place->nbPlaces.value_or(0) : 0;
        sum += seats;
        largest = std::max(largest, seats);
    }
    if (selection.isEmpty() || sum <= 0) {
        return std::nullopt;
    }
    // The minimum starts above the largest table because a smaller party fits there alone: tables
    // of 4 and 2 seats give 5 to 6.
    return CoversRange{static_cast<int>(largest + 1), static_cast<int>(sum)};
}

QString combinationNamePreview(const exploitation::TableMapWorld& map, const QStringList& selection) {
    QStringList parts;
    for (const QString& id : selection) {
        const exploitation::EmplacementMapWorld* place = placeOf(map, id);
        parts << (place && place->numero ? u"T"_s + QString::number(*place->numero) : u"T?"_s);
    }
    return parts.join(u" + "_s);
}

}  // namespace tavik::reservations
