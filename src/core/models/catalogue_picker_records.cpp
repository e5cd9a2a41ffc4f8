/*
 * Maps picker rows to and from JSON. A category decodes its products by passing
 * CatalogueProductForPicker::fromJson to listOrEmpty, and writes them back under the same "items"
 * key; the inventory article stands alone, with three plain strings.
 */
#include "core/models/catalogue_picker_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik {

// A prix of 0 can be a price sent as zero or a missing key: the record does not tell them apart.
// The image and the availability do keep that difference, as optionals.
CatalogueProductForPicker CatalogueProductForPicker::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .prix = r.numberOr("prix", 0),
        .pathImage = r.optString("path_image"),
        .disponible = r.optBool("disponible"),
    };
}

Json CatalogueProductForPicker::toJson() const {
    return Json::object(
        {{"id", id}, {"nom", nom}, {"prix", prix}, {"path_image", pathImage}, {"disponible", disponible}});
}

QString CatalogueProductForPicker::toString() const {
    return recordText(u"CatalogueProductForPicker", toJson());
}

// A category sent without "items" decodes to an empty list rather than failing, so it looks the
// same as a category that has no product.
CategorieWithProducts CategorieWithProducts::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .libelle = r.string("libelle"),
        .description = r.optString("description"),
        .items = r.listOrEmpty("items", &CatalogueProductForPicker::fromJson),
    };
}

Json CategorieWithProducts::toJson() const {
    return Json::object({{"id", id}, {"libelle", libelle}, {"description", description}, {"items", items}});
}

QString CategorieWithProducts::toString() const {
    return recordText(u"CategorieWithProducts", toJson());
}

CatalogueInventoryItem CatalogueInventoryItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"), .libelle = r.string("libelle"), .unite = r.string("unite")};
}

Json CatalogueInventoryItem::toJson() const {
    return Json::object({{"id", id}, {"libelle", libelle}, {"unite", unite}});
}

QString CatalogueInventoryItem::toString() const {
    return recordText(u"CatalogueInventoryItem", toJson());
}

}  // namespace tavik
