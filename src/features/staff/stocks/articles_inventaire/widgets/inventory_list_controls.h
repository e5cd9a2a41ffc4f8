#pragma once

// The controls above the stock articles: the status segments with their counts and the switch
// between grid and list.

#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tavik {
class IconButton;
}

namespace tavik::stocks {

// "Tous", "Sous seuil", "En stock", each with its count; a tap selects its status even when it is
// already selected.
class InventoryStatSegments : public QWidget {
    Q_OBJECT
  public:
    InventoryStatSegments(std::function<void(InventoryStatusFilter)> onSelect, QWidget* parent = nullptr);
    void show(const InventoryStatusCounts& counts, InventoryStatusFilter selected);
    // The count shown beside a status.
    QString countText(InventoryStatusFilter status) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Segment {
        InventoryStatusFilter status;
        QWidget* box;
        QLabel* label;
        QLabel* count;
    };
    std::function<void(InventoryStatusFilter)> onSelect_;
    QList<Segment> segments_;
    InventoryStatusFilter selected_ = InventoryStatusFilter::tous;
};

class InventoryViewModeToggle : public QWidget {
    Q_OBJECT
  public:
    InventoryViewModeToggle(std::function<void(InventoryViewMode)> onSelect, QWidget* parent = nullptr);
    void setMode(InventoryViewMode mode);
    IconButton* grilleButton() const { return grille_; }
    IconButton* listeButton() const { return liste_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    IconButton* grille_;
    IconButton* liste_;
    InventoryViewMode mode_ = InventoryViewMode::grille;
};

}  // namespace tavik::stocks
