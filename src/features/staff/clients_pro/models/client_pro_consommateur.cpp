/*
 * Converts one consumer of a professional account between JSON and a record, with its text and
 * hash taken from the JSON form.
 */
#include "features/staff/clients_pro/models/client_pro_consommateur.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

ClientProConsommateur ClientProConsommateur::fromJson(JsonView json) {
    // The struct defaults actif to true, but the key is required here: a reply without it fails
    // instead of yielding an active consumer.
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idClientPro = r.string("id_client_pro"),
        .nom = r.string("nom"),
        .prenom = r.optString("prenom"),
        .email = r.optString("email"),
        .telephone = r.optString("telephone"),
        .actif = r.boolean("actif"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

Json ClientProConsommateur::toJson() const {
    return Json::object({
        {"id", id},
        {"id_client_pro", idClientPro},
        {"nom", nom},
        {"prenom", prenom},
        {"email", email},
        {"telephone", telephone},
        {"actif", actif},
        {"created_at", json::formatInstant(createdAt)},
        {"updated_at", json::formatInstant(updatedAt)},
    });
}

QString ClientProConsommateur::toString() const {
    return recordText(u"ClientProConsommateur", toJson());
}

// Covers updatedAt too, so two snapshots of the same id taken before and after an update are
// distinct entries in a QSet.
size_t qHash(const ClientProConsommateur& consommateur, size_t seed) {
    return recordHash(u"ClientProConsommateur", consommateur.toJson(), seed);
}

}  // namespace tavik::clients_pro
