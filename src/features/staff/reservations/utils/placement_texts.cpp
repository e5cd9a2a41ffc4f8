/*
 * Describes the tables chosen for a booking as a title, an optional capacity line and a
 * combination flag. placementSummary drives it: an empty selection gets a fixed text, a selection
 * matching a known unit takes that unit's figures, and any other is worked out table by table from
 * the suggestions' table states. A label supplied by the caller replaces the title in the last two
 * cases but leaves the capacity line alone.
 */
#include "features/staff/reservations/utils/placement_texts.h"

#include <QSet>

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// "Tables 3 + 7" from the tables' numbers, or "2 tables sélectionnées" when one is unknown.
QString composePlacementFromTablesState(const QStringList& selected,
                                        const std::optional<SlotSuggestions>& suggestions) {
    if (suggestions) {
        QList<int> numbers;
        for (const QString& id : selected) {
            for (const ReservationTableState& table : suggestions->tablesState) {
                if (table.tableId == id) {
                    if (table.numero) {
                        numbers << *table.numero;
                    }
                    // Stopping at the first match lets an id contribute one number at most, which
                    // the size comparison below relies on.
                    break;
                }
            }
        }
        // A table that is missing or has no number leaves the list short, so the text falls back
        // to a count instead of naming only some of the tables.
        if (numbers.size() == selected.size()) {
            // Sorting the integers before making them text puts 7 ahead of 10.
            std::sort(numbers.begin(), numbers.end());
            QStringList texts;
            for (int n : numbers) {
                texts << QString::number(n);
            }
            return (texts.size() == 1 ? u"Table "_s : u"Tables "_s) + texts.join(u" + "_s);
        }
    }
    return selected.size() == 1 ? u"1 table sélectionnée"_s
                                : u"%1 tables sélectionnées"_s.arg(selected.size());
}

// Gives a line only when the seats of the whole selection are known: one table missing from the
// states, or a total of zero, returns nothing rather than a partial sum. Two tables of 4 and 2
// seats give 6: a party of 4 reads "6 places · 2 places perdues", a party of 8 "6 places
// (insuffisant)".
std::optional<QString> placementCapacityFromTablesState(const QStringList& selected,
                                                        const std::optional<SlotSuggestions>& suggestions,
                                                        int partySize) {
    if (!suggestions) {
        return std::nullopt;
    }
    int found = 0;
    int seats = 0;
    for (const QString& id : selected) {
        for (const ReservationTableState& table : suggestions->tablesState) {
            if (table.tableId == id) {
                ++found;
                seats += table.nbPlaces;
                break;
            }
        }
    }
    if (found != selected.size() || seats == 0) {
        return std::nullopt;
    }
    const int spare = seats - partySize;
    if (spare < 0) {
        return u"%1 places (insuffisant)"_s.arg(seats);
    }
    return placementCapacityLine(seats, spare);
}

}  // namespace

bool sameTableIds(const QStringList& a, const QStringList& b) {
    // The order of the ids is ignored, so this check is what keeps one table of a pair from
    // matching the whole pair.
    if (a.size() != b.size()) {
        return false;
    }
    const QSet<QString> set(a.begin(), a.end());
    return std::all_of(b.begin(), b.end(), [&set](const QString& id) { return set.contains(id); });
}

// French uses the singular for 0 as well as 1, hence the comparisons with 2.
QString placementCapacityLine(int capacity, int waste) {
    return u"%1 %2 · %3 %4"_s.arg(capacity)
        .arg(capacity < 2 ? u"place"_s : u"places"_s)
        .arg(waste)
        .arg(waste < 2 ? u"place perdue"_s : u"places perdues"_s);
}

std::optional<ReservationUnit> resolvePlacementUnit(const QStringList& selected,
                                                    const std::optional<ReservationUnit>& bestUnit,
                                                    const std::optional<SlotSuggestions>& suggestions) {
    if (bestUnit && sameTableIds(bestUnit->tableIds, selected)) {
        return bestUnit;
    }
    if (suggestions) {
        for (const ReservationUnitSuggestion& suggestion : suggestions->suggestions) {
            if (sameTableIds(suggestion.unit.tableIds, selected)) {
                return suggestion.unit;
            }
        }
    }
    return std::nullopt;
}

PlacementSummary placementSummary(const QStringList& selected, const std::optional<QString>& unitLabel,
                                  const std::optional<ReservationUnit>& bestUnit,
                                  const std::optional<SlotSuggestions>& suggestions, int partySize,
                                  bool noFreeTable) {
    // Must come before the helpers below, whose wording needs at least one table.
    if (selected.isEmpty()) {
        return {u"Sans table — à placer"_s,
                noFreeTable ? std::nullopt
                            : std::optional<QString>(u"Le placement pourra être fait plus tard."_s),
                false};
    }
    const std::optional<ReservationUnit> unit = resolvePlacementUnit(selected, bestUnit, suggestions);
    if (!unit) {
        // No unit says whether these tables combine, so more than one table counts as a
        // combination.
        return {unitLabel.value_or(composePlacementFromTablesState(selected, suggestions)),
                placementCapacityFromTablesState(selected, suggestions, partySize), selected.size() > 1};
    }
    return {unitLabel.value_or(unit->label), placementCapacityLine(unit->capacity, unit->waste),
            unit->isCombo};
}

PlacementSummary placementBeforeSlotSummary() {
    // The combination flag is left out and keeps its default of false.
    return {.title = u"Aucun créneau choisi"_s, .detail = u"La table proposée s'affichera ici."_s};
}

}  // namespace tavik::reservations
