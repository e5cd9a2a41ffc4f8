#pragma once

// What the till's routes and the customer pages' routes price alike: the items a table can order
// and the price of one line (a product with its components, or a menu with its choices).

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::demo {

class DemoBackend;
struct DemoCall;

namespace pos_rows {

// The restaurant's available items by id (products and menus), as the till sells them.
QHash<QString, QJsonObject> tillItems(DemoBackend& backend, const QString& restoId);
// The components chosen for one unit of `product` ({"section_component_id", "inventory_item_id",
// "quantite"}) as the bill, the pre-bill and the receipt name and price them: "nom",
// "prix_unitaire" and "total" from the card; a choice the card no longer offers is left out.
QJsonArray chosenComponents(const QJsonObject& product, const QJsonArray& chosen);
// Extras of the components chosen for one unit of `product`.
double componentExtras(const QJsonObject& product, const QJsonArray& components);
// A line's price: "kind" "menu" (with "id_menu" and "sections") or a product ("id_produit",
// "components"), times its "qty" (1 when absent).
double linePrice(const QHash<QString, QJsonObject>& items, const QJsonObject& line);
// Adds the draft's lines to the table's open order (opened when there is none), each priced and
// with its `statut`; the till's add-items answer ("commande_id", "created_contenir_ids",
// "created_contenir_menu_ids").
QJsonObject addDraftLines(DemoBackend& backend, const DemoCall& call, const QJsonObject& table,
                          const QJsonArray& lines, const QString& statut);

}  // namespace pos_rows

}  // namespace tavik::demo
