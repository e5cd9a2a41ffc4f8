#include "features/staff/pos/utils/catalog_price_index.h"

#include "features/staff/pos/utils/pos_json.h"

namespace tavik::pos {

CatalogPriceIndex CatalogPriceIndex::fromCatalogJson(JsonView categories) {
    CatalogPriceIndex index;
    for (qsizetype c = 0; c < categories.size(); ++c) {
        const JsonView items = categories.at(c)["items"];
        for (qsizetype i = 0; i < items.size(); ++i) {
            const JsonView item = items.at(i);
            const QString id = item.isObject() ? asText(item["id"]) : QString();
            if (id.isEmpty()) {
                continue;
            }
            Entry e;
            e.name = asText(item["nom"]);
            e.price = toDouble(item["prix"]);
            const JsonView menuSections = item["sectionsMenu"];
            for (qsizetype s = 0; s < menuSections.size(); ++s) {
                const JsonView section = menuSections.at(s);
                MenuSectionEntry ms{asText(section["id"]), asText(section["nom"]), {}};
                const JsonView choices = section["produitsMenu"];
                for (qsizetype k = 0; k < choices.size(); ++k) {
                    ms.choices.append({asText(choices.at(k)["id"]), toDouble(choices.at(k)["prix_extra"])});
                }
                e.sectionsMenu.append(std::move(ms));
            }
            const JsonView productSections = item["sectionsProduit"];
            for (qsizetype s = 0; s < productSections.size(); ++s) {
                const JsonView section = productSections.at(s);
                ProductSectionEntry ps{asText(section["id"]), asText(section["nom"]), {}};
                const JsonView components = section["componentsProduit"];
                for (qsizetype k = 0; k < components.size(); ++k) {
                    const JsonView component = components.at(k);
                    ps.components.append({asText(component["inventory_item_id"]),
                                          {asText(component["nom"]), toDouble(component["prix_unitaire"])}});
                }
                e.sectionsProduit.append(std::move(ps));
            }
            index.products_.insert(id, std::move(e));
        }
    }
    return index;
}

const CatalogPriceIndex::Entry* CatalogPriceIndex::entry(const QString& productId) const {
    const auto it = products_.constFind(productId);
    return it == products_.cend() ? nullptr : &it.value();
}

QString CatalogPriceIndex::productName(const QString& productId) const {
    const Entry* e = entry(productId);
    return e ? e->name : QString();
}

double CatalogPriceIndex::productPrice(const QString& productId) const {
    const Entry* e = entry(productId);
    return e ? e->price : 0.0;
}

QString CatalogPriceIndex::menuSectionName(const QString& menuId, const QString& sectionId) const {
    if (const Entry* e = entry(menuId)) {
        for (const MenuSectionEntry& s : e->sectionsMenu) {
            if (s.id == sectionId) {
                return s.name;
            }
        }
    }
    return {};
}

double CatalogPriceIndex::menuProduitPrixExtra(const QString& menuId, const QString& sectionId,
                                               const QString& productId) const {
    if (const Entry* e = entry(menuId)) {
        for (const MenuSectionEntry& s : e->sectionsMenu) {
            if (s.id != sectionId) {
                continue;
            }
            for (const Choice& c : s.choices) {
                if (c.id == productId) {
                    return c.prixExtra;
                }
            }
        }
    }
    return 0.0;
}

QString CatalogPriceIndex::sectionNameForProduct(const QString& productId, const QString& sectionId) const {
    if (const Entry* e = entry(productId)) {
        for (const ProductSectionEntry& s : e->sectionsProduit) {
            if (s.id == sectionId) {
                return s.name;
            }
        }
    }
    return {};
}

CatalogPriceIndex::ComponentInfo CatalogPriceIndex::componentInfo(const QString& productId,
                                                                  const QString& sectionId,
                                                                  const QString& inventoryItemId) const {
    if (const Entry* e = entry(productId)) {
        for (const ProductSectionEntry& s : e->sectionsProduit) {
            if (s.id != sectionId) {
                continue;
            }
            for (const ComponentEntry& c : s.components) {
                if (c.inventoryItemId == inventoryItemId) {
                    return c.info;
                }
            }
        }
    }
    return {};
}

}  // namespace tavik::pos
