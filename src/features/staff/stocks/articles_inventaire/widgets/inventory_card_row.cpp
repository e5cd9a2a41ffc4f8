/*
 * Builds one card per article of a slice and later refills those same cards in place. The caller
 * passes a factory, called once per article, whose result becomes the tap action of that card.
 */
#include "features/staff/stocks/articles_inventaire/widgets/inventory_card_row.h"

#include "features/staff/stocks/articles_inventaire/widgets/inventory_item_card.h"
#include "theme/app_metrics.h"

#include <QHBoxLayout>

namespace tavik::stocks {

InventoryCardRow::InventoryCardRow(const QList<InventoryItem>& items, int columns, bool withDetails,
                                   const OpenAction& open, QWidget* parent)
    : QWidget(parent) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(space::s12);
    cards_.reserve(items.size());
    for (const InventoryItem& item : items) {
        auto* card = new InventoryItemCard(item, withDetails, open(item), this);
        cards_.append(card);
        line->addWidget(card, 1);
    }
    // A missing column gets the same stretch factor as a card: 2 articles in 3 columns keep about
    // a third of the width each.
    for (qsizetype i = items.size(); i < columns; ++i) {
        line->addStretch(1);
    }
}

bool InventoryCardRow::setItems(const QList<InventoryItem>& items, const OpenAction& open) {
    // Tested before any card is touched, so a refusal leaves the row as it was.
    if (items.size() != cards_.size()) {
        return false;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        cards_[i]->setItem(items[i], open(items[i]));
    }
    return true;
}

}  // namespace tavik::stocks
