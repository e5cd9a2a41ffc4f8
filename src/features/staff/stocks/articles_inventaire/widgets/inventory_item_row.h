#pragma once

// A row of the stock articles list and the list's column header. From 991 px of the row's own
// width the row lays its figures out in the header's columns; below, it folds them on two lines
// (with a chevron from 479 px).

#include "core/models/inventory_item.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tavik {
class ElidedLabel;
}

namespace tavik::stocks {

class InventoryItemRow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kColumnsMinWidth = 991;
    static constexpr int kChevronMinWidth = 479;

    InventoryItemRow(const InventoryItem& item, std::function<void()> onTap, QWidget* parent = nullptr);
    bool isFolded() const { return folded_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void place();

    std::function<void()> onTap_;
    bool enStock_;
    bool folded_ = true;
    QWidget* dot_;
    ElidedLabel* nom_;
    ElidedLabel* fournisseur_;
    QLabel* stock_;
    QLabel* seuil_;      // the threshold alone (columns)
    QLabel* seuilLine_;  // "Seuil 5" (folded)
    QLabel* prix_;
    QLabel* chevron_;
};

// "ARTICLE", "FOURNISSEUR", "STOCK", "SEUIL", "PRIX MOYEN" over the row's columns; shown only while
// the list is at least 991 px wide.
class InventoryItemsListHeader : public QWidget {
    Q_OBJECT
  public:
    explicit InventoryItemsListHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<QLabel*> titles_;
};

}  // namespace tavik::stocks
