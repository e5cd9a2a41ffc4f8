#pragma once

// What the till's local pricing reads of the catalogue, indexed by product id once per
// catalogue: names, prices, menu sections with the extra price of each choice, and product
// sections with their components. Lookups scan an entry's small lists in order and stop at the
// first match, so the first section or choice with an id wins; of two products with one id,
// the one read last wins. Anything missing answers the empty text and 0.

#include "core/utils/json.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tavik::pos {

class CatalogPriceIndex {
  public:
    struct ComponentInfo {
        QString name{};
        double unitPrice = 0.0;
    };

    CatalogPriceIndex() = default;
    // From the catalogue as the cart keeps it: an array of categories in their writers' JSON.
    // Nothing of the wrong shape fails: it is skipped or read as empty.
    static CatalogPriceIndex fromCatalogJson(JsonView categories);

    QString productName(const QString& productId) const;
    double productPrice(const QString& productId) const;
    QString menuSectionName(const QString& menuId, const QString& sectionId) const;
    double menuProduitPrixExtra(const QString& menuId, const QString& sectionId,
                                const QString& productId) const;
    QString sectionNameForProduct(const QString& productId, const QString& sectionId) const;
    ComponentInfo componentInfo(const QString& productId, const QString& sectionId,
                                const QString& inventoryItemId) const;

  private:
    struct Choice {
        QString id;
        double prixExtra = 0.0;
    };
    struct MenuSectionEntry {
        QString id;
        QString name;
        QList<Choice> choices;
    };
    struct ComponentEntry {
        QString inventoryItemId;
        ComponentInfo info;
    };
    struct ProductSectionEntry {
        QString id;
        QString name;
        QList<ComponentEntry> components;
    };
    struct Entry {
        QString name;
        double price = 0.0;
        QList<MenuSectionEntry> sectionsMenu;
        QList<ProductSectionEntry> sectionsProduit;
    };

    const Entry* entry(const QString& productId) const;

    QHash<QString, Entry> products_;
};

}  // namespace tavik::pos
