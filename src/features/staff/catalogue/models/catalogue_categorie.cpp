/*
 * Turns the JSON of the card into nested value records and back. Decoding starts at a category and
 * works downwards: each list of records hands its elements to the fromJson of the record below it,
 * from rows to sections to products, components and allergens. An exception thrown at the bottom
 * passes through the levels above, so no half-filled category comes out. toJson writes the keys
 * that fromJson reads, and toString prints the result of toJson, so a new field has to be added in
 * both directions to survive a round trip and appear in the text.
 */
#include "features/staff/catalogue/models/catalogue_categorie.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::catalogue {

CatalogueAllergene CatalogueAllergene::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the order in which the members are declared. They are
    // also evaluated in that order, so when several keys are bad, the first one listed is the one
    // reported.
    return {.id = r.string("id"), .name = r.string("name"), .description = r.optString("description")};
}

Json CatalogueAllergene::toJson() const {
    return Json::object({{"id", id}, {"name", name}, {"description", description}});
}

QString CatalogueAllergene::toString() const {
    // The name is typed here as well as in CatalogueCardNames, so a rename has to change both. The
    // same holds for the other records below.
    return recordText(u"CatalogueAllergene", toJson());
}

CatalogueProductComponent CatalogueProductComponent::fromJson(JsonView json) {
    const JsonReader r(json);
    // Only the name may be absent. A component sent with its two ids, quantite 2 and prix_unitaire
    // 0.5 decodes without a nom; leave out prix_unitaire and it fails, so a component without
    // supplement has to carry an explicit 0.
    return {
        .id = r.string("id"),
        .inventoryItemId = r.string("inventory_item_id"),
        .nom = r.optString("nom"),
        .quantite = r.number("quantite"),
        .prixUnitaire = r.number("prix_unitaire"),
    };
}

Json CatalogueProductComponent::toJson() const {
    // The keys must be spelled exactly as in fromJson above. The compiler checks the members but
    // not the strings, so a mistyped key only shows when the output is read back.
    return Json::object({{"id", id},
                         {"inventory_item_id", inventoryItemId},
                         {"nom", nom},
                         {"quantite", quantite},
                         {"prix_unitaire", prixUnitaire}});
}

QString CatalogueProductComponent::toString() const {
    return recordText(u"CatalogueProductComponent", toJson());
}

CatalogueSectionComponent CatalogueSectionComponent::fromJson(JsonView json) {
    const JsonReader r(json);
    // The bounds are optional so that "not sent" stays distinct from 0. A section holding only id
    // and nom gives two absent bounds and no components, where SectionComponentDetail turns the
    // same absence into 50 and 0.
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .quantiteMax = r.optInteger("quantite_max"),
        .quantiteMin = r.optInteger("quantite_min"),
        .componentsProduit = r.listOrEmpty("componentsProduit", &CatalogueProductComponent::fromJson),
    };
}

Json CatalogueSectionComponent::toJson() const {
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"quantite_max", quantiteMax},
                         {"quantite_min", quantiteMin},
                         {"componentsProduit", componentsProduit}});
}

QString CatalogueSectionComponent::toString() const {
    return recordText(u"CatalogueSectionComponent", toJson());
}

CatalogueProduitMenuEmbedded CatalogueProduitMenuEmbedded::fromJson(JsonView json) {
    const JsonReader r(json);
    // The picture travels as "image" here but as "path_image" in CatalogueItem, so the two key
    // lists are not interchangeable. An absent prix_extra stays absent and is not turned into a
    // supplement of 0.
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .description = r.optString("description"),
        .prix = r.number("prix"),
        .idTva = r.optString("id_tva"),
        .idLigneCompte = r.optString("id_ligne_compte"),
        .image = r.optString("image"),
        .cuisine = r.boolean("cuisine"),
        .disponible = r.boolean("disponible"),
        .idResto = r.string("id_resto"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
        .estPersonnalisable = r.boolean("est_personnalisable"),
        .prixExtra = r.optNumber("prix_extra"),
        .allergenes = r.listOrEmpty("allergenes", &CatalogueAllergene::fromJson),
        .sectionsProduit = r.listOrEmpty("sectionsProduit", &CatalogueSectionComponent::fromJson),
    };
}

Json CatalogueProduitMenuEmbedded::toJson() const {
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"description", description},
                         {"prix", prix},
                         {"id_tva", idTva},
                         {"id_ligne_compte", idLigneCompte},
                         {"image", image},
                         {"cuisine", cuisine},
                         {"disponible", disponible},
                         {"id_resto", idResto},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt},
                         {"est_personnalisable", estPersonnalisable},
                         {"prix_extra", prixExtra},
                         {"allergenes", allergenes},
                         {"sectionsProduit", sectionsProduit}});
}

