#include "features/staff/pos/models/till_catalog.h"

#include "core/models/record_text.h"

#include <QHashFunctions>
#include <QRegularExpression>

namespace tavik::pos {

namespace {

Json catalogOptionalJson(const std::optional<QString>& v) {
    return v ? Json(*v) : Json();
}

template <class T>
Json catalogList(const QList<T>& list) {
    Json out = Json::array();
    for (const T& element : list) {
        out.append(element.toJson());
    }
    return out;
}

Json catalogRawList(const QList<Json>& list) {
    Json out = Json::array();
    for (const Json& element : list) {
        out.append(element);
    }
    return out;
}

// Hashes what a record holds but its raw allergens, whose numbers compare by value.
template <class T>
size_t hashWithoutAllergens(const char* name, const T& record, size_t seed) {
    T copy = record;
    copy.allergenesRaw.clear();
    return qHashMulti(seed, QLatin1StringView(name), copy.toJson().toBytes());
}

}  // namespace

qint64 intFromNullableNum(JsonView value) {
    if (value.isNumber()) {
        try {
            return value.toInt64();
        } catch (const JsonReadError&) {
            return 0;  // beyond the 64-bit range
        }
    }
    if (value.isString()) {
        const QString text = value.toString();
        static const QRegularExpression kInteger(QStringLiteral("^[+-]?[0-9]+$"));
        if (kInteger.match(text).hasMatch()) {
            bool ok = false;
            const qint64 n = text.toLongLong(&ok);
            return ok ? n : 0;
        }
    }
    return 0;
}

ProductComponent ProductComponent::fromJson(JsonView json) {
    const JsonReader r(json);
    ProductComponent c;
    c.id = r.string("id");
    c.nom = r.string("nom");
    c.inventoryItemId = r.string("inventory_item_id");
    c.quantiteInitiale = intFromNullableNum(r["quantite"]);
    c.prixUnitaire = r.numberOr("prix_unitaire", 0.0);
    return c;
}

Json ProductComponent::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"inventory_item_id", inventoryItemId},
        {"quantite", quantiteInitiale},
        {"prix_unitaire", prixUnitaire},
    });
}

ProductSection ProductSection::fromJson(JsonView json) {
    const JsonReader r(json);
    ProductSection s;
    s.id = r.string("id");
    s.nom = r.string("nom");
    s.quantiteMin = intFromNullableNum(r["quantite_min"]);
    s.quantiteMax = intFromNullableNum(r["quantite_max"]);
    s.componentsProduit = r.listOrEmpty("componentsProduit", &ProductComponent::fromJson);
    return s;
}

Json ProductSection::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"quantite_min", quantiteMin},
        {"quantite_max", quantiteMax},
        {"componentsProduit", catalogList(componentsProduit)},
    });
}

MenuChoice MenuChoice::fromJson(JsonView json) {
    const JsonReader r(json);
    MenuChoice c;
    c.id = r.string("id");
    c.nom = r.string("nom");
    c.prix = r.number("prix");
    c.description = r.optString("description");
    c.imageUrl = r.optString("image");
    c.prixExtra = r.optNumber("prix_extra");
    c.isCuisine = r.boolOr("cuisine", false);
    c.disponible = r.boolOr("disponible", true);
    c.estPersonnalisable = r.boolOr("est_personnalisable", false);
    c.allergenesRaw = r.jsonListOrEmpty("allergenes");
    c.sectionsProduit = r.listOrEmpty("sectionsProduit", &ProductSection::fromJson);
    return c;
}

Json MenuChoice::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"prix", prix},
        {"description", catalogOptionalJson(description)},
        {"image", catalogOptionalJson(imageUrl)},
        {"prix_extra", prixExtra ? Json(*prixExtra) : Json()},
        {"cuisine", isCuisine},
        {"disponible", disponible},
        {"est_personnalisable", estPersonnalisable},
        {"allergenes", catalogRawList(allergenesRaw)},
        {"sectionsProduit", catalogList(sectionsProduit)},
    });
}

MenuSection MenuSection::fromJson(JsonView json) {
    const JsonReader r(json);
    MenuSection s;
    s.id = r.string("id");
    s.nom = r.string("nom");
    s.minChoix = r.integer("min_choix");
    s.maxChoix = r.integer("max_choix");
    s.ordre = r.integer("ordre");
    s.description = r.optString("description");
    s.produitsMenu = r.listOrEmpty("produitsMenu", &MenuChoice::fromJson);
    return s;
}

