/*
 * Turns the server's availability answers into plain value records, and those records back into
 * JSON or text. Two reads start from the top: DayAvailability::fromJson passes the entries of its
 * slots to DayAvailabilitySlot, which reads its best unit through ReservationUnit, while
 * SlotSuggestions::fromJson reads unit suggestions, which hold a ReservationUnit too, and table
 * states. Each toString prints what toJson builds, so a key added there also reaches the text. The
 * methods share no state; a field has to appear in the struct, in fromJson and in toJson to
 * survive a round trip.
 */
#include "features/staff/reservations/models/availability_records.h"

#include "core/models/record_text.h"
#include "features/staff/reservations/models/reservation_json_read.h"

namespace tavik::reservations {

// The designators must follow the order of the members in the struct, and the reads run in that
// order. Leaving one out still compiles: without .waste the member would keep its default 0, which
// looks the same as a 0 sent by the server.
ReservationUnit ReservationUnit::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .tableIds = QStringList(r.list("table_ids", [](JsonView id) { return id.toString(); })),
        .label = r.string("label"),
        .capacity = requiredInt(r, "capacity"),
        .waste = requiredInt(r, "waste"),
        .isCombo = r.boolean("is_combo"),
    };
}

Json ReservationUnit::toJson() const {
    return Json::object({
        {"table_ids", QList<QString>(tableIds)},
        {"label", label},
        {"capacity", capacity},
        {"waste", waste},
        {"is_combo", isCombo},
    });
}

QString ReservationUnit::toString() const {
    return recordText(u"ReservationUnit", toJson());
}

// Only the enum value of the status is kept, not the server's text. A status that falls back to
// unknown is therefore written by toJson as the wire form of unknown, and the word received is
// lost.
DayAvailabilitySlot DayAvailabilitySlot::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .slotAt = r.dateTime("slot_at"),
        .status = r.enumValue("status", kReservationSlotStatusWire, ReservationSlotStatus::unknown),
        .remainingCovers = requiredInt(r, "remaining_covers"),
        .bestUnit = r.optRecord("best_unit", &ReservationUnit::fromJson),
        .reason = r.optString("reason"),
    };
}

Json DayAvailabilitySlot::toJson() const {
    return Json::object({
        {"slot_at", slotAt},
        {"status", toWire(status)},
        {"remaining_covers", remainingCovers},
        {"best_unit", bestUnit},
        {"reason", reason},
    });
}

QString DayAvailabilitySlot::toString() const {
    return recordText(u"DayAvailabilitySlot", toJson());
}

DayAvailability DayAvailability::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .date = r.dateTime("date"),
        .partySize = requiredInt(r, "party_size"),
        .durationMinutes = requiredInt(r, "duration_minutes"),
        .tableInventoryMode = r.boolean("table_inventory_mode"),
        .slots = r.list("slots", &DayAvailabilitySlot::fromJson),
    };
}

Json DayAvailability::toJson() const {
    return Json::object({
        {"date", date},
        {"party_size", partySize},
        {"duration_minutes", durationMinutes},
        {"table_inventory_mode", tableInventoryMode},
        {"slots", slots},
    });
}

QString DayAvailability::toString() const {
    return recordText(u"DayAvailability", toJson());
}

// The score loses its fraction: 7.9 is read as 7, so suggestions scored 7.9 and 7.2 hold the same
// score here.
ReservationUnitSuggestion ReservationUnitSuggestion::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .unit = r.record("unit", &ReservationUnit::fromJson),
        .score = requiredInt(r, "score"),
        .explanation = r.string("explanation"),
    };
}

Json ReservationUnitSuggestion::toJson() const {
    return Json::object({{"unit", unit}, {"score", score}, {"explanation", explanation}});
}

QString ReservationUnitSuggestion::toString() const {
    return recordText(u"ReservationUnitSuggestion", toJson());
}

// numero and etage stay empty when the server gives none, so a floor of 0 remains distinct from no
// floor at all. nb_places has no such empty state.
ReservationTableState ReservationTableState::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .tableId = r.string("table_id"),
        .numero = optionalInt(r, "numero"),
        .etage = optionalInt(r, "etage"),
        .nbPlaces = requiredInt(r, "nb_places"),
        .free = r.boolean("free"),
        .reason = r.optString("reason"),
    };
}

Json ReservationTableState::toJson() const {
    return Json::object({
        {"table_id", tableId},
        {"numero", numero},
        {"etage", etage},
        {"nb_places", nbPlaces},
        {"free", free},
        {"reason", reason},
    });
}

QString ReservationTableState::toString() const {
    return recordText(u"ReservationTableState", toJson());
}

// The two lists are read independently: nothing checks that a table id inside a suggestion also
// appears in tables_state, so a lookup from one to the other has to allow for a miss.
SlotSuggestions SlotSuggestions::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .slotAt = r.dateTime("slot_at"),
        .partySize = requiredInt(r, "party_size"),
        .durationMinutes = requiredInt(r, "duration_minutes"),
        .suggestions = r.list("suggestions", &ReservationUnitSuggestion::fromJson),
        .tablesState = r.list("tables_state", &ReservationTableState::fromJson),
    };
}

Json SlotSuggestions::toJson() const {
    return Json::object({
        {"slot_at", slotAt},
        {"party_size", partySize},
        {"duration_minutes", durationMinutes},
        {"suggestions", suggestions},
        {"tables_state", tablesState},
    });
}

QString SlotSuggestions::toString() const {
    return recordText(u"SlotSuggestions", toJson());
}

}  // namespace tavik::reservations
