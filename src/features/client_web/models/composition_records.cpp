/*
 * Converts the three nested records of a composition to and from JSON: a section holds its
 * products, and a product holds its component choices. Reading goes down through the fromJson of
 * each element type. Text and hash are both built from toJson, so a field missing there is lost to
 * logs and hashes as well as to the request, while the defaulted equality would still compare it.
 */
#include "features/client_web/models/composition_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::client_web {

BodyListChoice BodyListChoice::fromJson(JsonView json) {
    const JsonReader r(json);
    return BodyListChoice{
        .inventoryItemId = r.string("inventory_item_id"),
        .sectionComponentId = r.optString("section_component_id"),
        .quantite = r.integer("quantite"),
    };
}

Json BodyListChoice::toJson() const {
    return Json::object({
        {"inventory_item_id", inventoryItemId},
        {"section_component_id", sectionComponentId},
        {"quantite", quantite},
    });
}

QString BodyListChoice::toString() const {
    return recordText(u"BodyListChoice", toJson());
}

// A product sent without components gets an empty list, so callers can loop over it without
// testing for its presence.
ProduitChoisiWithComponents ProduitChoisiWithComponents::fromJson(JsonView json) {
    const JsonReader r(json);
    return ProduitChoisiWithComponents{
        .idProduit = r.string("id_produit"),
        .remarques = r.optString("remarques"),
        .components = r.listOrEmpty("components", &BodyListChoice::fromJson),
    };
}

Json ProduitChoisiWithComponents::toJson() const {
    return Json::object({{"id_produit", idProduit}, {"remarques", remarques}, {"components", components}});
}

QString ProduitChoisiWithComponents::toString() const {
    return recordText(u"ProduitChoisiWithComponents", toJson());
}

SectionChoixWithProducts SectionChoixWithProducts::fromJson(JsonView json) {
    const JsonReader r(json);
    return SectionChoixWithProducts{
        .idSection = r.string("id_section"),
        .produits = r.listOrEmpty("produits", &ProduitChoisiWithComponents::fromJson),
    };
}

Json SectionChoixWithProducts::toJson() const {
    return Json::object({{"id_section", idSection}, {"produits", produits}});
}

QString SectionChoixWithProducts::toString() const {
    return recordText(u"SectionChoixWithProducts", toJson());
}

// Hashing the JSON form keeps the hash in step with operator==, since equal records write equal
// JSON. Each call builds the whole tree, nested lists included, which costs more than hashing one
// id.
size_t qHash(const BodyListChoice& value, size_t seed) {
    return recordHash(u"BodyListChoice", value.toJson(), seed);
}
size_t qHash(const ProduitChoisiWithComponents& value, size_t seed) {
    return recordHash(u"ProduitChoisiWithComponents", value.toJson(), seed);
}
size_t qHash(const SectionChoixWithProducts& value, size_t seed) {
    return recordHash(u"SectionChoixWithProducts", value.toJson(), seed);
}

}  // namespace tavik::client_web
