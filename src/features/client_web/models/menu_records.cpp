/*
 * Reads one product's detail from JSON and writes it back under the same keys, with allergens and
 * component sections read through their own types. Text and hash are derived from toJson, so a new
 * field has to be added to both fromJson and toJson to survive a round trip and to count in the
 * hash.
 */
#include "features/client_web/models/menu_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::client_web {

ProduitDetails ProduitDetails::fromJson(JsonView json) {
    const JsonReader r(json);
    return ProduitDetails{
        .id = r.string("id"),
        .nom = r.string("nom"),
        .description = r.optString("description"),
        .prix = r.number("prix"),
        .pathImage = r.optString("path_image"),
        .estPersonnalisable = r.boolean("est_personnalisable"),
        .allergenes = r.listOrEmpty("allergenes", &Allergene::fromJson),
        .sectionsProduit = r.listOrEmpty("sectionsProduit", &SectionComponent::fromJson),
    };
}

Json ProduitDetails::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"description", description},
        {"prix", prix},
        {"path_image", pathImage},
        {"est_personnalisable", estPersonnalisable},
        {"allergenes", allergenes},
        {"sectionsProduit", sectionsProduit},
    });
}

QString ProduitDetails::toString() const {
    return recordText(u"ProduitDetails", toJson());
}

// Equal details write equal JSON, so they hash alike for the same seed.
size_t qHash(const ProduitDetails& value, size_t seed) {
    return recordHash(u"ProduitDetails", value.toJson(), seed);
}

}  // namespace tavik::client_web
