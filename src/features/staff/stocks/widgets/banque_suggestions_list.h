#pragma once

// The bank products offered under the article's label: at most 240 high, scrolling, one entry per
// product (its label, and brand and unit under it), thin dividers between them.

#include "features/staff/stocks/models/banque_produit.h"

#include <QFrame>

#include <functional>

class QVBoxLayout;

namespace tavik::stocks {

class BanqueSuggestionsList : public QFrame {
    Q_OBJECT
  public:
    explicit BanqueSuggestionsList(std::function<void(const BanqueProduit&)> onChoose,
                                   QWidget* parent = nullptr);

    void setProducts(const QList<BanqueProduit>& products);

  private:
    std::function<void(const BanqueProduit&)> onChoose_;
    QWidget* entries_;
    QVBoxLayout* column_;
};

}  // namespace tavik::stocks