QString CatalogueProduitMenuEmbedded::toString() const {
    return recordText(u"CatalogueProduitMenuEmbedded", toJson());
}

CatalogueMenuSectionEmbedded CatalogueMenuSectionEmbedded::fromJson(JsonView json) {
    const JsonReader r(json);
    // Both bounds and the rank are required: a section sent without min_choix throws, and the row
    // and category holding it fail with it. MenuDetailSection reads the same missing key as 0.
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .maxChoix = r.integer("max_choix"),
        .minChoix = r.integer("min_choix"),
        .description = r.optString("description"),
        .ordre = r.integer("ordre"),
        .idMenu = r.string("id_menu"),
        .produitsMenu = r.listOrEmpty("produitsMenu", &CatalogueProduitMenuEmbedded::fromJson),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

Json CatalogueMenuSectionEmbedded::toJson() const {
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"max_choix", maxChoix},
                         {"min_choix", minChoix},
                         {"description", description},
                         {"ordre", ordre},
                         {"id_menu", idMenu},
                         {"produitsMenu", produitsMenu},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt}});
}

QString CatalogueMenuSectionEmbedded::toString() const {
    return recordText(u"CatalogueMenuSectionEmbedded", toJson());
}

// Reads both section lists whatever is_menu says, since one record type serves products and menus.
// A list that is not sent comes out empty, so isMenu, and not an empty list, tells the two kinds
// apart.
CatalogueItem CatalogueItem::fromJson(JsonView json) {
    const JsonReader r(json);
    // A row that omits cuisine, est_personnalisable or is_happy_hour still loads, with false for
    // each. hh_prix is read independently of is_happy_hour: the price can be there with the flag
    // off, or be absent with the flag on, so a caller has to look at both.
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .description = r.optString("description"),
        .prix = r.number("prix"),
        .pathImage = r.optString("path_image"),
        .disponible = r.boolean("disponible"),
        .idResto = r.string("id_resto"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
        .isMenu = r.boolean("is_menu"),
        .idTva = r.optString("id_tva"),
        .idLigneCompte = r.optString("id_ligne_compte"),
        .cuisine = r.boolOr("cuisine", false),
        .estPersonnalisable = r.boolOr("est_personnalisable", false),
        .allergenes = r.listOrEmpty("allergenes", &CatalogueAllergene::fromJson),
        .isHappyHour = r.boolOr("is_happy_hour", false),
        .hhPrix = r.optNumber("hh_prix"),
        .tempsPreparation = r.optInteger("temps_preparation"),
        .tempsCuisson = r.optInteger("temps_cuisson"),
        .sectionsMenu = r.listOrEmpty("sectionsMenu", &CatalogueMenuSectionEmbedded::fromJson),
        .sectionsProduit = r.listOrEmpty("sectionsProduit", &CatalogueSectionComponent::fromJson),
    };
}

Json CatalogueItem::toJson() const {
    // Defaults become explicit on the way out: a row read without cuisine is written with cuisine
    // false, so the output can hold a key that the input lacked.
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"description", description},
                         {"prix", prix},
                         {"path_image", pathImage},
                         {"disponible", disponible},
                         {"id_resto", idResto},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt},
                         {"is_menu", isMenu},
                         {"id_tva", idTva},
                         {"id_ligne_compte", idLigneCompte},
                         {"cuisine", cuisine},
                         {"est_personnalisable", estPersonnalisable},
                         {"allergenes", allergenes},
                         {"is_happy_hour", isHappyHour},
                         {"hh_prix", hhPrix},
                         {"temps_preparation", tempsPreparation},
                         {"temps_cuisson", tempsCuisson},
                         {"sectionsMenu", sectionsMenu},
                         {"sectionsProduit", sectionsProduit}});
}

QString CatalogueItem::toString() const {
    return recordText(u"CatalogueItem", toJson());
}

CatalogueCategorie CatalogueCategorie::fromJson(JsonView json) {
    const JsonReader r(json);
    // Because items may be missing, one reader serves both the category list and the full
    // catalogue. An empty list therefore does not tell a category without rows from one whose rows
    // were not sent.
    return {
        .id = r.string("id"),
        .libelle = r.string("libelle"),
        .description = r.optString("description"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
        .items = r.listOrEmpty("items", &CatalogueItem::fromJson),
    };
}

Json CatalogueCategorie::toJson() const {
    return Json::object({{"id", id},
                         {"libelle", libelle},
                         {"description", description},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt},
                         {"items", items}});
}

QString CatalogueCategorie::toString() const {
    return recordText(u"CatalogueCategorie", toJson());
}

}  // namespace tavik::catalogue
