#include "features/client_web/models/menu_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::client_web {

namespace {

Json menuInstant(const QDateTime& at) {
    return json::formatInstant(at);
}

}  // namespace

Allergene Allergene::fromJson(JsonView json) {
    const JsonReader r(json);
    return Allergene{
        .id = r.string("id"), .name = r.string("name"), .description = r.optString("description")};
}

Json Allergene::toJson() const {
    return Json::object({{"id", id}, {"name", name}, {"description", description}});
}

QString Allergene::toString() const {
    return recordText(u"Allergene", toJson());
}

ProductComponent ProductComponent::fromJson(JsonView json) {
    const JsonReader r(json);
    return ProductComponent{
        .id = r.string("id"),
        .inventoryItemId = r.string("inventory_item_id"),
        .nom = r.optString("nom"),
        .quantite = r.number("quantite"),
        .prixUnitaire = r.number("prix_unitaire"),
    };
}

Json ProductComponent::toJson() const {
    return Json::object({
        {"id", id},
        {"inventory_item_id", inventoryItemId},
        {"nom", nom},
        {"quantite", quantite},
        {"prix_unitaire", prixUnitaire},
    });
}

QString ProductComponent::toString() const {
    return recordText(u"ProductComponent", toJson());
}

SectionComponent SectionComponent::fromJson(JsonView json) {
    const JsonReader r(json);
    return SectionComponent{
        .id = r.string("id"),
        .nom = r.string("nom"),
        .quantiteMax = r.optInteger("quantite_max"),
        .quantiteMin = r.optInteger("quantite_min"),
        .componentsProduit = r.listOrEmpty("componentsProduit", &ProductComponent::fromJson),
    };
}

Json SectionComponent::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"quantite_max", quantiteMax},
        {"quantite_min", quantiteMin},
        {"componentsProduit", componentsProduit},
    });
}

QString SectionComponent::toString() const {
    return recordText(u"SectionComponent", toJson());
}

ProduitMenuEmbedded ProduitMenuEmbedded::fromJson(JsonView json) {
    const JsonReader r(json);
    return ProduitMenuEmbedded{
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
        .allergenes = r.listOrEmpty("allergenes", &Allergene::fromJson),
        .sectionsProduit = r.listOrEmpty("sectionsProduit", &SectionComponent::fromJson),
    };
}

Json ProduitMenuEmbedded::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"description", description},
        {"prix", prix},
        {"id_tva", idTva},
        {"id_ligne_compte", idLigneCompte},
        {"image", image},
        {"cuisine", cuisine},
        {"disponible", disponible},
        {"id_resto", idResto},
        {"created_at", menuInstant(createdAt)},
        {"updated_at", menuInstant(updatedAt)},
        {"est_personnalisable", estPersonnalisable},
        {"prix_extra", prixExtra},
        {"allergenes", allergenes},
        {"sectionsProduit", sectionsProduit},
    });
}

QString ProduitMenuEmbedded::toString() const {
    return recordText(u"ProduitMenuEmbedded", toJson());
}

MenuSectionEmbedded MenuSectionEmbedded::fromJson(JsonView json) {
    const JsonReader r(json);
    return MenuSectionEmbedded{
        .id = r.string("id"),
        .nom = r.string("nom"),
        .maxChoix = r.integer("max_choix"),
        .minChoix = r.integer("min_choix"),
        .description = r.optString("description"),
        .ordre = r.integer("ordre"),
        .idMenu = r.string("id_menu"),
        .produitsMenu = r.listOrEmpty("produitsMenu", &ProduitMenuEmbedded::fromJson),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

Json MenuSectionEmbedded::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"max_choix", maxChoix},
        {"min_choix", minChoix},
        {"description", description},
        {"ordre", ordre},
        {"id_menu", idMenu},
        {"produitsMenu", produitsMenu},
        {"created_at", menuInstant(createdAt)},
        {"updated_at", menuInstant(updatedAt)},
    });
}

QString MenuSectionEmbedded::toString() const {
    return recordText(u"MenuSectionEmbedded", toJson());
}

MenuItem MenuItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return MenuItem{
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
        .allergenes = r.listOrEmpty("allergenes", &Allergene::fromJson),
        .isHappyHour = r.boolOr("is_happy_hour", false),
        .hhPrix = r.optNumber("hh_prix"),
        .tempsPreparation = r.optInteger("temps_preparation"),
        .tempsCuisson = r.optInteger("temps_cuisson"),
        .sectionsMenu = r.listOrEmpty("sectionsMenu", &MenuSectionEmbedded::fromJson),
        .sectionsProduit = r.listOrEmpty("sectionsProduit", &SectionComponent::fromJson),
    };
}

Json MenuItem::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"description", description},
        {"prix", prix},
        {"path_image", pathImage},
        {"disponible", disponible},
        {"id_resto", idResto},
        {"created_at", menuInstant(createdAt)},
        {"updated_at", menuInstant(updatedAt)},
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
        {"sectionsProduit", sectionsProduit},
    });
}

QString MenuItem::toString() const {
    return recordText(u"MenuItem", toJson());
}

MenuCategory MenuCategory::fromJson(JsonView json) {
    const JsonReader r(json);
    return MenuCategory{
        .id = r.string("id"),
        .libelle = r.string("libelle"),
        .description = r.optString("description"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
        .items = r.listOrEmpty("items", &MenuItem::fromJson),
    };
}

Json MenuCategory::toJson() const {
    return Json::object({
        {"id", id},
        {"libelle", libelle},
        {"description", description},
        {"created_at", menuInstant(createdAt)},
        {"updated_at", menuInstant(updatedAt)},
        {"items", items},
    });
}

QString MenuCategory::toString() const {
    return recordText(u"MenuCategory", toJson());
}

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

size_t qHash(const Allergene& value, size_t seed) {
    return recordHash(u"Allergene", value.toJson(), seed);
}
size_t qHash(const ProductComponent& value, size_t seed) {
    return recordHash(u"ProductComponent", value.toJson(), seed);
}
size_t qHash(const SectionComponent& value, size_t seed) {
    return recordHash(u"SectionComponent", value.toJson(), seed);
}
size_t qHash(const ProduitMenuEmbedded& value, size_t seed) {
    return recordHash(u"ProduitMenuEmbedded", value.toJson(), seed);
}
size_t qHash(const MenuSectionEmbedded& value, size_t seed) {
    return recordHash(u"MenuSectionEmbedded", value.toJson(), seed);
}
size_t qHash(const MenuItem& value, size_t seed) {
    return recordHash(u"MenuItem", value.toJson(), seed);
}
size_t qHash(const MenuCategory& value, size_t seed) {
    return recordHash(u"MenuCategory", value.toJson(), seed);
}
size_t qHash(const ProduitDetails& value, size_t seed) {
    return recordHash(u"ProduitDetails", value.toJson(), seed);
}

}  // namespace tavik::client_web
