#pragma once

// The server's answers to the two questions asked before a booking is made or seated: which slots
// of a day can take a party, and, for one slot, which tables or combinations could seat it and the
// state of every table. The client computes nothing here.

#include "core/utils/json.h"
#include "core/utils/reservation_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::reservations {

// One table or a combination of tables that a party may be seated at.
struct ReservationUnit {
    QStringList tableIds;
    QString label;
    int capacity = 0;
    int waste = 0;
    bool isCombo = false;

    static ReservationUnit fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReservationUnit&) const = default;
};

struct DayAvailabilitySlot {
    QDateTime slotAt;
    ReservationSlotStatus status = ReservationSlotStatus::unknown;
    int remainingCovers = 0;
    std::optional<ReservationUnit> bestUnit;
    // The server's French explanation of the status.
    std::optional<QString> reason;

    static DayAvailabilitySlot fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DayAvailabilitySlot&) const = default;
};

struct DayAvailability {
    QDateTime date;
    int partySize = 0;
    int durationMinutes = 0;
    // True when computed from the tables really free, false for a plain count of covers.
    bool tableInventoryMode = false;
    QList<DayAvailabilitySlot> slots;

    static DayAvailability fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DayAvailability&) const = default;
};

struct ReservationUnitSuggestion {
    ReservationUnit unit;
    int score = 0;
    QString explanation;

    static ReservationUnitSuggestion fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReservationUnitSuggestion&) const = default;
};

// One table at the slot asked.
struct ReservationTableState {
    QString tableId;
    std::optional<int> numero;
    std::optional<int> etage;
    int nbPlaces = 0;
    bool free = false;
    std::optional<QString> reason;

    static ReservationTableState fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReservationTableState&) const = default;
};

struct SlotSuggestions {
    QDateTime slotAt;
    int partySize = 0;
    int durationMinutes = 0;
    QList<ReservationUnitSuggestion> suggestions;
    QList<ReservationTableState> tablesState;

    static SlotSuggestions fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const SlotSuggestions&) const = default;
};

}  // namespace tavik::reservations
