#pragma once

// What the placement card of the creation sheet says about the chosen tables: the unit they form,
// the title, the capacity line and whether they are a combination.

#include "features/staff/reservations/models/availability_records.h"

#include <QStringList>

#include <optional>

namespace tavik::reservations {

// Same length, and the first holds every id of the second.
bool sameTableIds(const QStringList& a, const QStringList& b);

// "6 places · 2 places perdues", "1 place · 0 place perdue".
QString placementCapacityLine(int capacity, int waste);

// The best unit when it holds the selected tables, else the first suggestion that does.
std::optional<ReservationUnit> resolvePlacementUnit(const QStringList& selected,
                                                    const std::optional<ReservationUnit>& bestUnit,
                                                    const std::optional<SlotSuggestions>& suggestions);

struct PlacementSummary {
    QString title;
    std::optional<QString> detail;
    bool combination = false;
};
// The card's heading for the form's placement; `suggestions` is nothing while not loaded.
PlacementSummary placementSummary(const QStringList& selected, const std::optional<QString>& unitLabel,
                                  const std::optional<ReservationUnit>& bestUnit,
                                  const std::optional<SlotSuggestions>& suggestions, int partySize,
                                  bool noFreeTable);

// The card's heading while no slot is chosen yet.
PlacementSummary placementBeforeSlotSummary();

}  // namespace tavik::reservations
