#include "areas/catalogue_rows.h"

#include <algorithm>
#include <functional>

namespace tavik::demo::catalogue_rows {

using namespace Qt::StringLiterals;

namespace {

QString rowText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// The row's values under `keys`, null for those it lacks.
QJsonObject pickedKeys(const QJsonObject& row, std::initializer_list<const char*> keys) {
    QJsonObject out;
    for (const char* key : keys) {
        const QJsonValue value = row.value(QLatin1StringView(key));
        out.insert(QLatin1StringView(key), value.isUndefined() ? QJsonValue(QJsonValue::Null) : value);
    }
    return out;
}

// The keys a card item takes from a product's or a menu's row as they are.
QJsonObject cardItemBase(const QJsonObject& row) {
    return pickedKeys(
        row, {"id", "nom", "description", "prix", "path_image", "id_resto", "created_at", "updated_at"});
}

QJsonArray allergenesOf(const DemoStore& store, const QJsonObject& produit) {
    QJsonArray out;
    for (const QJsonValue& id : produit.value("ids_allergene"_L1).toArray()) {
        if (const auto allergene = store.find(kAllergenes, id.toString())) {
            out.append(*allergene);
        }
    }
    return out;
}

using ComponentShape =
    std::function<QJsonObject(const QJsonObject& component, const std::optional<QJsonObject>& item)>;
using SectionShape = std::function<QJsonObject(const QJsonObject& section, const QJsonArray& components)>;

// The product's customisable sections, each component with its stock article, in the shapes given.
QJsonArray shapedSections(const DemoStore& store, const QJsonObject& produit,
                          const ComponentShape& componentShape, const SectionShape& sectionShape) {
    QJsonArray sections;
    for (const QJsonValue& value : produit.value("section_components"_L1).toArray()) {
        const QJsonObject section = value.toObject();
        QJsonArray components;
        for (const QJsonValue& c : section.value("components"_L1).toArray()) {
            const QJsonObject component = c.toObject();
            components.append(componentShape(
                component, store.find(kInventoryItems, rowText(component, "inventory_item_id"_L1))));
        }
        sections.append(sectionShape(section, components));
    }
    return sections;
}

QJsonValue itemValue(const std::optional<QJsonObject>& item, QLatin1StringView key) {
    return item ? item->value(key) : QJsonValue(QJsonValue::Null);
}

// The component's name: its stock article's, or its own where it draws on none (a cooking degree).
QJsonValue componentName(const QJsonObject& component, const std::optional<QJsonObject>& item) {
    return item ? item->value("libelle"_L1) : component.value("libelle"_L1);
}

// A product's customisable sections as the card and the till read them.
QJsonArray sectionsProduit(const DemoStore& store, const QJsonObject& produit) {
    return shapedSections(
        store, produit,
        [](const QJsonObject& component, const std::optional<QJsonObject>& item) {
            QJsonObject out = pickedKeys(component, {"id", "inventory_item_id", "quantite", "prix_unitaire"});
            out.insert(u"inventory_item_id"_s, componentKey(component));
            out.insert(u"nom"_s, componentName(component, item));
            return out;
        },
        [](const QJsonObject& section, const QJsonArray& components) {
            QJsonObject out = pickedKeys(section, {"id", "nom", "quantite_max", "quantite_min"});
            out.insert(u"componentsProduit"_s, components);
            return out;
        });
}

// Adds `more` to `item`.
QJsonObject& withKeys(QJsonObject& item, const QJsonObject& more) {
    for (auto it = more.begin(); it != more.end(); ++it) {
        item.insert(it.key(), it.value());
    }
    return item;
}

QJsonObject produitItem(const DemoStore& store, const QJsonObject& produit) {
    QJsonObject item = cardItemBase(produit);
    withKeys(item,
             pickedKeys(produit, {"disponible", "id_tva", "id_ligne_compte", "cuisine", "est_personnalisable",
                                  "is_happy_hour", "hh_prix", "temps_preparation", "temps_cuisson"}));
    return withKeys(item, QJsonObject{{u"is_menu"_s, false},
                                      {u"allergenes"_s, allergenesOf(store, produit)},
                                      {u"sectionsMenu"_s, QJsonArray{}},
                                      {u"sectionsProduit"_s, sectionsProduit(store, produit)}});
}

// A product as one choice of a menu's section.
QJsonObject produitInMenu(const DemoStore& store, const QJsonObject& produit, const QJsonValue& prixExtra) {
    QJsonObject item = pickedKeys(produit, {"id", "nom", "description", "prix", "id_tva", "id_ligne_compte"});
    item.insert(u"image"_s, produit.value("path_image"_L1));
    withKeys(item, pickedKeys(produit, {"cuisine", "disponible", "id_resto", "created_at", "updated_at",
                                        "est_personnalisable"}));
    return withKeys(item, QJsonObject{{u"prix_extra"_s, prixExtra.isDouble() ? prixExtra : QJsonValue(0.0)},
                                      {u"allergenes"_s, allergenesOf(store, produit)},
                                      {u"sectionsProduit"_s, sectionsProduit(store, produit)}});
}

QJsonObject menuItem(const DemoStore& store, const QJsonObject& menu, bool availableOnly) {
    QJsonArray sections;
    bool cuisine = false;
    for (const QJsonValue& value : menu.value("sections"_L1).toArray()) {
        const QJsonObject section = value.toObject();
        QJsonArray produits;
        for (const QJsonValue& choice : section.value("produits"_L1).toArray()) {
            const auto produit = store.find(kProduits, rowText(choice.toObject(), "id_produit"_L1));
            if (!produit || (availableOnly && !produit->value("disponible"_L1).toBool())) {
                continue;
            }
            cuisine = cuisine || produit->value("cuisine"_L1).toBool();
            produits.append(produitInMenu(store, *produit, choice.toObject().value("prix_extra"_L1)));
        }
        sections.append(QJsonObject{{u"id"_s, section.value("id"_L1)},
                                    {u"nom"_s, section.value("nom"_L1)},
                                    {u"max_choix"_s, section.value("max_choix"_L1)},
                                    {u"min_choix"_s, section.value("min_choix"_L1)},
                                    {u"description"_s, section.value("description"_L1)},
                                    {u"ordre"_s, section.value("ordre"_L1)},
                                    {u"id_menu"_s, menu.value("id"_L1)},
                                    {u"produitsMenu"_s, produits},
                                    {u"created_at"_s, menu.value("created_at"_L1)},
                                    {u"updated_at"_s, menu.value("updated_at"_L1)}});
    }
    QJsonObject item = cardItemBase(menu);
    return withKeys(item, QJsonObject{{u"disponible"_s, menu.value("is_disponible"_L1)},
                                      {u"is_menu"_s, true},
                                      {u"id_tva"_s, QJsonValue::Null},
                                      {u"id_ligne_compte"_s, QJsonValue::Null},
                                      {u"cuisine"_s, cuisine},
                                      {u"est_personnalisable"_s, false},
                                      {u"allergenes"_s, QJsonArray{}},
                                      {u"is_happy_hour"_s, false},
                                      {u"hh_prix"_s, QJsonValue::Null},
                                      {u"temps_preparation"_s, QJsonValue::Null},
                                      {u"temps_cuisson"_s, QJsonValue::Null},
                                      {u"sectionsMenu"_s, sections},
                                      {u"sectionsProduit"_s, QJsonArray{}}});
}

}  // namespace

QList<QJsonObject> categoriesOf(const DemoStore& store, const QString& restoId) {
    QList<QJsonObject> categories = store.where(kCategories, u"id_resto"_s, restoId);
    std::stable_sort(categories.begin(), categories.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("ordre"_L1).toInteger() < b.value("ordre"_L1).toInteger();
    });
    return categories;
}

