#pragma once

// The bank products offered under the article's label: the kit's suggestion panel, one entry per
// product (its label, and brand and unit under it).

#include "features/staff/stocks/models/banque_produit.h"
#include "shared/components/suggestion_list_panel.h"

#include <functional>

namespace tavik::stocks {

class BanqueSuggestionsList : public SuggestionListPanel {
    Q_OBJECT
  public:
    explicit BanqueSuggestionsList(std::function<void(const BanqueProduit&)> onChoose,
                                   QWidget* parent = nullptr);

    void setProducts(const QList<BanqueProduit>& products);

  private:
    QList<BanqueProduit> products_;
};

}  // namespace tavik::stocks
