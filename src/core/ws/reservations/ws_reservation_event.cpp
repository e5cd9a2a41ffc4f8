/*
 * Converts a reservation event between its frame and one flat record shared by all the event
 * kinds. Every field is optional, so a handler has to look at the event name and check the fields
 * it needs before using them. fromJson and toJson use the same keys and must be changed together,
 * while toString is built on toJson and follows it.
 */
#include "core/ws/reservations/ws_reservation_event.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik {

WsReservationEvent WsReservationEvent::fromJson(JsonView json) {
    const JsonReader r(json);
    std::optional<QList<qint64>> conflicting;
    // The list needs a branch of its own to keep "not sent" apart from "no conflict": a missing
    // key leaves the optional empty, [] gives a list of length 0, and [4, 7] a list of two table
    // numbers. As it is read before the other fields, an error in it is thrown ahead of theirs.
    if (!r.isAbsent("conflicting_table_numeros")) {
        conflicting = r.list("conflicting_table_numeros", [](JsonView v) -> qint64 { return v.toInt64(); });
    }
    // The initialisers must keep the declaration order of the struct. The reader chosen decides
    // what survives: optNumber keeps the fraction of an amount such as 49.5, whereas optInteger
    // gives whole counts. Dates go through optString, so a malformed one is not refused here and
    // shows up only where it is parsed.
    return {
        .event = r.optString("event"),
        .reservationId = r.optString("reservation_id"),
        .idResto = r.optString("id_resto"),
        .idTable = r.optString("id_table"),
        .idCommande = r.optString("id_commande"),
        .reservedAt = r.optString("reserved_at"),
        .partySize = r.optInteger("party_size"),
        .reservedInMinutes = r.optInteger("reserved_in_minutes"),
        .customerName = r.optString("customer_name"),
        .status = r.optString("status"),
        .placementStatus = r.optString("placement_status"),
        .source = r.optString("source"),
        .confirmedByUserId = r.optString("confirmed_by_user_id"),
        .assignedByUserId = r.optString("assigned_by_user_id"),
        .arrivedByUserId = r.optString("arrived_by_user_id"),
        .noShowByUserId = r.optString("no_show_by_user_id"),
        .handledByUserId = r.optString("handled_by_user_id"),
        .cancellationReason = r.optString("cancellation_reason"),
        .createdAt = r.optString("created_at"),
        .generatedAt = r.optString("generated_at"),
        .holdId = r.optString("hold_id"),
        .holdStatus = r.optString("hold_status"),
        .amountTtc = r.optNumber("amount_ttc"),
        .cardBrand = r.optString("card_brand"),
        .cardLast4 = r.optString("card_last4"),
        .releaseReason = r.optString("release_reason"),
        .releasedByUserId = r.optString("released_by_user_id"),
        .chargedByUserId = r.optString("charged_by_user_id"),
        .failureCode = r.optString("failure_code"),
        .chargeAttempts = r.optInteger("charge_attempts"),
        .conflictingTableNumeros = std::move(conflicting),
        .reason = r.optString("reason"),
        .eventId = r.optString("event_id"),
        .emittedAt = r.optString("emitted_at"),
        .sequenceId = r.optInteger("sequence_id"),
    };
}

Json WsReservationEvent::toJson() const {
    // The members are passed as optionals, so an empty one becomes a null under its key instead of
    // the key being dropped. The conflicting tables keep their distinction too: none is written as
    // null, an empty list as a list.
    return Json::object({
        {"event", event},
        {"reservation_id", reservationId},
        {"id_resto", idResto},
        {"id_table", idTable},
        {"id_commande", idCommande},
        {"reserved_at", reservedAt},
        {"party_size", partySize},
        {"reserved_in_minutes", reservedInMinutes},
        {"customer_name", customerName},
        {"status", status},
        {"placement_status", placementStatus},
        {"source", source},
        {"confirmed_by_user_id", confirmedByUserId},
        {"assigned_by_user_id", assignedByUserId},
        {"arrived_by_user_id", arrivedByUserId},
        {"no_show_by_user_id", noShowByUserId},
        {"handled_by_user_id", handledByUserId},
        {"cancellation_reason", cancellationReason},
        {"created_at", createdAt},
        {"generated_at", generatedAt},
        {"hold_id", holdId},
        {"hold_status", holdStatus},
        {"amount_ttc", amountTtc},
        {"card_brand", cardBrand},
        {"card_last4", cardLast4},
        {"release_reason", releaseReason},
        {"released_by_user_id", releasedByUserId},
        {"charged_by_user_id", chargedByUserId},
        {"failure_code", failureCode},
        {"charge_attempts", chargeAttempts},
        {"conflicting_table_numeros", conflictingTableNumeros},
        {"reason", reason},
        {"event_id", eventId},
        {"emitted_at", emittedAt},
        {"sequence_id", sequenceId},
    });
}

QString WsReservationEvent::toString() const {
    // Going through toJson means that a field added there appears in this text without a change
    // here, under its JSON key as the source of the name.
    return recordText(u"WsReservationEvent", toJson());
}

}  // namespace tavik
