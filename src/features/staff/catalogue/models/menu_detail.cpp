/*
 * Decodes one menu with its sections and their products, and writes it back under the same keys.
 * MenuDetail reads its sections, and each section its products, so a failure in one product fails
 * the whole menu. The products here are a short form with its own keys, not the product records of
 * the catalogue.
 */
#include "features/staff/catalogue/models/menu_detail.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::catalogue {

MenuDetailSectionProduct MenuDetailSectionProduct::fromJson(JsonView json) {
    const JsonReader r(json);
    // Only the id is required. An entry holding nothing else decodes with a supplement of 0, not
    // customisable, and without name, description or photo, so a caller must be ready for a
    // product that has no name to show.
    return {
        .id = r.string("id"),
        .prixExtra = r.numberOr("prix_extra", 0),
        .nom = r.optString("nom"),
        .description = r.optString("description"),
        .photoUrl = r.optString("photo_url"),
        .isCustomizable = r.boolOr("is_customizable", false),
    };
}

Json MenuDetailSectionProduct::toJson() const {
    return Json::object({{"id", id},
                         {"prix_extra", prixExtra},
                         {"nom", nom},
                         {"description", description},
                         {"photo_url", photoUrl},
                         {"is_customizable", isCustomizable}});
}

QString MenuDetailSectionProduct::toString() const {
    return recordText(u"MenuDetailSectionProduct", toJson());
}

MenuDetailSection MenuDetailSection::fromJson(JsonView json) {
    const JsonReader r(json);
    // The rank is required but the bounds are not. A maxChoix of 0 can therefore mean that 0 was
    // sent or that nothing was. Nothing here sorts the sections by ordre.
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .description = r.optString("description"),
        .ordre = r.integer("ordre"),
        .minChoix = r.integerOr("min_choix", 0),
        .maxChoix = r.integerOr("max_choix", 0),
        .produits = r.listOrEmpty("produits", &MenuDetailSectionProduct::fromJson),
    };
}

Json MenuDetailSection::toJson() const {
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"description", description},
                         {"ordre", ordre},
                         {"min_choix", minChoix},
                         {"max_choix", maxChoix},
                         {"produits", produits}});
}

QString MenuDetailSection::toString() const {
    return recordText(u"MenuDetailSection", toJson());
}

MenuDetail MenuDetail::fromJson(JsonView json) {
    const JsonReader r(json);
    // The visibility is read as plain text, not through readCatalogVisibility. A text outside the
    // listed ones still decodes here, whereas ProduitDetail rejects it; code that converts it to
    // the enum has to handle that case.
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .description = r.optString("description"),
        .prix = r.number("prix"),
        .pathImage = r.optString("path_image"),
        .isDisponible = r.boolean("is_disponible"),
        .idResto = r.string("id_resto"),
        .idCategorie = r.string("id_categorie"),
        .catalogVisibility = r.string("catalog_visibility"),
        .sections = r.listOrEmpty("sections", &MenuDetailSection::fromJson),
    };
}

Json MenuDetail::toJson() const {
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"description", description},
                         {"prix", prix},
                         {"path_image", pathImage},
                         {"is_disponible", isDisponible},
                         {"id_resto", idResto},
                         {"id_categorie", idCategorie},
                         {"catalog_visibility", catalogVisibility},
                         {"sections", sections}});
}

QString MenuDetail::toString() const {
    return recordText(u"MenuDetail", toJson());
}

}  // namespace tavik::catalogue