QJsonObject categoryRecord(const QJsonObject& category) {
    return QJsonObject{{u"id"_s, category.value("id"_L1)},
                       {u"libelle"_s, category.value("libelle"_L1)},
                       {u"description"_s, category.value("description"_L1)},
                       {u"ordre"_s, category.value("ordre"_L1)},
                       {u"created_at"_s, category.value("created_at"_L1)},
                       {u"updated_at"_s, category.value("updated_at"_L1)},
                       {u"items"_s, QJsonArray{}}};
}

QString componentKey(const QJsonObject& component) {
    const QString item = rowText(component, "inventory_item_id"_L1);
    return item.isEmpty() ? rowText(component, "id"_L1) : item;
}

QString chosenComponentName(const DemoStore& store, const QJsonObject& produit, const QString& sectionId,
                            const QString& key) {
    for (const QJsonValue& value : produit.value("section_components"_L1).toArray()) {
        const QJsonObject section = value.toObject();
        if (rowText(section, "id"_L1) != sectionId) {
            continue;
        }
        for (const QJsonValue& c : section.value("components"_L1).toArray()) {
            const QJsonObject component = c.toObject();
            if (componentKey(component) == key) {
                return componentName(component,
                                     store.find(kInventoryItems, rowText(component, "inventory_item_id"_L1)))
                    .toString();
            }
        }
    }
    return {};
}

