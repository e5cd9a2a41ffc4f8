/*
 * Converts a station between its JSON record and the struct, and derives its text and its hash
 * from the same seven fields.
 */
#include "features/staff/etablissement/prep_stations/models/prep_station.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::etablissement {

// The plain string reads are the required keys; the "Or" reads supply the defaults. Designated
// initialisers must keep the order in which the struct declares its fields.
PrepStation PrepStation::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .nom = r.string("nom"),
        .sortOrder = r.integerOr("sort_order", 0),
        .isActive = r.boolOr("is_active", true),
        .createdAt = r.string("created_at"),
        .updatedAt = r.string("updated_at"),
    };
}

Json PrepStation::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"nom", nom},
        {"sort_order", sortOrder},
        {"is_active", isActive},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString PrepStation::toString() const {
    return recordText(u"PrepStation", toJson());
}

// Hashes the fields that the defaulted operator== compares, so equal stations hash alike. A field
// left out of the comparison must not enter here.
size_t qHash(const PrepStation& s, size_t seed) {
    return qHashMulti(seed, s.id, s.idResto, s.nom, s.sortOrder, s.isActive, s.createdAt, s.updatedAt);
}

}  // namespace tavik::etablissement
