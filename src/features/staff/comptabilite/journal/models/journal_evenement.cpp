/*
 * Maps a journal event from the server's JSON object to the value record and back, using the same
 * fifteen keys in both directions.
 */
#include "features/staff/comptabilite/journal/models/journal_evenement.h"

#include "core/utils/json_reader.h"

namespace tavik::comptabilite {

JournalEvenement JournalEvenement::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // field moved there has to move here too.
    return {.id = r.string("id"),
            .eventAt = r.dateTime("event_at"),
            .type = r.stringOr("type"),
            .niveau = r.stringOr("niveau"),
            .message = r.stringOr("message"),
            .idResto = r.optString("id_resto"),
            .entityType = r.optString("entity_type"),
            .entityId = r.optString("entity_id"),
            .idUser = r.optString("id_user"),
            .idDevice = r.optString("id_device"),
            .appVersion = r.optString("app_version"),
            .environment = r.optString("environment"),
            .signature = r.optString("signature"),
            .createdAt = r.optDateTime("created_at"),
            .context = r.optJsonObject("context")};
}

// Not an exact mirror of what was received: a null "type", "niveau" or "message" was read as empty
// text and is written as empty text. "created_at" and "context" keep their key without a value,
// and are dereferenced only once they are known to hold one.
Json JournalEvenement::toJson() const {
    return Json::object({{"id", id},
                         {"event_at", eventAt},
                         {"type", type},
                         {"niveau", niveau},
                         {"message", message},
                         {"id_resto", idResto},
                         {"entity_type", entityType},
                         {"entity_id", entityId},
                         {"id_user", idUser},
                         {"id_device", idDevice},
                         {"app_version", appVersion},
                         {"environment", environment},
                         {"signature", signature},
                         {"created_at", createdAt ? Json(*createdAt) : Json()},
                         {"context", context ? *context : Json()}});
}

}  // namespace tavik::comptabilite