QJsonArray categoriesWithItems(const DemoStore& store, const QString& restoId, CatalogueView view) {
    QJsonArray out;
    for (const QJsonObject& category : categoriesOf(store, restoId)) {
        const QJsonValue id = category.value("id"_L1);
        QJsonArray items;
        for (const QJsonObject& produit : store.where(kProduits, u"id_categorie"_s, id)) {
            if (view.forTill && (!produit.value("disponible"_L1).toBool() ||
                                 rowText(produit, "catalog_visibility"_L1) == u"only_in_menu")) {
                continue;
            }
            items.append(produitItem(store, produit));
        }
        if (view.withMenus) {
            for (const QJsonObject& menu : store.where(kMenus, u"id_categorie"_s, id)) {
                if (view.forTill && !menu.value("is_disponible"_L1).toBool()) {
                    continue;
                }
                items.append(menuItem(store, menu, view.forTill));
            }
        }
        if (view.forTill && items.isEmpty()) {
            continue;
        }
        QJsonObject record = categoryRecord(category);
        record.insert(u"items"_s, items);
        out.append(record);
    }
    return out;
}

QJsonObject produitDetail(const DemoStore& store, const QJsonObject& produit) {
    const auto rate = [&](const char* key) -> QJsonValue {
        const auto tva = store.find(kTva, produit.value(QLatin1StringView(key)).toString());
        return tva ? tva->value("taux"_L1) : QJsonValue(QJsonValue::Null);
    };
    const auto category = store.find(kCategories, rowText(produit, "id_categorie"_L1));
    const QJsonArray sections = shapedSections(
        store, produit,
        [](const QJsonObject& component, const std::optional<QJsonObject>& item) {
            QJsonObject out = pickedKeys(component, {"inventory_item_id", "prix_unitaire", "quantite"});
            out.insert(u"libelle"_s, componentName(component, item));
            out.insert(u"unite"_s, itemValue(item, "unite"_L1));
            return out;
        },
        [](const QJsonObject& section, const QJsonArray& components) {
            QJsonObject out = pickedKeys(section, {"nom", "quantite_max", "quantite_min"});
            out.insert(u"components"_s, components);
            return out;
        });
    QJsonObject detail = produit;
    detail.remove(u"ids_allergene"_s);
    detail.insert(u"taux_tva"_s, rate("id_tva"));
    detail.insert(u"taux_tva_emporter"_s, rate("id_tva_emporter"));
    detail.insert(u"categorie_libelle"_s,
                  category ? category->value("libelle"_L1) : QJsonValue(QJsonValue::Null));
    detail.insert(u"allergenes"_s, allergenesOf(store, produit));
    detail.insert(u"section_components"_s, sections);
    return detail;
}

QJsonObject menuDetail(const DemoStore& store, const QJsonObject& menu) {
    QJsonArray sections;
    for (const QJsonValue& value : menu.value("sections"_L1).toArray()) {
        QJsonObject section = value.toObject();
        QJsonArray produits;
        for (const QJsonValue& choice : section.value("produits"_L1).toArray()) {
            const QJsonObject picked = choice.toObject();
            const auto produit = store.find(kProduits, rowText(picked, "id_produit"_L1));
            if (!produit) {
                continue;
            }
            produits.append(QJsonObject{{u"id"_s, produit->value("id"_L1)},
                                        {u"prix_extra"_s, picked.value("prix_extra"_L1)},
                                        {u"nom"_s, produit->value("nom"_L1)},
                                        {u"description"_s, produit->value("description"_L1)},
                                        {u"photo_url"_s, produit->value("path_image"_L1)},
                                        {u"is_customizable"_s, produit->value("est_personnalisable"_L1)}});
        }
        section.insert(u"produits"_s, produits);
        sections.append(section);
    }
    QJsonObject detail = menu;
    detail.insert(u"sections"_s, sections);
    return detail;
}

std::optional<QJsonObject> produitOf(const DemoStore& store, const QString& restoId, const QString& id) {
    const auto produit = store.find(kProduits, id);
    if (!produit || rowText(*produit, "id_resto"_L1) != restoId) {
        return std::nullopt;
    }
    return produit;
}

std::optional<QJsonObject> menuOf(const DemoStore& store, const QString& restoId, const QString& id) {
    const auto menu = store.find(kMenus, id);
    if (!menu || rowText(*menu, "id_resto"_L1) != restoId) {
        return std::nullopt;
    }
    return menu;
}

}  // namespace tavik::demo::catalogue_rows
