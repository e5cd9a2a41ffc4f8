/*
 * Decodes one product for editing and writes it back, together with the version text used when it
 * is saved. ProduitDetail reads its sections, which read their components, while allergens go
 * through the catalogue's own record. The modification date is held twice, as a date and as text,
 * and versionText chooses which one goes out. The generated equality compares both, so two records
 * with the same date but different texts are not equal.
 */
#include "features/staff/catalogue/models/produit_detail.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"
#include "core/utils/ws_date_text.h"

namespace tavik::catalogue {

ProductComponentDetail ProductComponentDetail::fromJson(JsonView json) {
    const JsonReader r(json);
    // Even an empty object decodes, with each field absent. Absent is not 0: a caller that
    // computes with the price or the quantity has to choose its own value for a missing one.
    return {
        .inventoryItemId = r.optString("inventory_item_id"),
        .libelle = r.optString("libelle"),
        .prixUnitaire = r.optNumber("prix_unitaire"),
        .quantite = r.optNumber("quantite"),
        .unite = r.optString("unite"),
    };
}

Json ProductComponentDetail::toJson() const {
    return Json::object({{"inventory_item_id", inventoryItemId},
                         {"libelle", libelle},
                         {"prix_unitaire", prixUnitaire},
                         {"quantite", quantite},
                         {"unite", unite}});
}

QString ProductComponentDetail::toString() const {
    return recordText(u"ProductComponentDetail", toJson());
}

SectionComponentDetail SectionComponentDetail::fromJson(JsonView json) {
    const JsonReader r(json);
    // A section sent with only its nom reads as a maximum of 50, a minimum of 0 and no components.
    // toJson then writes 50 and 0 as if they had been sent. Sections carry no id in this form.
    return {
        .nom = r.string("nom"),
        .quantiteMax = r.integerOr("quantite_max", kDefaultQuantiteMax),
        .quantiteMin = r.integerOr("quantite_min", 0),
        .components = r.listOrEmpty("components", &ProductComponentDetail::fromJson),
    };
}

Json SectionComponentDetail::toJson() const {
    return Json::object({{"nom", nom},
                         {"quantite_max", quantiteMax},
                         {"quantite_min", quantiteMin},
                         {"components", components}});
}

QString SectionComponentDetail::toString() const {
    return recordText(u"SectionComponentDetail", toJson());
}

ProduitDetail ProduitDetail::fromJson(JsonView json) {
    const JsonReader r(json);
    // updated_at is read twice on purpose. The required date comes first, so a missing or
    // unreadable one throws there; the text is then taken from the raw value, and stays empty if
    // wsDateText gives nothing. The sale type and visibility go through the strict enum readers,
    // so "nourriture" in lower case fails the product.
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .description = r.optString("description"),
        .prix = r.number("prix"),
        .hhPrix = r.optNumber("hh_prix"),
        .isHappyHour = r.boolean("is_happy_hour"),
        .idResto = r.string("id_resto"),
        .idTva = r.optString("id_tva"),
        .idTvaEmporter = r.optString("id_tva_emporter"),
        .idLigneCompte = r.optString("id_ligne_compte"),
        .idCategorie = r.string("id_categorie"),
        .idsPrepStation = r.stringListOrEmpty("ids_prep_station"),
        .tauxTva = r.optNumber("taux_tva"),
        .tauxTvaEmporter = r.optNumber("taux_tva_emporter"),
        .categorieLibelle = r.optString("categorie_libelle"),
        .tempsPreparation = r.optInteger("temps_preparation"),
        .tempsCuisson = r.optInteger("temps_cuisson"),
        .pathImage = r.optString("path_image"),
        .disponible = r.boolean("disponible"),
        .cuisine = r.boolean("cuisine"),
        .estPersonnalisable = r.boolean("est_personnalisable"),
        .typeVente = readTypeProduitVente(r, "type_vente"),
        .catalogVisibility = readCatalogVisibility(r, "catalog_visibility"),
        .allergenes = r.listOrEmpty("allergenes", &CatalogueAllergene::fromJson),
        .sectionComponents = r.listOrEmpty("section_components", &SectionComponentDetail::fromJson),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
        .updatedAtText = wsDateText(json["updated_at"]).value_or(QString()),
    };
}

QString ProduitDetail::versionText() const {
    // QDateTime holds milliseconds only. A server time ending in .123456 survives in the text but
    // becomes .123 in the date, and a version rebuilt from the date would no longer compare equal,
    // so the text wins whenever there is one.
    return updatedAtText.isEmpty() ? formatWsDate(updatedAt) : updatedAtText;
}

Json ProduitDetail::toJson() const {
    // The enums go out as wire texts, for example NOURRITURE, so that fromJson can read them
    // again; the names given by their toString would be rejected. updated_at comes from
    // versionText and not from the date, which keeps the server's digits through a round trip.
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"description", description},
                         {"prix", prix},
                         {"hh_prix", hhPrix},
                         {"is_happy_hour", isHappyHour},
                         {"id_resto", idResto},
                         {"id_tva", idTva},
                         {"id_tva_emporter", idTvaEmporter},
                         {"id_ligne_compte", idLigneCompte},
                         {"id_categorie", idCategorie},
                         {"ids_prep_station", idsPrepStation},
                         {"taux_tva", tauxTva},
                         {"taux_tva_emporter", tauxTvaEmporter},
                         {"categorie_libelle", categorieLibelle},
                         {"temps_preparation", tempsPreparation},
                         {"temps_cuisson", tempsCuisson},
                         {"path_image", pathImage},
                         {"disponible", disponible},
                         {"cuisine", cuisine},
                         {"est_personnalisable", estPersonnalisable},
                         {"type_vente", wireText(typeVente)},
                         {"catalog_visibility", wireText(catalogVisibility)},
                         {"allergenes", allergenes},
                         {"section_components", sectionComponents},
                         {"created_at", createdAt},
                         {"updated_at", versionText()}});
}

QString ProduitDetail::toString() const {
    // Prints the JSON form, so the text shows the wire keys and the version text, not the member
    // names.
    return recordText(u"ProduitDetail", toJson());
}

}  // namespace tavik::catalogue
