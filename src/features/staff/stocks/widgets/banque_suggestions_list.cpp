/*
 * Shows bank products in the suggestion panel and hands the chosen one back whole. The panel
 * reports only an index, so `products_` keeps the products in the order of the entries, and
 * setProducts replaces both together.
 */
#include "features/staff/stocks/widgets/banque_suggestions_list.h"

#include "features/staff/stocks/utils/article_form_text.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

BanqueSuggestionsList::BanqueSuggestionsList(std::function<void(const BanqueProduit&)> onChoose,
                                             QWidget* parent)
    : SuggestionListPanel(
          u"banqueSuggestions"_s, u"banqueSuggestion"_s, DetailPlacement::Below,
          [this, onChoose = std::move(onChoose)](qsizetype i) {
              if (i >= 0 && i < products_.size()) {
                  // Copied first, since the callback may call setProducts and replace the list a
                  // reference would point into.
                  const BanqueProduit chosen = products_[i];
                  onChoose(chosen);
              }
          },
          parent) {}

void BanqueSuggestionsList::setProducts(const QList<BanqueProduit>& products) {
    products_ = products;
    QList<SuggestionEntry> entries;
    entries.reserve(products.size());
    for (const BanqueProduit& produit : products) {
        entries.append({produit.libelle, suggestionSecondLine(produit)});
    }
    setEntries(entries);
}

}  // namespace tavik::stocks
