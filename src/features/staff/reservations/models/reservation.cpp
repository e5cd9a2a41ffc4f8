/*
 * Reads a booking and a day's page of bookings from JSON, and writes them back as JSON, as text
 * and as a hash. Reservation::fromJson gives the nested table, deposit, card hold and hold link
 * objects to their own records, and ReservationList::fromJson runs it for each item. Two forms
 * leave from toJson: the full one, which also feeds the hashes, and a masked one built by
 * reservationMaskedFields for both toString methods. Any new text form has to take the masked
 * path, or it would print the guest's phone number and the link.
 */
#include "features/staff/reservations/models/reservation.h"

#include "core/models/record_text.h"
#include "features/staff/reservations/models/reservation_json_read.h"

namespace tavik::reservations {

using namespace Qt::StringLiterals;

// The three enums fall back to unknown, while the optional reads leave an empty optional, so
// "never confirmed" is an empty confirmedAt and not some default date. The designators have to
// keep the order of the struct's members; one left out compiles and silently leaves that member at
// its default.
Reservation Reservation::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .reference = r.string("reference"),
        .status = r.enumValue("status", kReservationStatusWire, ReservationStatus::unknown),
        .placementStatus = r.enumValue("placement_status", kReservationPlacementStatusWire,
                                       ReservationPlacementStatus::unknown),
        .source = r.enumValue("source", kReservationSourceWire, ReservationSource::unknown),
        .reservedAt = r.dateTime("reserved_at"),
        .partySize = requiredInt(r, "party_size"),
        .seatingDurationMinutes = requiredInt(r, "seating_duration_minutes"),
        .customerName = r.string("customer_name"),
        .customerPhone = r.string("customer_phone"),
        .customerEmail = r.optString("customer_email"),
        .customerNote = r.optString("customer_note"),
        .idTable = r.optString("id_table"),
        .tableNumero = optionalInt(r, "table_numero"),
        .tables = r.listOrEmpty("tables", &ReservationTableRef::fromJson),
        .idCommande = r.optString("id_commande"),
        .depositRequired = r.boolean("deposit_required"),
        .deposit = r.optRecord("deposit", &ReservationDeposit::fromJson),
        .hold = r.optRecord("hold", &ReservationCardHold::fromJson),
        .holdLink = r.optRecord("hold_link", &ReservationHoldLink::fromJson),
        .holdLinkSkippedReason = r.optString("hold_link_skipped_reason"),
        .confirmedAt = r.optDateTime("confirmed_at"),
        .confirmedByUserId = r.optString("confirmed_by_user_id"),
        .assignedAt = r.optDateTime("assigned_at"),
        .assignedByUserId = r.optString("assigned_by_user_id"),
        .arrivedAt = r.optDateTime("arrived_at"),
        .arrivedByUserId = r.optString("arrived_by_user_id"),
        .honoredAt = r.optDateTime("honored_at"),
        .noShowAt = r.optDateTime("no_show_at"),
        .noShowByUserId = r.optString("no_show_by_user_id"),
        .cancelledAt = r.optDateTime("cancelled_at"),
        .cancelledByUserId = r.optString("cancelled_by_user_id"),
        .rejectedAt = r.optDateTime("rejected_at"),
        .rejectedByUserId = r.optString("rejected_by_user_id"),
        .expiredAt = r.optDateTime("expired_at"),
        .cancellationReason = r.optString("cancellation_reason"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

// Carries the phone number and the hold link in full, so the result is not meant for printing. It
// is not always identical to what was read: a booking that came without "tables" is written with
// an empty list, and an enum read as unknown is written as unknown.
Json Reservation::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"reference", reference},
        {"status", toWire(status)},
        {"placement_status", toWire(placementStatus)},
        {"source", toWire(source)},
        {"reserved_at", reservedAt},
        {"party_size", partySize},
        {"seating_duration_minutes", seatingDurationMinutes},
        {"customer_name", customerName},
        {"customer_phone", customerPhone},
        {"customer_email", customerEmail},
        {"customer_note", customerNote},
        {"id_table", idTable},
        {"table_numero", tableNumero},
        {"tables", tables},
        {"id_commande", idCommande},
        {"deposit_required", depositRequired},
        {"deposit", deposit},
        {"hold", hold},
        {"hold_link", holdLink},
        {"hold_link_skipped_reason", holdLinkSkippedReason},
        {"confirmed_at", confirmedAt},
        {"confirmed_by_user_id", confirmedByUserId},
        {"assigned_at", assignedAt},
        {"assigned_by_user_id", assignedByUserId},
        {"arrived_at", arrivedAt},
        {"arrived_by_user_id", arrivedByUserId},
        {"honored_at", honoredAt},
        {"no_show_at", noShowAt},
        {"no_show_by_user_id", noShowByUserId},
        {"cancelled_at", cancelledAt},
        {"cancelled_by_user_id", cancelledByUserId},
        {"rejected_at", rejectedAt},
        {"rejected_by_user_id", rejectedByUserId},
        {"expired_at", expiredAt},
        {"cancellation_reason", cancellationReason},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

namespace {

// The JSON form with the hold link's token and the phone numbers masked, for the text forms.
Json reservationMaskedFields(const Reservation& reservation) {
    // Works on a fresh JSON value, so the masking below never touches the booking itself.
    Json fields = reservation.toJson();
    fields.set("customer_phone", Json(maskedPhoneNumber(reservation.customerPhone)));
    // Without a link the value toJson wrote is left alone. With one, the whole nested object is
    // replaced, because the link holds two fields to mask: its own copy of a phone number and its
    // url.
    if (reservation.holdLink) {
        fields.set("hold_link", reservation.holdLink->maskedJson());
    }
    return fields;
}

}  // namespace

QString Reservation::toString() const {
    return recordText(u"Reservation", reservationMaskedFields(*this));
}

// total is taken as sent and is not compared with the number of items. With an offset and a limit
// in play the two can differ: a page of 20 items may come with a total of 45.
ReservationList ReservationList::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .items = r.list("items", &Reservation::fromJson),
        .total = requiredInt(r, "total"),
        .offset = requiredInt(r, "offset"),
        .limit = requiredInt(r, "limit"),
        .date = r.dateTime("date"),
    };
}

Json ReservationList::toJson() const {
    return Json::object({
        {"items", items},
        {"total", total},
        {"offset", offset},
        {"limit", limit},
        {"date", date},
    });
}

QString ReservationList::toString() const {
    Json fields = toJson();
    // toJson has already written every booking in full under "items", so a masked list is built
    // beside it, in the same order, and then takes its place. Printing the first value directly
    // would bypass the masking that Reservation::toString applies.
    Json masked = Json::array();
    for (const Reservation& item : items) {
        masked.append(reservationMaskedFields(item));
    }
    // This must come before recordText; the masked list is moved from here and is not to be read
    // afterwards.
    fields.set("items", std::move(masked));
    return recordText(u"ReservationList", fields);
}

// Hashes the full JSON, not the masked one: two bookings whose phone numbers differ only in the
// hidden digits would otherwise feed the same text to the hash. The defaulted equality compares
// every member, so both look at the real values.
size_t qHash(const Reservation& value, size_t seed) {
    return recordHash(u"Reservation", value.toJson(), seed);
}
size_t qHash(const ReservationList& value, size_t seed) {
    return recordHash(u"ReservationList", value.toJson(), seed);
}

}  // namespace tavik::reservations
