#pragma once

#include "backend/demo_store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavik::demo::catalogue_rows {

// The catalogue's collections; the rows are written the way a product's or a menu's page sends
// them, and every list the screens read is built from them here.
inline const QString kCategories = QStringLiteral("categories");
inline const QString kProduits = QStringLiteral("produits");
inline const QString kMenus = QStringLiteral("menus");
inline const QString kTva = QStringLiteral("tva");
inline const QString kLignesComptes = QStringLiteral("lignes_comptes");
inline const QString kAllergenes = QStringLiteral("allergenes");
inline const QString kInventoryItems = QStringLiteral("inventory_items");

// Which items a category list carries.
struct CatalogueView {
    bool withMenus = true;
    // The till: available items only, and no product that is sold only inside a menu.
    bool forTill = false;
};

// The restaurant's categories in their order, each with its products and (if asked) menus, as
// the card and the till read them.
QJsonArray categoriesWithItems(const DemoStore& store, const QString& restoId, CatalogueView view);
// One category row without its items.
QJsonObject categoryRecord(const QJsonObject& category);
// A product's page: its row with the rates, category name and allergens spelled out.
QJsonObject produitDetail(const DemoStore& store, const QJsonObject& produit);
// A menu's page: its sections with each product's name and picture.
QJsonObject menuDetail(const DemoStore& store, const QJsonObject& menu);

// The key the till and the orders name a product's component by: its stock article's id, or, for
// an option that draws on no article (a cooking degree), the component's own id.
QString componentKey(const QJsonObject& component);
// The name of the component chosen under `key` in the product's section `sectionId` ("" if none).
QString chosenComponentName(const DemoStore& store, const QJsonObject& produit, const QString& sectionId,
                            const QString& key);

// The restaurant's categories sorted by their "ordre".
QList<QJsonObject> categoriesOf(const DemoStore& store, const QString& restoId);
// A product or menu of the restaurant, by id.
std::optional<QJsonObject> produitOf(const DemoStore& store, const QString& restoId, const QString& id);
std::optional<QJsonObject> menuOf(const DemoStore& store, const QString& restoId, const QString& id);

}  // namespace tavik::demo::catalogue_rows