Json MenuSection::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"min_choix", minChoix},
        {"max_choix", maxChoix},
        {"ordre", ordre},
        {"description", catalogOptionalJson(description)},
        {"produitsMenu", catalogList(produitsMenu)},
    });
}

CatalogItem CatalogItem::fromJson(JsonView json) {
    const JsonReader r(json);
    CatalogItem i;
    i.id = r.string("id");
    i.nom = r.string("nom");
    i.prix = r.number("prix");
    i.description = r.optString("description");
    i.pathImage = r.optString("path_image");
    i.isMenu = r.boolOr("is_menu", false);
    i.disponible = r.boolOr("disponible", true);
    i.isCuisine = r.boolOr("cuisine", false);
    i.estPersonnalisable = r.boolOr("est_personnalisable", false);
    i.isHappyHour = r.boolOr("is_happy_hour", false);
    i.hhPrix = r.optNumber("hh_prix");
    i.tempsPreparation = r.optInteger("temps_preparation");
    i.tempsCuisson = r.optInteger("temps_cuisson");
    i.allergenesRaw = r.jsonListOrEmpty("allergenes");
    i.sectionsMenu = r.listOrEmpty("sectionsMenu", &MenuSection::fromJson);
    i.sectionsProduit = r.listOrEmpty("sectionsProduit", &ProductSection::fromJson);
    return i;
}

CatalogItem CatalogItem::fromMenuChoice(const MenuChoice& choice) {
    CatalogItem i;
    i.id = choice.id;
    i.nom = choice.nom;
    i.prix = choice.prixExtra.value_or(0.0);
    i.description = choice.description;
    i.pathImage = choice.imageUrl;
    i.isMenu = false;
    i.disponible = true;
    i.isCuisine = false;
    i.estPersonnalisable = choice.estPersonnalisable;
    i.isHappyHour = false;
    i.allergenesRaw = choice.allergenesRaw;
    i.sectionsProduit = choice.sectionsProduit;
    return i;
}

Json CatalogItem::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"prix", prix},
        {"description", catalogOptionalJson(description)},
        {"path_image", catalogOptionalJson(pathImage)},
        {"is_menu", isMenu},
        {"disponible", disponible},
        {"cuisine", isCuisine},
        {"est_personnalisable", estPersonnalisable},
        {"is_happy_hour", isHappyHour},
        {"hh_prix", hhPrix ? Json(*hhPrix) : Json()},
        {"temps_preparation", tempsPreparation ? Json(*tempsPreparation) : Json()},
        {"temps_cuisson", tempsCuisson ? Json(*tempsCuisson) : Json()},
        {"allergenes", catalogRawList(allergenesRaw)},
        {"sectionsMenu", catalogList(sectionsMenu)},
        {"sectionsProduit", catalogList(sectionsProduit)},
    });
}

QString CatalogItem::toString() const {
    return recordText(u"CatalogItem", toJson());
}

QList<Allergene> catalogItemAllergenes(const CatalogItem& item) {
    QList<Allergene> out;
    for (const Json& entry : item.allergenesRaw) {
        if (!entry.isObject() || !entry.contains("id") || !entry.contains("name")) {
            continue;
        }
        try {
            out.append(Allergene::fromJson(entry));
        } catch (const JsonReadError&) {
            // A malformed allergen is left out of the list; the raw entry stays.
        }
    }
    return out;
}

CategoryWithProducts CategoryWithProducts::fromJson(JsonView json) {
    const JsonReader r(json);
    CategoryWithProducts c;
    c.id = r.string("id");
    c.libelle = r.string("libelle");
    c.description = r.optString("description");
    c.items = r.listOrEmpty("items", &CatalogItem::fromJson);
    return c;
}

Json CategoryWithProducts::toJson() const {
    return Json::object({
        {"id", id},
        {"libelle", libelle},
        {"description", catalogOptionalJson(description)},
        {"items", catalogList(items)},
    });
}

QString CategoryWithProducts::toString() const {
    return recordText(u"CategoryWithProducts", toJson());
}

Json catalogToJson(const QList<CategoryWithProducts>& categories) {
    return catalogList(categories);
}

size_t qHash(const CatalogItem& item, size_t seed) {
    return hashWithoutAllergens("CatalogItem", item, seed);
}

size_t qHash(const CategoryWithProducts& category, size_t seed) {
    seed = qHashMulti(seed, QStringLiteral("CategoryWithProducts"), category.id, category.libelle);
    for (const CatalogItem& item : category.items) {
        seed = qHash(item, seed);
    }
    return seed;
}

}  // namespace tavik::pos
