/*
 * Converts a table event between JSON and its struct, with the same snake_case keys in both
 * directions, so a key changed in fromJson must change in toJson too. The text form is built from
 * the JSON form and follows it.
 */
#include "core/ws/tables/ws_table_event.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik {

WsTableEvent WsTableEvent::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initializers must keep the order in which the struct declares its fields. A field
    // of the wrong type throws here, so the caller gets no partly filled event.
    return {
        .event = r.optString("event"),
        .tableId = r.optString("table_id"),
        .restoId = r.optString("resto_id"),
        .kind = r.optString("kind"),
        .commandeId = r.optString("commande_id"),
        .manualStatus = r.optString("manual_status"),
        .manualStatusAt = r.optString("manual_status_at"),
        .manualStatusByName = r.optString("manual_status_by_name"),
        .primaryTableId = r.optString("primary_table_id"),
        .memberTableIds = r.stringListOrEmpty("member_table_ids"),
        .removedTableIds = r.stringListOrEmpty("removed_table_ids"),
        .label = r.optString("label"),
        .reason = r.optString("reason"),
        .eventId = r.optString("event_id"),
        .emittedAt = r.optString("emitted_at"),
        .sequenceId = r.optInteger("sequence_id"),
    };
}

Json WsTableEvent::toJson() const {
    // A list that arrived as null was read as empty, so here it can't be told apart from one sent
    // empty.
    return Json::object({
        {"event", event},
        {"table_id", tableId},
        {"resto_id", restoId},
        {"kind", kind},
        {"commande_id", commandeId},
        {"manual_status", manualStatus},
        {"manual_status_at", manualStatusAt},
        {"manual_status_by_name", manualStatusByName},
        {"primary_table_id", primaryTableId},
        {"member_table_ids", memberTableIds},
        {"removed_table_ids", removedTableIds},
        {"label", label},
        {"reason", reason},
        {"event_id", eventId},
        {"emitted_at", emittedAt},
        {"sequence_id", sequenceId},
    });
}

QString WsTableEvent::toString() const {
    return recordText(u"WsTableEvent", toJson());
}

}  // namespace tavik
