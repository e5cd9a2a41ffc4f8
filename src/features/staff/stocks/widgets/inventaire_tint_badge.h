#pragma once

// The small bold badges of the stock-take screens: a text in one colour on a stadium of the same
// colour at 12 % (the status of a count, the difference of a line), the kit's label badge. A
// change of text or colour repaints this badge only.

#include "features/staff/stocks/models/stock_inventory_count.h"

#include <QColor>
#include <QString>

class QWidget;

namespace tavik {
class KitBadgeLabel;
}

namespace tavik::stocks {

KitBadgeLabel* inventaireTintBadge(QWidget* parent);

// Shows `text` in `colour` on the colour's tint.
void setInventaireTone(KitBadgeLabel* badge, const QString& text, const QColor& colour);

// "Validé" in the success colour, else "En cours" in the warning colour.
void showInventaireStatut(KitBadgeLabel* badge, InventoryCountStatut statut);

}  // namespace tavik::stocks
