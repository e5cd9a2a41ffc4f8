#pragma once

// Which stock articles the association sheet offers, and how its search narrows them.

#include "core/models/inventory_item.h"

#include <QList>
#include <QString>

namespace tavik::achats {

// The active articles without a preferred supplier (an empty id counts as none), sorted by
// lower-cased label.
QList<InventoryItem> articlesSansFournisseur(const QList<InventoryItem>& items);

// Those whose lower-cased label holds the trimmed, lower-cased query (all of them for a blank
// one), in their order. Only the label is searched.
QList<InventoryItem> filterArticles(const QList<InventoryItem>& items, const QString& query);

// The text of the row that shows more: "Afficher plus (1 restant)", "Afficher plus (45 restants)".
QString showMoreLabel(qsizetype remaining);

}  // namespace tavik::achats
